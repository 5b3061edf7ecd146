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
        std::string tmpl = (fs::temp_directory_path() / "korvane-store-kill-XXXXXX").string();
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

TEST(StoreKill, EveryKillLeavesOneWholeGenerationNoOlderThanTheLastDurableOne) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string dir = DurableFile::Join(tmp.path, "data");
    const std::string file = DurableFile::Join(dir, PreferenceStore::kFileName);

    // Kill moments cover the writer's start and load and a few saves on this machine's disk.
    Clock::duration startUp{}, perSave{};
    {
        const std::string probe = DurableFile::Join(tmp.path, "probe");
        const auto t0 = Clock::now();
        Writer w(probe);
        ASSERT_TRUE(w.started());
        ASSERT_TRUE(w.NextReport().has_value()) << "the writer does not save";
        const auto t1 = Clock::now();
        for (int i = 0; i < 8; ++i) ASSERT_TRUE(w.NextReport().has_value());
        startUp = t1 - t0;
        perSave = (Clock::now() - t1) / 8;
        ASSERT_TRUE(w.Kill());
        fs::remove_all(probe);
    }
    auto us = [](Clock::duration d) { return std::chrono::duration_cast<microseconds>(d).count(); };
    std::printf("writer start-up %lld us, one save %lld us\n", static_cast<long long>(us(startUp)),
                static_cast<long long>(us(perSave)));
    // Half the kills fall anywhere from the start (the load included), half among the saves of
    // a writer that has saved once: start-up takes most of a writer's short life.
    std::mt19937 gen(0x6b76);
    std::uniform_int_distribution<int64_t> fromStart(0, std::clamp<int64_t>(us(startUp) * 3 / 2, 500, 60000));
    std::uniform_int_distribution<int64_t> amongSaves(0, std::clamp<int64_t>(us(perSave) * 4, 200, 40000));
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

}  // namespace
}  // namespace kv
