// The campaign of the built-in player (--autoplay --campaign), run as a player's machine would on
// small catalogues of tests/data: its command line, its per-battle and summary lines, replays of
// a lost level, the wait for energy, and hard mode on the store the normal campaign left.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/korvane_process.hpp"

namespace {

using korvane_test::KorvaneProcessTest;
using korvane_test::ProcessResult;

TEST(CampaignCommandLine, AcceptsTheCampaignOnlyHeadlessWithAutoplay) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" when accepted
    };
    const Case cases[] = {
        {{"--headless", "--autoplay", "--campaign"}, ""},
        {{"--headless", "--autoplay", "--campaign", "--hard"}, ""},
        {{"--headless", "--autoplay", "--campaign", "--seed", "3", "--clock", "2026-03-01 10:00:00"}, ""},
        {{"--headless", "--campaign"}, "--campaign needs --autoplay"},
        {{"--autoplay", "--campaign"}, "--campaign runs with --headless"},
        {{"--headless", "--autoplay", "--campaign", "--level", "2"}, "--level and --campaign exclude each other"},
        {{"--headless", "--autoplay", "--campaign", "--scene", "Play"}, "drop --scene"},
        {{"--headless", "--autoplay", "--campaign", "--frames", "100"}, "drop --frames"},
        {{"--headless", "--autoplay", "--campaign", "--record", "r.txt"}, "records no session"},
        {{"--headless", "--autoplay", "--campaign", "--screenshot", "x.png"}, "draws no screenshot"},
        {{"--headless", "--hard"}, "--hard needs --level N or --campaign"},
    };
    for (const Case& c : cases) {
        const korvane::ParseResult r = korvane::ParseCommandLine(c.args);
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        if (!*c.error) {
            EXPECT_TRUE(r.ok()) << joined << ": " << r.error;
            EXPECT_TRUE(r.options.campaign && r.options.autoplay) << joined;
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << joined << ": " << r.error;
        }
    }
}

struct Battle {
    int level = 0;
    std::string mode;
    bool victory = false;
    int stars = 0;
    double gameTime = 0;
    int unitsLost = 0;
};

std::vector<Battle> Battles(const std::string& output) {
    static const std::regex line(
        R"(level (\d+) (normal|hard): (victory|defeat) stars=(\d) units_lost=(\d+) enemies_killed=\d+ game_time=(\d+\.\d))");
    std::vector<Battle> out;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back({std::stoi((*it)[1]), (*it)[2], (*it)[3] == "victory", std::stoi((*it)[4]), std::stod((*it)[6]),
                       std::stoi((*it)[5])});
    return out;
}

struct Summary {
    bool found = false;
    std::string mode;
    int won = 0, total = 0, stars = 0, maxStars = 0, replays = 0;
    double gameTime = 0;
};

// The measure line after each result line, in battle order: how far the closest enemy came and
// the share of the fielded units' health lost.
struct Measure {
    double deepest = 0, wear = 0;
};

std::vector<Measure> Measures(const std::string& output) {
    static const std::regex line(
        R"(level \d+ (?:normal|hard): (?:victory|defeat) [^\n]*\nlevel \d+ (?:normal|hard): deepest=(\d\.\d{3}) wear=(\d\.\d{3})\n)");
    std::vector<Measure> out;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    return out;
}

Summary SummaryOf(const std::string& output) {
    static const std::regex line(
        R"(campaign (normal|hard): won=(\d+)/(\d+) stars=(\d+)/(\d+) replays=(\d+) game_time=(\d+\.\d))");
    std::smatch m;
    Summary s;
    if (!std::regex_search(output, m, line)) return s;
    s = {true, m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6]), std::stod(m[7])};
    return s;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// An int entry of the store, or -1.
int StoredInt(const std::string& prefs, const std::string& key) {
    std::smatch m;
    return std::regex_search(prefs, m, std::regex("\ni " + key + " (-?\\d+)\n")) ? std::stoi(m[1]) : -1;
}

class Campaign : public KorvaneProcessTest {
  protected:
    ProcessResult Run(const char* catalogue, const std::string& extra = "") {
        return Korvane("--autoplay --campaign --resources " + std::string(KORVANE_TEST_DATA) + "/" + catalogue + " " +
                       extra);
    }
};

