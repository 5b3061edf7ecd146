// The real executable draws its final frame offscreen with --screenshot, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "app/korvane_process.hpp"
#include "engine/resources/png_file.hpp"

namespace {

namespace fs = std::filesystem;

using Outcome = korvane_test::ProcessResult;

Outcome Korvane(const std::string& args) { return korvane_test::RunProcess(args); }

// Each test works in its own temp folder, named from the process id and the test's name, so runs
// side by side cannot overwrite each other's pictures. The game's data folder lies inside it and
// goes with it at teardown.
class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korvane-shot-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder of the same name once process ids
        // repeat; an old out.png there could pass for a new one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The output path comes last, and `more` replaces the default scene and frame count as a
    // whole: passing "--frames 1" also drops "--scene Showcase".
    std::string Args(const std::string& shot, const std::string& more = "--scene Showcase --frames 60") const {
        return "--headless --data-dir " + (dir_ / "data").string() + " " + more + " --screenshot " + shot;
    }
    fs::path dir_;
};

TEST_F(Screenshot, ShowcaseWritesAFullFrameWithRealContent) {
    const fs::path out = dir_ / "out.png";
    const Outcome r = Korvane(Args(out.string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string error;
    auto png = kv::LoadPng(out.string(), &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width(), 1280);
    EXPECT_EQ(png->height(), 720);
    // Pictures (or their placeholders), text and fills: many colours, every pixel opaque.
    std::set<uint32_t> colours;
    bool opaque = true;
    // Every third row and column is enough: 240 rows by 427 columns, about 102,000 samples instead
    // of 921,600.
    for (int y = 0; y < 720; y += 3)
        for (int x = 0; x < 1280; x += 3) {
            const auto p = png->Pixel(x, y);
            // Red, green and blue pack into one 24-bit key, so 255, 128, 0 becomes 0xFF8000. Alpha
            // stays out of the key and is checked on its own.
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            opaque = opaque && p[3] == 255;
        }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_TRUE(opaque);

    // The same run draws the same picture.
    const fs::path again = dir_ / "again.png";
    ASSERT_EQ(Korvane(Args(again.string())).exitCode, 0);
    auto second = kv::LoadPng(again.string());
    ASSERT_TRUE(second);
    // Decoded pixels are compared, not file bytes, so only a difference in the drawing fails here.
    EXPECT_EQ(png->pixels(), second->pixels());
}

TEST_F(Screenshot, AnUnwritablePathFailsWithAMessage) {
    // The test never creates these parent folders, so the file cannot be opened for writing.
    const Outcome r = Korvane(Args((dir_ / "no" / "such" / "folder" / "out.png").string(), "--frames 1"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("screenshot"), std::string::npos) << r.output;
}

}  // namespace
