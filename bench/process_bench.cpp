// The game as a whole process, timed from outside (fork to event), as a player meets it:
//  - start-up: from process start to the first drawn frame of "FirstMenu", headless, with the
//    generated pictures and sounds. The frame is drawn into a screenshot, and the game creates
//    the screenshot file right after drawing it (the PNG is encoded into it afterwards); the
//    time is taken when that file appears (inotify). `whole_process_ms` is start to exit.
//  - one campaign level played by the built-in player, headless: game time over wall time, the
//    game's start-up included. Level 28, the middle of the campaign, stands for a typical one,
//    played on the store the built-in player's campaign had when it got there
//    (bench/data/campaign-before-level-28.txt): on a fresh store its units are too weak for
//    level 28 and lose it within a minute, which times the start-up more than the battle.
//    The saved progress goes to a folder in memory (/dev/shm) or, with the second argument 1,
//    to the build folder on disk: the game makes every save durable (fsync), and a battle saves
//    at every kill, so on disk the figure also measures the disk.
// The game binary is the one built beside this program; KORVANE_BIN overrides it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string GameBinary() {
    const char* env = std::getenv("KORVANE_BIN");
    return env && *env ? env : KORVANE_BINARY;
}

struct Run {
    bool started = false;
    int status = -1;               // exit code, or -1
    double wallSeconds = 0;        // start to exit
    double eventSeconds = -1;      // start to the watched file's creation, or -1
    double peakMiB = 0;
    std::string out;               // standard output
};

// Runs the game with `args`; when `watchDir` is given, notes when `watchName` is created in it.
Run Spawn(const std::vector<std::string>& args, const fs::path& watchDir = {}, const std::string& watchName = {}) {
    Run r;
    int watch = -1;
    if (!watchDir.empty()) {
        watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch < 0 || inotify_add_watch(watch, watchDir.c_str(), IN_CREATE) < 0) return r;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return r;
    std::vector<std::string> argv = {GameBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, 2);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return r;
    }
    r.started = true;
    // Read the output and the file events until the game closes its output (at exit).
    bool outOpen = true;
    char buffer[4096];
    while (outOpen) {
        pollfd fds[2] = {{pipeFds[0], POLLIN, 0}, {watch, POLLIN, 0}};
        if (poll(fds, watch >= 0 ? 2 : 1, -1) < 0) break;
        if (watch >= 0 && (fds[1].revents & POLLIN)) {
            alignas(inotify_event) char events[4096];
            const ssize_t n = read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                if (r.eventSeconds < 0 && e->len && watchName == e->name)
                    r.eventSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0)
                outOpen = false;
            else
                r.out.append(buffer, static_cast<size_t>(n));
        }
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    close(pipeFds[0]);
    if (watch >= 0) close(watch);
    return r;
}

// A fresh folder for one run.
fs::path Scratch(const fs::path& base, const std::string& name) {
    fs::path p = base / ("korvane-process-bench-" + std::to_string(::getpid())) / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const fs::path dir = Scratch(fs::temp_directory_path(), "startup");
    double whole = 0, peak = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const Run r = Spawn({"--headless", "--scene", "FirstMenu", "--frames", "1", "--screenshot",
                             (dir / "first.png").string(), "--data-dir", (dir / "data").string()},
                            dir, "first.png");
        if (!r.started || r.status != 0 || r.eventSeconds < 0) {
            state.SkipWithError(("the game did not draw \"FirstMenu\" (" + GameBinary() + ", exit " +
                                 std::to_string(r.status) + ")").c_str());
            break;
        }
        state.SetIterationTime(r.eventSeconds);
        whole += r.wallSeconds;
        peak = std::max(peak, r.peakMiB);
    }
    state.counters["whole_process_ms"] = benchmark::Counter(whole * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mib"] = peak;
    fs::remove_all(dir.parent_path());
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Repetitions(7);

std::optional<double> GameTime(const std::string& out) {
    const size_t at = out.find("game_time=");
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(out.c_str() + at + 10, nullptr);
}

void BM_LevelSimulated(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool onDisk = state.range(1) != 0;
    std::error_code ec;
    const fs::path here = fs::read_symlink("/proc/self/exe", ec).parent_path();  // the build folder
    const fs::path base = !onDisk && fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                          : here.empty()                          ? fs::temp_directory_path()
                                                                  : here;
    const fs::path dir = Scratch(base, "level");
    double game = 0, wall = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!fs::copy_file(KORVANE_BENCH_STORE, dir / "prefs.txt", ec)) {
            state.SkipWithError(("cannot copy the store " + std::string(KORVANE_BENCH_STORE) + ": " + ec.message()).c_str());
            break;
        }
        const Run r = Spawn({"--headless", "--level", std::to_string(level), "--autoplay", "--seed", "1",
                             "--data-dir", dir.string()});
        const std::optional<double> t = GameTime(r.out);
        if (!r.started || r.status != 0 || !t) {
            state.SkipWithError(("level " + std::to_string(level) + " did not play to its end (exit " +
                                 std::to_string(r.status) + "): " + r.out).c_str());
            break;
        }
        state.SetIterationTime(r.wallSeconds);
        game += *t;
        wall += r.wallSeconds;
    }
    state.counters["game_seconds"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
    state.counters["times_real_time"] = wall > 0 ? game / wall : 0;
    state.SetLabel(onDisk ? "saves on disk" : "saves in memory");
    fs::remove_all(dir.parent_path());
}
BENCHMARK(BM_LevelSimulated)
    ->ArgNames({"level", "on_disk"})
    ->Args({28, 0})
    ->Args({28, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
