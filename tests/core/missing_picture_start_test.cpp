// A picture that content names but no root holds never stops the game: it starts, warns and
// draws without it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/resources/resources.hpp"

namespace {

namespace fs = std::filesystem;

TEST(MissingPictureStart, TheTitleStartsWithAPictureGone) {
    // The process id in the name keeps two runs at the same time from sharing one directory.
    const fs::path base = fs::temp_directory_path() / ("kv_missing_picture_" + std::to_string(::getpid()));
    fs::create_directories(base / "root" / "Scenes");
    fs::create_directories(base / "data");

    const kv::Resources shipped(kv::Resources::DefaultRoots());
    auto scene = shipped.Find("Scenes/FirstMenu", {".xml"});
    ASSERT_TRUE(scene.has_value());
    std::stringstream text;
    text << std::ifstream(scene->fullPath).rdbuf();
    std::string s = text.str();
    const std::string from = "sprite=\"Textures/UI/Common/Button_Green\"";
    const size_t at = s.find(from);
    // If the scene no longer uses this picture, the test stops here; going on would make replace
    // throw on npos.
    ASSERT_NE(at, std::string::npos);
    s.replace(at, from.size(), "sprite=\"Textures/UI/Common/NoSuchPicture\"");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game reads it.
    std::ofstream((base / "root" / "Scenes" / "FirstMenu.xml").string()) << s;

    // popen with "r" captures standard output alone, so 2>&1 is what brings warnings written to
    // standard error into the searched text.
    const std::string cmd = std::string(KORVANE_BINARY) + " --headless --frames 5 --data-dir " +
                            (base / "data").string() + " --resources " + (base / "root").string() +
                            " --screenshot " + (base / "shot.png").string() + " 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    // Reading runs to end of file first; closing the pipe earlier could break the game's writes
    // and change its exit status.
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("NoSuchPicture"), std::string::npos) << "the miss is a warning: " << output;
    EXPECT_TRUE(fs::exists(base / "shot.png"));
    // With an error code, a failed clean-up does not throw.
    std::error_code ec;
    fs::remove_all(base, ec);
}

}  // namespace
