// Values the game cannot use as they stand: a key found with another type than the game writes,
// and a save that meets a full disk. Neither may lose what the file held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"

namespace kv {
namespace {

namespace fs = std::filesystem;

class PrefsDamage : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "korvane-prefs-damage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        Log::SetCapture(&log_);
        Log::ResetOnce();
    }
    void TearDown() override {
        Log::SetCapture(nullptr);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path File(const char* name = PreferenceStore::kFileName) const { return dir_ / name; }
    std::string Read(const char* name = PreferenceStore::kFileName) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Write(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }

    fs::path dir_;
    std::string log_;
};

TEST_F(PrefsDamage, AnotherTypeIsReplacedWithAWarningAndTheFileThatHeldItKeptAside) {
    const std::string original = "s Gem lots\nf Exp 0.5\ni Star 4\n";
    Write(original);
    PreferenceStore s(dir_.string());
    ASSERT_EQ(s.loadResult(), PreferenceStore::LoadResult::Clean);

    s.SetInt("Star", 5);  // same type: an ordinary write
    EXPECT_EQ(log_, "");
    EXPECT_FALSE(fs::exists(File(PreferenceStore::kCorruptName)));

    s.SetInt("Gem", 0);
    EXPECT_NE(log_.find("\"Gem\" held a text, now an int"), std::string::npos) << log_;
    EXPECT_EQ(Read(PreferenceStore::kCorruptName), original);
    ASSERT_TRUE(s.Flush());

    // A second change of type, after a save, does not put the new file over the kept one.
    s.SetInt("Exp", 1);
    EXPECT_NE(log_.find("\"Exp\" held a float, now an int"), std::string::npos) << log_;
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(Read(PreferenceStore::kCorruptName), original);
    EXPECT_EQ(PreferenceStore(dir_.string()).GetInt("Exp", -1), 1);
}

TEST_F(PrefsDamage, ATypeChangeAfterARepairKeepsTheDamagedOriginal) {
    const std::string original = "i Gem 99999999999\ns Star many\n";
    Write(original);
    PreferenceStore s(dir_.string());
    ASSERT_EQ(s.loadResult(), PreferenceStore::LoadResult::Repaired);
    ASSERT_TRUE(s.Flush());
    s.SetInt("Star", 3);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(Read(PreferenceStore::kCorruptName), original);
}

TEST_F(PrefsDamage, UntilTheBackupIsBackInPlaceTheNextStartStillFindsIt) {
    const std::string garbage("\x89PNG\r\n\x1a\n\0\0", 10);
    Write(garbage);
    std::ofstream(File(PreferenceStore::kBackupName), std::ios::binary) << "i Gem 77\n";
    // The write-back fails, as if the game were killed before it.
    fs::create_directory(File("prefs.txt.tmp"));
    {
        PreferenceStore s(dir_.string());
        ASSERT_EQ(s.loadResult(), PreferenceStore::LoadResult::FromBackup);
        EXPECT_EQ(s.writeCount(), 0);
    }
    fs::remove(File("prefs.txt.tmp"));
    PreferenceStore next(dir_.string());
    EXPECT_EQ(next.GetInt("Gem"), 77) << "the next start lost the backup's values";
    EXPECT_EQ(Read(PreferenceStore::kCorruptName), garbage);
    EXPECT_EQ(PreferenceStore(dir_.string()).loadResult(), PreferenceStore::LoadResult::Clean);
}

TEST_F(PrefsDamage, AFullDiskKeepsTheOldFileAndTheNextSaveWrites) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    {
        PreferenceStore s(dir_.string());
        s.SetInt("Gem", 1);
        ASSERT_TRUE(s.Flush());
    }
    const std::string good = Read();
    PreferenceStore s(dir_.string());
    // The new file's bytes meet a disk with no room left.
    fs::create_symlink("/dev/full", File("prefs.txt.tmp"));
    s.SetInt("Gem", 2);
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(Read(), good);
    EXPECT_EQ(s.GetInt("Gem"), 2);  // the game goes on with its values
    EXPECT_NE(log_.find("cannot save"), std::string::npos) << log_;
    EXPECT_NE(log_.find("No space left"), std::string::npos) << log_;
    EXPECT_TRUE(s.dirty());

    // Room again: the next save writes what is pending.
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(PreferenceStore(dir_.string()).GetInt("Gem"), 2);
}

}  // namespace
}  // namespace kv
