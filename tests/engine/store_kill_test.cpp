// A separate writer process saves the store continuously and is killed with SIGKILL at many
// random moments (its start-up and load included). After every kill prefs.txt must be one whole
// generation, at least the last one the writer reported durable and at most the one after it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/durable_file.hpp"
#include "engine/prefs/preference_store.hpp"
#include "tests/tools/prefs_generation.hpp"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

struct TempDir {
    std::string path;
    TempDir() {
        // A kill leaves the kernel's page cache as it was, so a memory file system shows the
        // same thing as a disk, without the fsync waits that would make a thousand kills slow.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string tmpl = (base / "korvane-store-kill-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// The writer, started on `dir`, its reports coming through a pipe.
class Writer {
  public:
    explicit Writer(const std::string& dir) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
            ::dup2(fds[1], STDOUT_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, STDERR_FILENO);
            ::execl(KORVANE_PREFS_WRITER, KORVANE_PREFS_WRITER, dir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Writer() {
        Kill();
        if (out_ >= 0) ::close(out_);
    }
    bool started() const { return pid_ > 0 && out_ >= 0; }

    // True when SIGKILL ended it (not an exit of its own).
    bool Kill() {
        if (pid_ <= 0) return killed_;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        killed_ = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        return killed_;
    }
    // Blocks until the writer reports a save; nullopt when it ended first.
    std::optional<int32_t> NextReport() {
        int32_t n = 0;
        size_t got = 0;
        while (got < sizeof n) {
            const ssize_t r = ::read(out_, reinterpret_cast<char*>(&n) + got, sizeof n - got);
            if (r <= 0) return std::nullopt;
            got += static_cast<size_t>(r);
        }
        return n;
    }
    // After Kill: the last generation reported, if any.
    std::optional<int32_t> LastReport() {
        std::optional<int32_t> last;
        while (auto n = NextReport()) last = n;
        return last;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool killed_ = false;
};

struct Timing {
    Clock::duration startUp{};  // from the start to the first save reported
    Clock::duration perSave{};
};

// How long a writer takes to start and to save here.
Timing Measure(const std::string& probe) {
    Timing t;
    const auto t0 = Clock::now();
    Writer w(probe);
    if (!w.started() || !w.NextReport()) return t;
    const auto t1 = Clock::now();
    for (int i = 0; i < 8; ++i)
        if (!w.NextReport()) return t;
    t.startUp = t1 - t0;
    t.perSave = (Clock::now() - t1) / 8;
    w.Kill();
    std::error_code ec;
    fs::remove_all(probe, ec);
    return t;
}

int64_t Us(Clock::duration d) { return std::chrono::duration_cast<microseconds>(d).count(); }

TEST(StoreKill, EveryKillLeavesOneWholeGenerationNoOlderThanTheLastDurableOne) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string dir = DurableFile::Join(tmp.path, "data");
    const std::string file = DurableFile::Join(dir, PreferenceStore::kFileName);

    const Timing timing = Measure(DurableFile::Join(tmp.path, "probe"));
    ASSERT_GT(timing.startUp.count(), 0) << "the writer does not save";
    std::printf("writer start-up %lld us, one save %lld us\n", static_cast<long long>(Us(timing.startUp)),
                static_cast<long long>(Us(timing.perSave)));
    // Half the kills fall anywhere from the start (the load included), half among the saves of
    // a writer that has saved once: start-up takes most of a writer's short life.
    std::mt19937 gen(0x6b76);
    std::uniform_int_distribution<int64_t> fromStart(0, std::clamp<int64_t>(Us(timing.startUp) * 3 / 2, 500, 60000));
    std::uniform_int_distribution<int64_t> amongSaves(0, std::clamp<int64_t>(Us(timing.perSave) * 4, 200, 40000));
    int32_t durable = 0;   // the newest generation a writer reported saved
    int32_t onDisk = 0;    // the generation the file held after the previous kill
    int killsBeforeASave = 0;
    constexpr int kKills = 1000;
    for (int round = 0; round < kKills; ++round) {
        Writer w(dir);
        ASSERT_TRUE(w.started());
        std::optional<int32_t> last;
        if (round % 2 == 0) {
            std::this_thread::sleep_for(microseconds(fromStart(gen)));
        } else {
            last = w.NextReport();
            ASSERT_TRUE(last.has_value()) << "the writer ended in round " << round;
            std::this_thread::sleep_for(microseconds(amongSaves(gen)));
        }
        ASSERT_TRUE(w.Kill()) << "the writer stopped on its own in round " << round;
        if (auto more = w.LastReport()) last = more;
        if (last) {
            ASSERT_GT(*last, durable) << "round " << round;
            durable = *last;
        } else {
            ++killsBeforeASave;
        }

        DurableFile::ReadResult r = DurableFile::Read(file);
        if (!r.exists) {
            ASSERT_EQ(onDisk, 0) << "prefs.txt vanished in round " << round;
            ASSERT_EQ(durable, 0) << "a reported save is not on disk in round " << round;
            continue;
        }
        ASSERT_TRUE(r.ok) << r.error;
        std::string why;
        const std::optional<int32_t> n = prefs_generation::Check(r.data, &why);
        ASSERT_TRUE(n.has_value()) << "round " << round << ": " << why << "\n" << r.data.substr(0, 400);
        // The save under way when the kill came may have landed; nothing older than a reported one.
        ASSERT_GE(*n, durable) << "a reported save was lost in round " << round;
        ASSERT_LE(*n, durable + 1) << "round " << round;
        ASSERT_GE(*n, onDisk) << "the file went back in round " << round;
        onDisk = *n;
        durable = std::max(durable, *n);  // the next writer starts from what is on disk
        ASSERT_FALSE(fs::exists(DurableFile::Join(dir, PreferenceStore::kCorruptName)))
            << "a whole file was taken for damaged in round " << round;
    }
    // The fallback copy is whole too.
    DurableFile::ReadResult bak = DurableFile::Read(DurableFile::Join(dir, PreferenceStore::kBackupName));
    ASSERT_TRUE(bak.ok) << bak.error;
    std::string why;
    const std::optional<int32_t> b = prefs_generation::Check(bak.data, &why);
    ASSERT_TRUE(b.has_value()) << why;
    EXPECT_LE(*b, onDisk);
    // Some kills came before the writer's first save (in its start or load), not all.
    EXPECT_GT(killsBeforeASave, 0);
    EXPECT_LT(killsBeforeASave, kKills / 2);
}

// A store with no readable line is replaced by its backup at load. Kills during that repair must
// leave the damaged file (to be repaired again) or the backup's generation or later, never no
// file, which would start the next run from defaults.
TEST(StoreKill, AKillWhileRestoringTheBackupNeverLeavesNoFile) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string dir = DurableFile::Join(tmp.path, "data");
    const std::string file = DurableFile::Join(dir, PreferenceStore::kFileName);
    const std::string backup = DurableFile::Join(dir, PreferenceStore::kBackupName);
    const std::string garbage("\x89PNG\r\n\x1a\n\0\0\xff", 11);

    const Timing timing = Measure(DurableFile::Join(tmp.path, "probe"));
    ASSERT_GT(timing.startUp.count(), 0) << "the writer does not save";
    {
        Writer w(dir);  // a few whole saves, so there is a backup
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.NextReport().has_value());
        ASSERT_TRUE(w.Kill());
    }
    std::mt19937 gen(0x6b77);
    std::uniform_int_distribution<int64_t> delay(0, std::clamp<int64_t>(Us(timing.startUp) * 3 / 2, 500, 60000));
    int repairsSeen = 0, killedBeforeRepair = 0;
    for (int round = 0; round < 200; ++round) {
        std::string why;
        DurableFile::ReadResult bak = DurableFile::Read(backup);
        ASSERT_TRUE(bak.ok) << "round " << round << ": " << bak.error;
        const std::optional<int32_t> fromBackup = prefs_generation::Check(bak.data, &why);
        ASSERT_TRUE(fromBackup.has_value()) << "round " << round << ": backup " << why;
        DurableFile::ReadResult before = DurableFile::Read(file);
        ASSERT_TRUE(before.ok) << before.error;
        if (before.data != garbage) {
            std::string error;
            ASSERT_TRUE(DurableFile::Replace(dir, PreferenceStore::kFileName, garbage, "", &error)) << error;
        }

        Writer w(dir);
        ASSERT_TRUE(w.started());
        std::this_thread::sleep_for(microseconds(delay(gen)));
        ASSERT_TRUE(w.Kill());
        const std::optional<int32_t> last = w.LastReport();

        DurableFile::ReadResult r = DurableFile::Read(file);
        ASSERT_TRUE(r.exists) << "prefs.txt vanished in round " << round;
        ASSERT_TRUE(r.ok) << r.error;
        if (r.data == garbage) {
            ASSERT_FALSE(last.has_value()) << "a save was reported but the damaged file is still there";
            ++killedBeforeRepair;
            continue;
        }
        const std::optional<int32_t> n = prefs_generation::Check(r.data, &why);
        ASSERT_TRUE(n.has_value()) << "round " << round << ": " << why;
        ASSERT_GE(*n, *fromBackup) << "older than the backup in round " << round;
        if (last) {
            ASSERT_GE(*n, *last) << "a reported save was lost in round " << round;
        }
        ++repairsSeen;
    }
    // The kills fell both before and after the repair.
    EXPECT_GT(repairsSeen, 0);
    EXPECT_GT(killedBeforeRepair, 0);
}

}  // namespace
}  // namespace kv
