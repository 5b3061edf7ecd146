#pragma once
// Runs the real korvane executable as a player's machine would, in a temporary folder of its
// own per test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace korvane_test {

namespace fs = std::filesystem;

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline ProcessResult RunProcess(const std::string& args) {
    ProcessResult r;
    FILE* p = popen((std::string(KORVANE_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The result line of a battle played by the built-in player, or "" when the output has none.
inline std::string BattleResultLine(const std::string& output) {
    static const std::regex line(
        R"(level \d+ (normal|hard): (victory|defeat) stars=\d units_lost=\d+ enemies_killed=\d+ game_time=\d+\.\d)");
    std::smatch m;
    return std::regex_search(output, m, line) ? m.str() : std::string();
}

class KorvaneProcessTest : public ::testing::Test {
protected:
    static constexpr const char* kClock = "2026-03-01 10:00:00";

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("korvane-" + std::string(info->test_suite_name()) + "-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A headless run on the test clock with its own data folder (`data` under the test folder).
    ProcessResult Korvane(const std::string& extra, const std::string& data = "data") {
        return RunProcess("--headless --clock \"" + std::string(kClock) + "\" --data-dir " + (dir_ / data).string() +
                          " " + extra);
    }
    // Writes a script into the test folder; returns its path.
    std::string Script(const std::string& name, const std::string& text) {
        WriteText(dir_ / name, text);
        return (dir_ / name).string();
    }
    std::string Prefs(const std::string& data = "data") const { return ReadText(dir_ / data / "prefs.txt"); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

// Screenshots a script writes go to the working folder: the test's own for the run.
class WorkingFolder {
  public:
    explicit WorkingFolder(const fs::path& dir) : before_(fs::current_path()) { fs::current_path(dir); }
    ~WorkingFolder() { fs::current_path(before_); }

  private:
    fs::path before_;
};

}  // namespace korvane_test
