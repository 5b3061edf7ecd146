/*
 * Feeds argument lists straight to ParseCommandLine, with no game started, and looks at the
 * ParseResult it returns. One accepted list is checked option by option, and a table of bad lists
 * must each give an error that fits on one line. The last test ties the usage text to the flag
 * names.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace korvane {
namespace {

ParseResult Parse(std::vector<std::string> a) { return ParseCommandLine(a); }

TEST(CommandLine, ParsesEveryFlag) {
    // The two --resources show both spellings, a separate value and one after "=", and must add up
    // in order to {"a", "b"}. --hard passes here because --level 7 is present; alone it is refused
    // below. The script and the recording need different file names for the same reason.
    auto r = Parse({"--headless", "--data-dir", "/tmp/d", "--resources", "a", "--resources=b", "--seed", "42",
                    "--scene", "Play", "--level", "7", "--hard", "--frames", "60", "--clock",
                    "2026-01-02 03:04:05", "--screenshot", "x.png", "--window", "1920x1080", "--dev-keys",
                    "--check-content", "--fullscreen", "--input-script", "s.txt", "--record", "r.txt"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resources, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "Play");
    EXPECT_EQ(o.level, 7);
    EXPECT_TRUE(o.hard);
    EXPECT_EQ(o.frames, 60);
    // Only the presence of a clock is checked, not the epoch it became.
    ASSERT_TRUE(o.clockEpoch.has_value());
    EXPECT_EQ(o.screenshot, "x.png");
    EXPECT_EQ(o.windowWidth, 1920);
    EXPECT_EQ(o.windowHeight, 1080);
    EXPECT_TRUE(o.devKeys && o.checkContent && o.fullscreen);
    EXPECT_EQ(o.inputScript, "s.txt");
    EXPECT_EQ(o.record, "r.txt");
}

TEST(CommandLine, RejectsBadInput) {
    // Some cases are well formed and fail on meaning: 30 February is no calendar day, --headless
    // takes no value, and --autoplay cannot share a run with --input-script.
    const std::vector<std::vector<std::string>> cases = {
        {"--nope"},
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--seed", "-1"},
        {"--level", "0"},
        {"--clock", "2026-02-30 10:00:00"},
        {"--clock", "yesterday"},
        {"--window", "800"},
        {"--window", "10x10"},
        {"--screenshot", "shot.jpg"},
        {"--headless=yes"},
        {"--hard"},
        {"--campaign"},
        {"--level", "1", "--autoplay", "--input-script", "s.txt"},
        {"--input-script", "s.txt", "--record", "s.txt"},
        {"--input-script", ""},
        {"positional"},
    };
    for (auto& c : cases) {
        auto r = Parse(c);
        EXPECT_FALSE(r.ok()) << c[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one-line message for " << c[0];
    }
}

TEST(CommandLine, UsageNamesEveryFlag) {
    std::string u = UsageText();
    // This list is kept by hand, so a new flag is covered only once its name is added here.
    for (const char* f : {"--help", "--headless", "--data-dir", "--resources", "--seed", "--scene", "--level",
                          "--hard", "--autoplay", "--campaign", "--frames", "--clock", "--screenshot",
                          "--input-script", "--record", "--window", "--fullscreen", "--dev-keys",
                          "--check-content"})
        EXPECT_NE(u.find(f), std::string::npos) << f;
}

}  // namespace
}  // namespace korvane
