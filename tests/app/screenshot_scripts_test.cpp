// The scripts behind docs/screenshots (played by scripts/screenshots) still walk the game from
// their prepared store: every button they tap is still there, the battle is still won, and each
// shot they name is written as a full-screen picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

const fs::path kShots = fs::path(KORVANE_TEST_DATA) / ".." / ".." / "docs" / "screenshots" / "scripts";

// Width and height from a PNG's header, {0, 0} when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

class ScreenshotScripts : public KorvaneProcessTest {
protected:
    // Plays the script on a copy of the prepared store, its shots redirected into the test folder
    // (the script names them relative to docs/screenshots); returns the run and the shot names.
    ProcessResult Play(const std::string& name, std::vector<std::string>& shots) {
        std::string text = ReadText(kShots / (name + ".txt"));
        const std::regex shot(R"(^screenshot (\S+)$)", std::regex::multiline);
        for (std::sregex_iterator m(text.begin(), text.end(), shot), end; m != end; ++m) shots.push_back((*m)[1]);
        text = std::regex_replace(text, shot, "screenshot " + (dir() / "$1").string());
        WriteText(dir() / name / "prefs.txt", ReadText(kShots / "prefs.txt"));
        return RunProcess("--headless --seed 1 --clock \"2026-12-23 10:00:00\" --data-dir " + (dir() / name).string() +
                          " --input-script " + Script(name + ".txt", text));
    }
};

TEST_F(ScreenshotScripts, EachPlaysToTheEndAndWritesItsShots) {
    for (const char* name : {"menu", "battle"}) {
        std::vector<std::string> shots;
        const ProcessResult r = Play(name, shots);
        ASSERT_EQ(r.exitCode, 0) << name << "\n" << r.output;
        EXPECT_FALSE(shots.empty()) << name;
        for (const std::string& shot : shots) {
            const auto [w, h] = PngSize(ReadText(dir() / shot));
            EXPECT_EQ(w, 1280u) << name << ": " << shot;
            EXPECT_EQ(h, 720u) << name << ": " << shot;
        }
        if (std::string(name) == "battle") {
            EXPECT_EQ(BattleResultLine(r.output).rfind("level 23 normal: victory ", 0), 0u) << r.output;
        }
    }
}

}  // namespace
