#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/prefs/preference_store.hpp"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 12;

std::string TextFor(int32_t n) {
    return "set " + std::to_string(n) + "\nwith \\ and a newline";
}
float FloatFor(int32_t n) {
    return static_cast<float>(n) * 0.1f;
}

// One value set, entirely determined by the counter n.
void WriteSet(PreferenceStore& s, int32_t n) {
    s.SetInt("Counter", n);
    for (int k = 0; k < kKeys; ++k) s.SetInt("K" + std::to_string(k), n * 1000 + k);
    s.SetFloat("F", FloatFor(n));
    s.SetString("Text", TextFor(n));
}

// The counter of the set the file holds, or -1 with a failure when the file is not one whole set.
int32_t CheckWholeSet(const std::string& text) {
    const PrefsFormat::Parsed p = PrefsFormat::Parse(text);
    EXPECT_TRUE(p.problems.empty()) << "damaged line " << p.problems[0].line;
    EXPECT_EQ(p.entries.size(), static_cast<size_t>(kKeys + 3));
    auto it = p.entries.find("Counter");
    if (it == p.entries.end() || !std::holds_alternative<int32_t>(it->second)) {
        ADD_FAILURE() << "no counter in:\n" << text;
        return -1;
    }
    const int32_t n = std::get<int32_t>(it->second);
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(p.entries.at("K" + std::to_string(k)), PrefValue(n * 1000 + k));
    EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(p.entries.at("F"))),
              std::bit_cast<uint32_t>(FloatFor(n)));
    EXPECT_EQ(p.entries.at("Text"), PrefValue(TextFor(n)));
    return n;
}

// A child saves new sets in a loop, continuing from what it loaded, and is killed at a random
// moment; every time prefs.txt must be one whole set, never older than the last one seen.
TEST(PrefsKill, FileIsAlwaysOneWholeSetAfterSigkill) {
    std::string tmpl = (fs::temp_directory_path() / "korvane-prefs-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::string dir = tmpl;
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};
    const std::string file = DurableFile::Join(dir, PreferenceStore::kFileName);

    // Kill moments span a few writes of this machine's disk.
    Clock::duration writeTime;
    {
        PreferenceStore probe(DurableFile::Join(dir, "probe"));
        const auto t0 = Clock::now();
        for (int i = 1; i <= 4; ++i) {
            WriteSet(probe, i);
            ASSERT_TRUE(probe.Flush());
        }
        writeTime = (Clock::now() - t0) / 4;
        fs::remove_all(DurableFile::Join(dir, "probe"));
    }
    const auto maxDelayUs = std::clamp<int64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(writeTime).count() * 4, 500, 30000);

    std::mt19937 gen(20240501);
    std::uniform_int_distribution<int64_t> delayUs(0, maxDelayUs);
    int32_t last = 0;
    bool seenFile = false;
    const auto start = Clock::now();
    for (int round = 0; round < 100 && Clock::now() - start < std::chrono::seconds(8); ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
            ::close(ready[0]);
            Log::SetQuiet(true);
            PreferenceStore s(dir);
            int32_t n = s.GetInt("Counter", 0);
            if (::write(ready[1], "r", 1) != 1) ::_exit(2);
            for (;;) {
                WriteSet(s, ++n);
                s.Flush();
            }
        }
        ::close(ready[1]);
        char c = 0;
        const bool started = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(gen)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(started) << "child failed to start";
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own, status " << status;

        DurableFile::ReadResult r = DurableFile::Read(file);
        if (!r.exists) {
            ASSERT_FALSE(seenFile) << "prefs.txt vanished in round " << round;
            continue;
        }
        seenFile = true;
        ASSERT_TRUE(r.ok) << r.error;
        const int32_t n = CheckWholeSet(r.data);
        ASSERT_GE(n, last) << "a completed save was lost in round " << round;
        last = n;
        if (HasFailure()) break;
    }
    // The kills must have landed among saves, not all before the first one.
    EXPECT_GT(last, 0);
}

}  // namespace
}  // namespace kv
