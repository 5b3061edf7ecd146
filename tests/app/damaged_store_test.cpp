// Damaged saved progress fed to the real game (KORVANE_BINARY): it starts, says what it found on
// stderr, ends a headless run normally, keeps every line that reads, and keeps the damaged
// original aside.
#include <string>
#include <vector>

#include "app/korvane_process.hpp"
#include "engine/prefs/prefs_format.hpp"

namespace korvane_test {
namespace {

struct StoreCase {
    const char* name;
    std::string file;    // prefs.txt before the run
    std::string backup;  // prefs.txt.bak before the run, "" for none
    const char* message;                 // on stderr
    std::vector<std::string> kept;       // lines of prefs.txt after the run
    bool originalAside;                  // prefs.txt.corrupt holds the file as it was
};

std::string TenMegabytes(char c) { return std::string(10 * 1024 * 1024, c); }

// Bytes that never start a readable line (no type letter, no comment), with line breaks.
std::string Junk(size_t size) {
    std::string out(size, '\0');
    uint32_t x = 2463534242u;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        out[i] = (x % 97 == 0) ? '\n' : static_cast<char>(0x80 | (x & 0x7f));
    }
    return out;
}

class DamagedStore : public KorvaneProcessTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(DamagedStore, GameStartsKeepsWhatReadsAndTheOriginal) {
    const StoreCase& c = GetParam();
    const fs::path data = dir() / "data";
    WriteText(data / "prefs.txt", c.file);
    if (!c.backup.empty()) WriteText(data / "prefs.txt.bak", c.backup);

    const ProcessResult r = Korvane("--frames 60");
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output.substr(0, 2000);

    const std::string after = Prefs();
    const kv::PrefsFormat::Parsed parsed = kv::PrefsFormat::Parse(after);
    EXPECT_TRUE(parsed.problems.empty()) << "the game left a damaged store";
    for (const std::string& line : c.kept) EXPECT_NE(after.find(line + "\n"), std::string::npos) << line;
    // The game's own keys are there: it ran on the store it read.
    EXPECT_NE(after.find("i MaxEnergy 15\n"), std::string::npos) << after.substr(0, 2000);
    if (c.originalAside) {
        EXPECT_TRUE(ReadText(data / "prefs.txt.corrupt") == c.file) << "the original is not kept";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    ::testing::Values(
        StoreCase{"Truncated", "i Gem 120\ni Star 45\ni TimesPl", "", "prefs.txt:3", {"i Gem 120", "i Star 45"}, true},
        StoreCase{"BinaryGarbage", std::string("\x01\x02\xff\xfe\x00zz\n\x7f\x80", 10), "", "no readable line", {},
                  true},
        StoreCase{"BinaryGarbageOverABackup", std::string("\x89PNG\r\n\x1a\n\x00\x00", 10), "i Gem 77\ni Star 3\n",
                  "starting from prefs.txt.bak", {"i Gem 77", "i Star 3"}, true},
        StoreCase{"WrongTypes", "s Gem lots\nf Star 3.5\ni Name 4\n", "", "\"Gem\" held a text", {"i Name 4"}, true},
        StoreCase{"HugeNumber", "i Gem 99999999999\ni Star 45\nf Unit_01_Upgrade_Exp 1e39\n", "",
                  "does not fit its type", {"i Star 45"}, true},
        StoreCase{"TenMegabyteJunkLine", "i Gem 120\n" + TenMegabytes('q') + "\ni Star 45\n", "", "prefs.txt:2",
                  {"i Gem 120", "i Star 45"}, true},
        StoreCase{"TenMegabyteJunkFile", Junk(10 * 1024 * 1024), "i Gem 9\n", "no readable line", {"i Gem 9"}, true},
        StoreCase{"Empty", "", "i Gem 33\n", "no readable line", {"i Gem 33"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorvaneProcessTest, TenMegabyteTextValueIsKeptWhole) {
    const std::string big = "s Big " + TenMegabytes('x');
    WriteText(dir() / "data" / "prefs.txt", "i Gem 120\n" + big + "\n");
    const ProcessResult r = Korvane("--frames 60");
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    const std::string after = Prefs();
    EXPECT_NE(after.find("i Gem 120\n"), std::string::npos);
    EXPECT_NE(after.find(big + "\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir() / "data" / "prefs.txt.corrupt")) << "a long value is not damage";
}

TEST_F(KorvaneProcessTest, ADirectoryWhereTheStoreShouldBeIsMovedAsideAndDefaultsUsed) {
    fs::create_directories(dir() / "data" / "prefs.txt" / "inside");
    const ProcessResult r = Korvane("--frames 60");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("moved aside"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_directory(dir() / "data" / "prefs.txt.corrupt" / "inside"));
    EXPECT_NE(Prefs().find("i Energy 15\n"), std::string::npos) << "a fresh store from defaults";
}

TEST_F(KorvaneProcessTest, AStoreThatCannotBeSavedLeavesTheOldFileAndTheGameGoesOn) {
    const std::string before = "i Gem 120\ni Star 45\n";
    WriteText(dir() / "data" / "prefs.txt", before);
    fs::create_directories(dir() / "data" / "prefs.txt.tmp");  // every save fails
    const ProcessResult r = Korvane("--frames 120");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("cannot save"), std::string::npos) << r.output;
    EXPECT_EQ(Prefs(), before);
}

}  // namespace
}  // namespace korvane_test