TEST_F(Campaign, ALostLevelIsReplayedTwiceAndThenEndsTheRun) {
    const ProcessResult r = Run("campaign_lost");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<Battle> battles = Battles(r.output);
    ASSERT_EQ(battles.size(), 5u) << r.output;
    // Levels in order, each won level played once, the lost one three times in all.
    const int levels[] = {1, 2, 3, 3, 3};
    int stars = 0;
    double gameTime = 0;
    for (size_t i = 0; i < battles.size(); ++i) {
        EXPECT_EQ(battles[i].level, levels[i]) << r.output;
        EXPECT_EQ(battles[i].mode, "normal");
        EXPECT_EQ(battles[i].victory, levels[i] < 3) << r.output;
        stars += battles[i].stars;
        gameTime += battles[i].gameTime;
    }
    const Summary s = SummaryOf(r.output);
    ASSERT_TRUE(s.found) << r.output;
    EXPECT_EQ(s.mode, "normal");
    EXPECT_EQ(s.won, 2);
    EXPECT_EQ(s.total, 3);
    EXPECT_EQ(s.stars, stars);
    EXPECT_EQ(s.maxStars, 9);
    EXPECT_EQ(s.replays, 2);
    EXPECT_NEAR(s.gameTime, gameTime, 0.05 * static_cast<double>(battles.size()));
    // A defeat is an escape: its closest enemy went all the way; a won battle stopped them short.
    // A lost unit lost all its health; survivors only part of theirs.
    const std::vector<Measure> measures = Measures(r.output);
    ASSERT_EQ(measures.size(), battles.size()) << r.output;
    for (size_t i = 0; i < battles.size(); ++i) {
        if (battles[i].victory) {
            EXPECT_GT(measures[i].deepest, 0.0) << r.output;
            EXPECT_LT(measures[i].deepest, 1.0) << r.output;
        } else {
            EXPECT_EQ(measures[i].deepest, 1.0) << r.output;
        }
        EXPECT_GE(measures[i].wear, 0.0) << r.output;
        EXPECT_LE(measures[i].wear, 1.0) << r.output;
        if (battles[i].unitsLost > 0) {
            EXPECT_GT(measures[i].wear, 0.0) << r.output;
        }
    }
    EXPECT_NE(r.output.find("campaign normal: level 3 was not won in 3 tries"), std::string::npos) << r.output;
    // The summary is the last line of the standard output.
    EXPECT_GT(r.output.rfind("campaign normal: won="), r.output.rfind("level 3 normal: defeat")) << r.output;

    // Whatever the policy bought it could pay for, and only defeats followed: the stars left are
    // what the spending left.
    static const std::regex spent(R"(before level 3: spent stars=(\d+) of (\d+))");
    std::smatch m;
    const std::string prefs = Prefs();
    if (std::regex_search(r.output, m, spent)) {
        EXPECT_LE(std::stoi(m[1]), std::stoi(m[2]));
        EXPECT_EQ(StoredInt(prefs, "Star"), std::stoi(m[2]) - std::stoi(m[1])) << prefs;
    }
    EXPECT_EQ(StoredInt(prefs, "LastLevel"), 2) << prefs;
}

TEST_F(Campaign, WithoutEnergyThePlayerComesBackLaterAndTheWaitIsCounted) {
    // One energy left, saved at the moment the test clock starts: nothing is credited at start.
    korvane_test::WriteText(dir() / "data" / "prefs.txt",
                            "# Korvane preferences\ni Energy 1\ni lastTimeRemainingEnergy 600\n"
                            "s lastTimeInGame 2026-03-01 10:00:00\n");
    const ProcessResult r = Run("campaign_won");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<Battle> battles = Battles(r.output);
    ASSERT_EQ(battles.size(), 2u) << r.output;
    EXPECT_TRUE(battles[0].victory && battles[1].victory) << r.output;
    const int waits = Count(r.output, "no energy, came back 10 min later");
    EXPECT_GE(waits, 1) << r.output;
    EXPECT_NE(r.output.find("campaign normal: waited for energy " + std::to_string(waits) + " times, " +
                            std::to_string(10 * waits) + " min in all"),
              std::string::npos)
        << r.output;
    // The clock moved on while the player was away: the last save is at least that much later.
    std::smatch m;
    const std::string prefs = Prefs();
    ASSERT_TRUE(std::regex_search(prefs, m, std::regex(R"(s lastTimeInGame 2026-03-01 (\d\d):(\d\d))"))) << prefs;
    EXPECT_GE(std::stoi(m[1]) * 60 + std::stoi(m[2]), 10 * 60 + 10 * waits) << prefs;
    const Summary s = SummaryOf(r.output);
    EXPECT_EQ(s.won, 2);
    EXPECT_EQ(s.replays, 0);
}

// A new player meets the first-battle lesson (waves wait for the first unit) and the level-2
// skill lesson (waves wait for the first cast); the built-in player does what each asks.
TEST_F(Campaign, TheLessonsOfANewPlayerArePlayedThrough) {
    const ProcessResult r = Run("campaign_won");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<Battle> battles = Battles(r.output);
    ASSERT_EQ(battles.size(), 2u) << r.output;
    EXPECT_TRUE(battles[0].victory && battles[1].victory) << r.output;
    const std::string prefs = Prefs();
    EXPECT_EQ(StoredInt(prefs, "isTutorialDone_0"), 1) << prefs;
    EXPECT_EQ(StoredInt(prefs, "isTutorialDone_9"), 1) << prefs;
}

TEST_F(Campaign, HardModeOpensOnceEveryNormalLevelIsWonAndPlaysOnTheSameStore) {
    const ProcessResult locked = Run("campaign_won", "--hard");
    EXPECT_EQ(locked.exitCode, 2) << locked.output;
    EXPECT_NE(locked.output.find("hard mode opens once every normal level is won"), std::string::npos)
        << locked.output;
    EXPECT_TRUE(Battles(locked.output).empty()) << locked.output;

    const ProcessResult normal = Run("campaign_won");
    ASSERT_EQ(normal.exitCode, 0) << normal.output;
    EXPECT_EQ(SummaryOf(normal.output).won, 2) << normal.output;

    const ProcessResult hard = Run("campaign_won", "--hard");
    ASSERT_EQ(hard.exitCode, 0) << hard.output;
    const std::vector<Battle> battles = Battles(hard.output);
    ASSERT_FALSE(battles.empty()) << hard.output;
    for (const Battle& b : battles) EXPECT_EQ(b.mode, "hard") << hard.output;
    const Summary s = SummaryOf(hard.output);
    ASSERT_TRUE(s.found) << hard.output;
    EXPECT_EQ(s.mode, "hard");
    EXPECT_EQ(s.total, 2);
    const std::string prefs = Prefs();
    EXPECT_EQ(StoredInt(prefs, "LastLevel"), 2) << prefs;
    EXPECT_EQ(StoredInt(prefs, "LastLevelHard"), s.won) << prefs;
}

}  // namespace
