// The real executable plays a level that sends every enemy type against the built-in player:
// every enemy class, template, picture and sound the battle reaches must be there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class EveryEnemy : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korvane-every-enemy-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Exit status; stdout and stderr kept apart.
    int Run(const std::string& args) {
        const fs::path err = dir_ / "stderr.txt";
        const std::string cmd = std::string(KORVANE_BINARY) + " " + args + " 2>" + err.string();
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out_.append(buf, n);
        const int status = pclose(p);
        std::ifstream in(err, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        err_ = ss.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    std::string out_;
    std::string err_;
};

TEST_F(EveryEnemy, ALevelOfEveryEnemyTypeEndsWithAResultAndNothingMissing) {
    const std::string catalogue = std::string(KORVANE_TEST_DATA) + "/every_enemy";
    ASSERT_TRUE(fs::exists(catalogue + "/Data/Levels/LevelData.xml"));
    const int code = Run("--headless --clock \"2026-03-01 10:00:00\" --data-dir " + (dir_ / "data").string() +
                         " --resources " + catalogue + " --level 1 --autoplay");
    EXPECT_EQ(code, 0) << out_ << err_;
    EXPECT_TRUE(std::regex_search(out_, std::regex("(^|\n)level 1 normal: (victory|defeat) ")))
        << out_ << err_;
    // No developer warning at all: a missing class, template, child, picture or sound warns.
    std::istringstream lines(err_);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("warning"), std::string::npos) << line;
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
}

}  // namespace
