// When the real game (KORVANE_BINARY) writes the store: at the end of a headless run, when the
// window is closed, when it goes to the background, and what a battle killed mid-way leaves.
// The windowed runs use SDL's dummy video driver, so they run on real time like a player's.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/korvane_process.hpp"
#include "engine/prefs/prefs_format.hpp"
#include "engine/time/wall_clock.hpp"

namespace korvane_test {
namespace {

using namespace std::chrono_literals;

// The game started in the background of the test, its output going to a file.
class RunningGame {
  public:
    RunningGame(const std::vector<std::string>& args, const fs::path& log) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv{const_cast<char*>(KORVANE_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(KORVANE_BINARY, argv.data());
        ::_exit(127);
    }
    ~RunningGame() {
        if (pid_ > 0) Signal(SIGKILL);
    }
    bool Running() const {
        if (pid_ <= 0) return false;
        return ::waitpid(pid_, nullptr, WNOHANG) == 0;
    }
    // Sends `sig` and waits for the end; the exit code, or -signal when a signal ended it.
    int Signal(int sig) {
        ::kill(pid_, sig);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
};

class SavePoints : public KorvaneProcessTest {
  protected:
    fs::path Data() const { return dir() / "data"; }
    std::vector<std::string> Args(std::vector<std::string> extra, const char* clock = kClock) const {
        std::vector<std::string> a{"--clock", clock, "--data-dir", Data().string()};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    kv::PrefMap Store() const { return kv::PrefsFormat::Parse(Prefs()).entries; }
    // Waits until the store on disk satisfies `ready` while the game runs.
    bool WaitForStore(RunningGame& game, const std::function<bool(const kv::PrefMap&)>& ready) {
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < until && game.Running()) {
            if (fs::exists(Data() / "prefs.txt") && ready(Store())) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    static std::string Text(const kv::PrefMap& m, const char* key) {
        auto it = m.find(key);
        return it != m.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : std::string();
    }
    static std::optional<int32_t> Int(const kv::PrefMap& m, const std::string& key) {
        auto it = m.find(key);
        if (it == m.end() || !std::holds_alternative<int32_t>(it->second)) return std::nullopt;
        return std::get<int32_t>(it->second);
    }
    std::string Log() const { return ReadText(dir() / "log.txt"); }
};

TEST_F(SavePoints, TheEndOfAHeadlessRunIsAQuitThatRecordsTheTimeOfLeaving) {
    const ProcessResult r = Korvane("--frames 600");  // ten seconds
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Text(Store(), "lastTimeInGame"), "2026-03-01 10:00:10");
    EXPECT_EQ(Int(Store(), "lastTimeRemainingEnergy"), 600);
}

TEST_F(SavePoints, ClosingTheWindowWritesTheStoreBeforeTheGameEnds) {
    RunningGame game(Args({"--frames", "1000000"}), dir() / "log.txt");
    // The first frames write the wallet; the time of leaving is written only at quit.
    ASSERT_TRUE(WaitForStore(game, [](const kv::PrefMap& m) { return m.count("Energy") > 0; })) << Log();
    ASSERT_FALSE(Store().count("lastTimeInGame"));
    std::this_thread::sleep_for(300ms);
    // The system's request to end the game arrives as a window close.
    EXPECT_EQ(game.Signal(SIGTERM), 0) << Log();
    const std::string left = Text(Store(), "lastTimeInGame");
    ASSERT_TRUE(kv::WallClock::Parse(left).has_value()) << Prefs();
    EXPECT_GE(*kv::WallClock::Parse(left), *kv::WallClock::Parse(kClock));
}

TEST_F(SavePoints, GoingToTheBackgroundWritesTheStoreAtOnce) {
    const std::string script = Script("away.txt", "wait 1\nbackground\nwait 6000\n");
    RunningGame game(Args({"--headless", "--input-script", script}), dir() / "log.txt");
    // A phone may kill a game in the background without a quit: the store must be on disk.
    ASSERT_TRUE(WaitForStore(game, [](const kv::PrefMap& m) { return m.count("lastTimeInGame") > 0; }))
        << "nothing written when the game went to the background\n"
        << Log();
    game.Signal(SIGKILL);
    const kv::PrefMap after = Store();
    EXPECT_EQ(Text(after, "lastTimeInGame"), "2026-03-01 10:00:01");
    EXPECT_EQ(Int(after, "Energy"), 15);
    EXPECT_TRUE(Int(after, "lastTimeRemainingEnergy").has_value());
}

TEST_F(SavePoints, ABattleKilledMidwayLosesOnlyThatBattle) {
    // A returning player: a store written by an earlier run, with some wealth.
    ASSERT_EQ(Korvane("--frames 60").exitCode, 0);
    {
        kv::PrefMap m = Store();
        m["Gem"] = int32_t{50};
        m["Star"] = int32_t{7};
        m["Energy"] = int32_t{10};
        WriteText(Data() / "prefs.txt", kv::PrefsFormat::Serialize(m));
    }
    const kv::PrefMap before = Store();

    RunningGame game(Args({"--level", "1", "--autoplay"}, "2026-03-01 10:00:05"), dir() / "log.txt");
    ASSERT_TRUE(WaitForStore(game, [](const kv::PrefMap& m) { return m.at("TimesPlay") == kv::PrefValue(1); }))
        << Log();
    std::this_thread::sleep_for(1500ms);  // well into the battle, far from its end
    ASSERT_EQ(game.Signal(SIGKILL), -SIGKILL) << "the battle ended before the kill\n" << Log();

    const std::string text = Prefs();
    const kv::PrefsFormat::Parsed after = kv::PrefsFormat::Parse(text);
    ASSERT_TRUE(after.problems.empty()) << text;
    // What the battle's start saves: one energy taken, one play counted.
    EXPECT_EQ(Int(after.entries, "Energy"), 9);
    EXPECT_EQ(Int(after.entries, "TimesPlay"), 1);
    // Everything else is as before the battle: an enemy type seen is saved when it appears, and
    // quest counters (kills, energy spent) are saved as the battle feeds them.
    const auto savedAsItHappens = [](const std::string& key) {
        return key.starts_with("EnemyUnlock_") || key.starts_with("CurrentProgressValueQuest_");
    };
    for (const auto& [key, value] : before) {
        if (key == "Energy" || key == "TimesPlay" || savedAsItHappens(key)) continue;
        auto it = after.entries.find(key);
        ASSERT_NE(it, after.entries.end()) << key << " was lost";
        EXPECT_EQ(it->second, value) << key << " changed";
    }
    for (const auto& [key, value] : after.entries)
        EXPECT_TRUE(before.count(key) || savedAsItHappens(key)) << key << " was added mid-battle";
}

}  // namespace
}  // namespace korvane_test
