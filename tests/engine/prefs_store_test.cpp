/*
 * Runs a file-backed key/value store against a real temporary folder and judges it from outside:
 * through a second store opened on the same folder, through the raw bytes on disk, and through the
 * captured log. Setters change memory and mark the store dirty. Flush writes at once, while Save
 * only asks for a write that a later World::Step carries out, and the quit signal writes whatever
 * is still pending. The fixture gives a test its own folder and log, so files planted before the
 * store is constructed decide which load path it takes: clean, repaired, restored from the backup,
 * or defaults.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace kv {

// Writes a preference from its quit hook, as the wallet does with the leaving time.
class PrefsQuitWriter : public Behaviour {
    KV_COMPONENT(PrefsQuitWriter)
  public:
    void OnApplicationQuit() override {
        // A world without a store has nothing to write to, so the hook does nothing there.
        if (auto* p = world().Service<PreferenceStore>())
            p->SetString("lastTimeInGame", "2024-05-01 10:00:00");
    }
};
KV_REGISTER_TYPE(PrefsQuitWriter, Behaviour) {}

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings and zero bytes as they are on disk, which the byte-for-byte
// comparisons need. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// Replaces the whole file. Writing a std::string keeps embedded zero bytes, and empty data still
// creates the file, with length zero.
void WriteFile(const fs::path& p, const std::string& data) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << data;
}

class PrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "korvane-prefs-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so tmpl holds the real folder name
        // only after this call. A failure here stops the test before its body runs.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        Log::SetCapture(&log_);
        // The log's once-only state is static and outlives a test; without the reset a warning
        // spent by an earlier test could be missing from this one's count.
        Log::ResetOnce();
    }
    void TearDown() override {
        // The log points at a member of this fixture, so it must let go before the fixture is
        // destroyed.
        Log::SetCapture(nullptr);
        std::error_code ec;
        // A write-failure test that stops early can leave the folder read-only, and its entries
        // could then not be deleted. The error code keeps cleanup from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path File(const char* name = PreferenceStore::kFileName) const { return dir_ / name; }
    // Counts occurrences of the warning prefix in the captured text. Searching again from one past
    // the last hit moves the scan forward until nothing is found.
    int Warnings() const {
        int n = 0;
        for (size_t at = log_.find("warning: "); at != std::string::npos; at = log_.find("warning: ", at + 1))
            ++n;
        return n;
    }

    fs::path dir_;
    std::string log_;
};

// --- reads and writes ----------------------------------------------------------------------

TEST_F(PrefsStoreTest, FreshStoreReadsDefaultsAndWritesNothing) {
    PreferenceStore s(dir_.string());
    EXPECT_EQ(s.loadResult(), PreferenceStore::LoadResult::NoFile);
    EXPECT_EQ(s.GetInt("Gem", 0), 0);
    EXPECT_EQ(s.GetInt("Unit_01_Upgrade_Level", 1), 1);
    EXPECT_EQ(s.GetFloat("Unit_01_Upgrade_Exp", 0.0f), 0.0f);
    EXPECT_EQ(s.GetString("lastTimeInGame", ""), "");
    EXPECT_FALSE(s.HasKey("Gem"));
    // Asking for a save with no changes must not create a file, otherwise the next start would no
    // longer report NoFile.
    s.Save();
    s.WriteIfRequested();
    EXPECT_EQ(s.writeCount(), 0);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PrefsStoreTest, ReadingAnotherTypeGivesTheDefault) {
    PreferenceStore s(dir_.string());
    // The entry keeps its type: asking for it as a float or a string gives the caller's default
    // instead of converting the 5.
    s.SetInt("K", 5);
    EXPECT_EQ(s.GetFloat("K", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("K", "d"), "d");
    EXPECT_EQ(s.GetInt("K", 0), 5);
    s.SetString("K", "x");  // a write of another type replaces the entry
    EXPECT_EQ(s.GetInt("K", -1), -1);
    EXPECT_EQ(s.GetString("K", ""), "x");
    s.SetFloat("K", 1.5f);
    EXPECT_EQ(s.GetString("K", "d"), "d");
    EXPECT_EQ(s.GetFloat("K", 0), 1.5f);
}

TEST_F(PrefsStoreTest, ValuesSurviveAReloadExactly) {
    // The smallest subnormal float is lost if the text form has too few digits or the parser
    // rounds tiny values to zero.
    const float denorm = std::numeric_limits<float>::denorm_min();
    // Holds real line breaks, a lone backslash and a backslash followed by the letter n. In a file
    // of one entry per line these must be escaped, and the backslash too, or the last pair would
    // come back as a line break.
    const std::string text = "line one\nline two \\ with backslash\\n\r\n";
    {
        PreferenceStore s(dir_.string());
        s.SetInt("Gem", 1234);
        s.SetInt("Neg", std::numeric_limits<int32_t>::min());
        s.SetFloat("Exp", 0.1f);
        s.SetFloat("Tiny", denorm);
        s.SetFloat("NegZero", -0.0f);
        s.SetString("Text", text);
        s.SetString("Empty", "");
        ASSERT_TRUE(s.Flush());
        // Seven changed values go out in one write.
        EXPECT_EQ(s.writeCount(), 1);
    }
    PreferenceStore r(dir_.string());
    EXPECT_EQ(r.loadResult(), PreferenceStore::LoadResult::Clean);
    EXPECT_EQ(r.GetInt("Gem"), 1234);
    EXPECT_EQ(r.GetInt("Neg"), std::numeric_limits<int32_t>::min());
    // Comparing bit patterns demands the identical float, not one that is merely close.
    EXPECT_EQ(std::bit_cast<uint32_t>(r.GetFloat("Exp")), std::bit_cast<uint32_t>(0.1f));
    EXPECT_EQ(std::bit_cast<uint32_t>(r.GetFloat("Tiny")), std::bit_cast<uint32_t>(denorm));
    // Minus zero equals plus zero, so only the sign bit tells them apart. The default of 1.0 has a
    // positive sign, so a lost key fails here too.
    EXPECT_TRUE(std::signbit(r.GetFloat("NegZero", 1.0f)));
    EXPECT_EQ(r.GetString("Text"), text);
    // An empty string is a stored value: the key exists and the caller's default must not replace
    // it.
    EXPECT_TRUE(r.HasKey("Empty"));
    EXPECT_EQ(r.GetString("Empty", "default"), "");
    EXPECT_EQ(log_, "");
}

TEST_F(PrefsStoreTest, FileIsSortedByKey) {
    PreferenceStore s(dir_.string());
    // The keys go in unsorted. Order is by byte value: "H" comes before "_", which puts
    // StarAtLevelHard_12 ahead of StarAtLevel_12.
    for (const char* k : {"Star", "Gem", "StarAtLevel_12", "Energy", "StarAtLevelHard_12"}) s.SetInt(k, 1);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(
        ReadFile(File()),
        "# Korvane preferences\ni Energy 1\ni Gem 1\ni Star 1\ni StarAtLevelHard_12 1\ni StarAtLevel_12 1\n");
}

TEST_F(PrefsStoreTest, KeysWithWhiteSpaceAreRefusedWithAWarning) {
    PreferenceStore s(dir_.string());
    // A line in the file is type, key and value separated by spaces, as in "i Gem 12", so a key
    // with white space or no characters could not be read back.
    for (const char* key : {"two words", "tab\tkey", "new\nline", ""}) {
        // Emptied for each key, so that a warning about an earlier key cannot satisfy the check
        // for this one.
        log_.clear();
        s.SetInt(key, 1);
        s.SetString(key, "v");
        EXPECT_FALSE(s.HasKey(key));
        EXPECT_NE(log_.find("warning: "), std::string::npos) << key;
    }
    // A refused write leaves no trace: nothing to save and no file touched.
    EXPECT_FALSE(s.dirty());
}

TEST_F(PrefsStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    PreferenceStore s(dir_.string());
    s.SetFloat("Exp", 2.0f);
    for (float bad :
         {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        s.SetFloat("Exp", bad);
        EXPECT_EQ(s.GetFloat("Exp"), 2.0f);
    }
    EXPECT_EQ(Warnings(), 1);  // once per key
    // The refused values must not have reached the file either, so a second store reads it back.
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(PreferenceStore(dir_.string()).GetFloat("Exp"), 2.0f);
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAll) {
    PreferenceStore s(dir_.string());
    s.SetInt("A", 1);
    s.SetInt("B", 2);
    s.DeleteKey("A");
    EXPECT_FALSE(s.HasKey("A"));
    EXPECT_EQ(s.GetInt("A", 9), 9);
    ASSERT_TRUE(s.Flush());
    // After this the flush writes a file with no entries. The earlier file, which still held B,
    // must not be brought back by the next load.
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("B"));
    ASSERT_TRUE(s.Flush());
    // An emptied store is a clean, readable file, not damage to recover from the backup.
    PreferenceStore r(dir_.string());
    EXPECT_EQ(r.loadResult(), PreferenceStore::LoadResult::Clean);
    EXPECT_TRUE(r.entries().empty());
    EXPECT_EQ(log_, "");
}

TEST_F(PrefsStoreTest, UnchangedValuesDoNotDirtyTheStore) {
    PreferenceStore s(dir_.string());
    s.SetInt("A", 1);
    s.SetFloat("F", 0.0f);
    ASSERT_TRUE(s.Flush());
    // Setting a value that is already stored costs no write, so callers can set freely.
    s.SetInt("A", 1);
    s.SetFloat("F", 0.0f);
    EXPECT_FALSE(s.dirty());
    s.SetFloat("F", -0.0f);  // a different value, even if it compares equal
    EXPECT_TRUE(s.dirty());
}

TEST_F(PrefsStoreTest, EachSaveKeepsThePreviousFileAsBackup) {
    PreferenceStore s(dir_.string());
    s.SetInt("Gem", 1);
    ASSERT_TRUE(s.Flush());
    // The first save had no earlier file to keep, so no backup exists yet.
    EXPECT_FALSE(fs::exists(File(PreferenceStore::kBackupName)));
    const std::string first = ReadFile(File());
    s.SetInt("Gem", 2);
    ASSERT_TRUE(s.Flush());
    // The second save turns the file of the first into the backup, unchanged, and leaves no
    // temporary file behind.
    EXPECT_EQ(ReadFile(File(PreferenceStore::kBackupName)), first);
    EXPECT_FALSE(fs::exists(File("prefs.txt.tmp")));
}

// --- the frame and quit ----------------------------------------------------------------------

TEST_F(PrefsStoreTest, SavesOncePerFrameHoweverManySaveCalls) {
    World w;
    PreferenceStore* s = PreferenceStore::Install(w, dir_.string());
    ASSERT_EQ(w.Service<PreferenceStore>(), s);
    // Installing twice on one world gives back the store already there, so its unsaved values and
    // counters are not lost.
    EXPECT_EQ(PreferenceStore::Install(w, dir_.string()), s);

    // Writers during the frame, as the wallet saves after every change.
    int gem = 0;
    bool writing = true;
    // The hook runs inside Step, before the store's own write of the same frame: the value 5 is on
    // disk once the first Step returns.
    w.AddPhaseHook(Phase::Physics, [&] {
        if (!writing) return;
        for (int i = 0; i < 5; ++i) {
            s->SetInt("Gem", ++gem);
            s->Save();
        }
    });
    w.Step();
    EXPECT_EQ(s->writeCount(), 1);
    // Five changes and five Save calls made one write, and it holds the last value, not the first.
    EXPECT_EQ(PreferenceStore(dir_.string()).GetInt("Gem"), 5);
    w.Step();
    EXPECT_EQ(s->writeCount(), 2);
    EXPECT_EQ(PreferenceStore(dir_.string()).GetInt("Gem"), 10);

    writing = false;
    s->Save();  // nothing changed: no write
    w.Step();
    w.Step();
    EXPECT_EQ(s->writeCount(), 2);
}

TEST_F(PrefsStoreTest, QuitWritesWhatIsPendingAlsoWithoutSave) {
    World w;
    PreferenceStore* s = PreferenceStore::Install(w, dir_.string());
    w.CreateObject("Wallet")->AddComponent<PrefsQuitWriter>();
    s->SetInt("isShowedUnlockedHardLevel", 1);  // relies on the exit write
    for (int i = 0; i < 3; ++i) w.Step();
    // A changed value alone does not cause a write during frames; without Save it waits for the
    // quit.
    EXPECT_EQ(s->writeCount(), 0);
    EXPECT_FALSE(fs::exists(File()));

    // The quit hooks must run before the final write, since the time set by PrefsQuitWriter has to
    // be in that same single write.
    w.SendApplicationQuit();
    EXPECT_EQ(s->writeCount(), 1);
    PreferenceStore r(dir_.string());
    EXPECT_EQ(r.GetInt("isShowedUnlockedHardLevel"), 1);
    EXPECT_EQ(r.GetString("lastTimeInGame"), "2024-05-01 10:00:00");
}

// --- damaged files -------------------------------------------------------------------------

TEST_F(PrefsStoreTest, DamagedLinesAreSkippedAndTheFileCopiedAside) {
    const std::string damaged =
        "# Korvane preferences\ni Gem 12\ni Star 99999999999\nf Exp nan\ns Date 2024-01-01 "
        "00:00:00\ngarbage\n";
    WriteFile(File(), damaged);
    WriteFile(File(PreferenceStore::kBackupName), "i Gem 1\n");
    PreferenceStore s(dir_.string());
    // One readable line is enough to keep the main file, so Gem is 12 and the backup's 1 is not
    // used.
    EXPECT_EQ(s.loadResult(), PreferenceStore::LoadResult::Repaired);
    EXPECT_EQ(s.GetInt("Gem"), 12);
    EXPECT_EQ(s.GetString("Date"), "2024-01-01 00:00:00");
    EXPECT_FALSE(s.HasKey("Star"));
    EXPECT_FALSE(s.HasKey("Exp"));
    EXPECT_EQ(Warnings(), 3);
    for (const char* where : {"prefs.txt:3", "prefs.txt:4", "prefs.txt:6"})
        EXPECT_NE(log_.find(where), std::string::npos) << where;
    EXPECT_EQ(ReadFile(File(PreferenceStore::kCorruptName)), damaged);

    // The damaged file never becomes the backup of the last good one.
    s.SetInt("Gem", 13);
    // A save normally turns the current file into the backup. After a repair that step is left
    // out, so the backup still holds Gem 1.
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(ReadFile(File(PreferenceStore::kBackupName)), "i Gem 1\n");
    EXPECT_EQ(PreferenceStore(dir_.string()).loadResult(), PreferenceStore::LoadResult::Clean);
}

struct GarbageCase {
    const char* name;
    std::string file;
    // No value means that no backup file is created, which differs from a backup holding garbage.
    std::optional<std::string> backup;
    PreferenceStore::LoadResult expected;
    int gem;  // what "Gem" reads after the load
};

class PrefsGarbage : public PrefsStoreTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(PrefsGarbage, FileWithNoReadableLineIsMovedAside) {
    const GarbageCase& c = GetParam();
    WriteFile(File(), c.file);
    if (c.backup) WriteFile(File(PreferenceStore::kBackupName), *c.backup);
    PreferenceStore s(dir_.string());
    EXPECT_EQ(s.loadResult(), c.expected);
    EXPECT_EQ(s.GetInt("Gem", -1), c.gem);
    // A clean load must be silent and needs no copy set aside, so the remaining checks do not
    // apply.
    if (c.expected == PreferenceStore::LoadResult::Clean) {
        EXPECT_EQ(log_, "");
        return;
    }
    EXPECT_GE(Warnings(), 1);
    // The unreadable bytes are kept under another name, so nothing of the player's file is lost.
    EXPECT_EQ(ReadFile(File(PreferenceStore::kCorruptName)), c.file);
    if (c.expected == PreferenceStore::LoadResult::FromBackup) {
        // Written back at once, whole, while the backup stays.
        EXPECT_EQ(s.writeCount(), 1);
        EXPECT_EQ(PreferenceStore(dir_.string()).GetInt("Gem", -1), c.gem);
        EXPECT_EQ(ReadFile(File(PreferenceStore::kBackupName)), *c.backup);
    } else {
        // With no usable backup the file has been moved away and no new one is written until
        // something changes.
        EXPECT_FALSE(fs::exists(File()));
    }
}

// The binary case passes its length of 12 because the literal contains zero bytes, which would
// otherwise cut it short. In the last case the header alone makes a valid empty store, so Gem
// reads -1 although the backup holds 5.
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsGarbage,
    ::testing::Values(
        GarbageCase{"BinaryWithBackup", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), "i Gem 7\n",
                    PreferenceStore::LoadResult::FromBackup, 7},
        GarbageCase{"TextWithBackup", "hello\nworld\ni Gem notanumber\n", "# Korvane preferences\ni Gem 8\n",
                    PreferenceStore::LoadResult::FromBackup, 8},
        GarbageCase{"ZeroLengthWithBackup", "", "i Gem 9\n", PreferenceStore::LoadResult::FromBackup, 9},
        GarbageCase{"BackupPartlyDamaged", "@@@", "i Gem 4\ni Star x\n",
                    PreferenceStore::LoadResult::FromBackup, 4},
        GarbageCase{"NoBackup", "@@@\n###", std::nullopt, PreferenceStore::LoadResult::Defaults, -1},
        GarbageCase{"GarbageBackup", "@@@", "also garbage", PreferenceStore::LoadResult::Defaults, -1},
        GarbageCase{"EmptyStoreIsNotGarbage", "# Korvane preferences\n", "i Gem 5\n",
                    PreferenceStore::LoadResult::Clean, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, ClobberedFileFallsBackToThePreviousSave) {
    {
        PreferenceStore s(dir_.string());
        s.SetInt("Gem", 1);
        ASSERT_TRUE(s.Flush());
        s.SetInt("Gem", 2);
        ASSERT_TRUE(s.Flush());
    }
    // Now the main file is 64 zero bytes while the backup holds the save before it, so Gem falls
    // back from 2 to 1.
    WriteFile(File(), std::string(64, '\0'));
    PreferenceStore r(dir_.string());
    EXPECT_EQ(r.loadResult(), PreferenceStore::LoadResult::FromBackup);
    EXPECT_EQ(r.GetInt("Gem"), 1);
}

TEST_F(PrefsStoreTest, FileThatCannotBeReadIsMovedAsideNotOverwritten) {
    fs::create_directory(File());  // a folder where the file should be: open works, read fails
    // The folder is not empty, so the test can see that its content moves along with it.
    WriteFile(File() / "keep", "x");
    PreferenceStore s(dir_.string());
    EXPECT_EQ(s.loadResult(), PreferenceStore::LoadResult::Defaults);
    EXPECT_GE(Warnings(), 1);
    EXPECT_TRUE(fs::exists(File(PreferenceStore::kCorruptName) / "keep"));
    // With the obstacle moved away the normal name is free again and saving works.
    s.SetInt("Gem", 3);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(PreferenceStore(dir_.string()).GetInt("Gem"), 3);
}

// --- failed writes -------------------------------------------------------------------------

enum class Blocker { ReadOnlyFolder, TempNameTaken };

class PrefsWriteFailure : public PrefsStoreTest, public ::testing::WithParamInterface<Blocker> {
  protected:
    // False when this environment cannot make the write fail (root ignores folder modes).
    bool Block() {
        if (GetParam() == Blocker::TempNameTaken) {
            // A folder under the temporary name keeps the store from creating its temporary file,
            // while the existing preferences stay readable. This works for root too.
            fs::create_directory(File("prefs.txt.tmp"));
            return true;
        }
        // Read and execute remain, so files can still be opened but none created or renamed in the
        // folder.
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        return ::access(dir_.c_str(), W_OK) != 0;
    }
    void Unblock() {
        if (GetParam() == Blocker::TempNameTaken)
            fs::remove(File("prefs.txt.tmp"));
        else
            fs::permissions(dir_, fs::perms::owner_all);
    }
};

TEST_P(PrefsWriteFailure, KeepsTheOldFileWarnsOnceAndRetriesAtTheNextSave) {
    World w;
    PreferenceStore* s = PreferenceStore::Install(w, dir_.string());
    s->SetInt("Gem", 1);
    s->Save();
    w.Step();
    const std::string good = ReadFile(File());
    ASSERT_EQ(s->writeCount(), 1);

    if (!Block()) GTEST_SKIP() << "folder modes do not stop writes here (running as root)";
    // Two failed saves in a row, with Gem at 2 and then 3, must give one warning between them.
    for (int gem : {2, 3}) {
        s->SetInt("Gem", gem);
        s->Save();
        w.Step();
    }
    EXPECT_EQ(s->writeCount(), 1);
    // Still dirty, so a later save knows there is something to write.
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(s->GetInt("Gem"), 3);  // the game goes on with its values
    EXPECT_EQ(ReadFile(File()), good);
    EXPECT_EQ(Warnings(), 1);

    Unblock();
    w.Step();  // no save asked: nothing written yet
    EXPECT_EQ(s->writeCount(), 1);
    s->Save();
    w.Step();
    EXPECT_EQ(s->writeCount(), 2);
    EXPECT_FALSE(s->dirty());
    EXPECT_EQ(PreferenceStore(dir_.string()).GetInt("Gem"), 3);

    // A new failure after a success is reported again.
    ASSERT_TRUE(Block());
    // The success in between re-arms the warning, so this failure raises the count from 1 to 2.
    s->SetInt("Gem", 4);
    EXPECT_FALSE(s->Flush());
    EXPECT_EQ(Warnings(), 2);
    Unblock();
}

TEST_P(PrefsWriteFailure, QuitRetriesAPendingFailedWrite) {
    World w;
    PreferenceStore* s = PreferenceStore::Install(w, dir_.string());
    // Blocked before the first save, so no preferences file exists when the write fails.
    if (!Block()) GTEST_SKIP() << "folder modes do not stop writes here (running as root)";
    s->SetInt("Gem", 5);
    s->Save();
    w.Step();
    EXPECT_EQ(s->writeCount(), 0);
    Unblock();
    // The failed write left its value pending, and quitting tries once more without another Save.
    w.SendApplicationQuit();
    EXPECT_EQ(PreferenceStore(dir_.string()).GetInt("Gem"), 5);
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsWriteFailure,
                         ::testing::Values(Blocker::ReadOnlyFolder, Blocker::TempNameTaken),
                         [](const auto& info) {
                             return std::string(info.param == Blocker::ReadOnlyFolder ? "ReadOnlyFolder"
                                                                                      : "TempNameTaken");
                         });

}  // namespace
}  // namespace kv
