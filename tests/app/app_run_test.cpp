// Runs the real korvane executable headless, as a player's machine would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/korvane_process.hpp"

namespace {

namespace fs = std::filesystem;

using RunResult = korvane_test::ProcessResult;

RunResult RunKorvane(const std::string& args) { return korvane_test::RunProcess(args); }

// A file that cannot be opened reads as an empty string. Checks that a text is present then fail,
// but checks that a text is absent pass, so the latter prove nothing about the file's existence.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces any earlier content. The stream is a temporary that closes at the end of the statement,
// so the text is on disk before the program under test starts.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Gives each test a folder of its own under the system's temporary directory. The process id and
// the test name in the path keep tests that run side by side apart.
class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("korvane-app-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an interrupted run with the same process id would otherwise leak its
        // files into this test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The fixed clock keeps results independent of the day the tests run. The data folder is only
    // named here, not created, so a test that writes nothing into it starts without a store.
    std::string Headless(const std::string& extra = "") {
        return "--headless --frames 60 --clock \"2026-03-01 10:00:00\" --data-dir " + (dir_ / "data").string() +
               " " + extra;
    }
    fs::path dir_;
};

TEST_F(AppRun, SixtyFramesLeaveAStore) {
    RunResult r = RunKorvane(Headless());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.txt"));
}

TEST_F(AppRun, HandEditedValueSurvivesARun) {
    // Each line of the store is a type letter, a key and a value. The string value contains a
    // space, so this also shows that a value runs to the end of its line.
    WriteFile(dir_ / "data" / "prefs.txt", "i Gem 77\ns Name hand written\n");
    RunResult r = RunKorvane(Headless());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string after = ReadFile(dir_ / "data" / "prefs.txt");
    EXPECT_NE(after.find("i Gem 77\n"), std::string::npos) << after;
    EXPECT_NE(after.find("s Name hand written\n"), std::string::npos) << after;
}

TEST_F(AppRun, OneBadLineLosesOnlyThatLine) {
    WriteFile(dir_ / "data" / "prefs.txt", "i Gem 5\ni Star twelve\nf Exp 0.5\n");
    RunResult r = RunKorvane(Headless());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string after = ReadFile(dir_ / "data" / "prefs.txt");
    EXPECT_NE(after.find("i Gem 5\n"), std::string::npos) << after;
    EXPECT_NE(after.find("f Exp 0.5\n"), std::string::npos) << after;
    // The damaged line is gone; the title screen may write the default balance in its place.
    EXPECT_EQ(after.find("twelve"), std::string::npos) << after;
    // The line may be absent, but if it is there it must hold exactly 0. The nine characters
    // compared include the newline, so a longer number starting with 0 would not match.
    const size_t star = after.find("i Star ");
    if (star != std::string::npos) {
        EXPECT_EQ(after.compare(star, 9, "i Star 0\n"), 0) << after;
    }
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.txt.corrupt"));
    EXPECT_NE(r.output.find("prefs"), std::string::npos) << "the damage is reported";
}

TEST_F(AppRun, GarbageStoreIsMovedAside) {
    // The length is given because the text contains null bytes; built from the bare literal, the
    // string would end at the first of them and lose the last four bytes.
    WriteFile(dir_ / "data" / "prefs.txt", std::string("\x01\x02 garbage \xff\xfe\n\x00\x00zz", 18));
    RunResult r = RunKorvane(Headless());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.txt.corrupt"));
    std::string after = ReadFile(dir_ / "data" / "prefs.txt");
    EXPECT_EQ(after.find("garbage"), std::string::npos) << after;
}

TEST_F(AppRun, BadFlagExitsTwoWithUsage) {
    // One unknown flag and three known flags with unusable values. They share the exit code 2,
    // which the tests below keep apart from 1, the code for a run that started and failed.
    for (const char* args : {"--no-such-flag", "--frames many", "--clock tomorrow", "--window 0x0"}) {
        RunResult r = RunKorvane(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage: korvane"), std::string::npos) << args;
    }
}

// --- Levels from the command line ------------------------------------------------------------

// The result line of an autoplayed battle, or "" when the output has none.
std::string ResultLine(const std::string& output) {
    // Static, so the pattern is compiled once for all calls. Only the matched part is returned,
    // without any log text around it, which lets callers test the line from its first character.
    static const std::regex line(
        R"(level \d+ (normal|hard): (victory|defeat) stars=\d units_lost=\d+ enemies_killed=\d+ game_time=\d+\.\d)");
    std::smatch m;
    return std::regex_search(output, m, line) ? m.str() : std::string();
}

// A catalogue of `levels` one-wave levels: `enemies` enemies of `enemyID` spread over the lanes,
// the first after `firstTime` s and then one every `period` s.
std::string Catalogue(int levels, int lanes, int gold, const char* enemyID, int enemies, float firstTime,
                      float period) {
    std::string level = "<NumberOfLanes>" + std::to_string(lanes) +
                        "</NumberOfLanes><NumberOfPositionsCanBuildUnitInLane>3"
                        "</NumberOfPositionsCanBuildUnitInLane><NumberOfUnitsAllowedDead>1"
                        "</NumberOfUnitsAllowedDead><InitialGold>" +
                        std::to_string(gold) + "</InitialGold><Waves><Wave><Sequences>";
    // Each Time counts from the sequence before it, so EasyCatalogue's 2 s and then 6 s bring
    // enemies at 2, 8, 14, 20, 26 and 32 s. The remainder deals them out in turn: with two lanes
    // they go to 1, 2, 1, 2, 1, 2.
    for (int e = 0; e < enemies; ++e)
        level += "<Sequence><Time>" + std::to_string(e == 0 ? firstTime : period) + "</Time><Enemies><Enemy><EnemyID>" +
                 enemyID + "</EnemyID><Lane>" + std::to_string(e % lanes + 1) + "</Lane></Enemy></Enemies></Sequence>";
    level += "</Sequences></Wave></Waves>";
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelDataCollection>\n  <Levels>\n";
    // The levels differ in nothing but their index, which starts at 1 like the number given to
    // --level.
    for (int i = 1; i <= levels; ++i)
        text += "    <Level><LevelIndex>" + std::to_string(i) + "</LevelIndex>" + level + "</Level>\n";
    return text + "  </Levels>\n</LevelDataCollection>\n";
}

// Lost at once: no gold, a runner after half a second.
std::string RunnerCatalogue(int levels) { return Catalogue(levels, 1, 0, "02", 1, 0.5f, 0.0f); }
// Won with ease: gold for every position, a few walkers well apart.
std::string EasyCatalogue() { return Catalogue(1, 2, 1500, "01", 6, 2.0f, 6.0f); }

class AppAutoplay : public AppRun {
protected:
    // No --frames: an autoplayed battle runs until it is decided.
    std::string Battle(const std::string& extra, const std::string& dataDir = "data") {
        // A test that runs several battles passes different folder names, so that one battle's
        // saved progress and counters do not reach the next.
        return "--headless --clock \"2026-03-01 10:00:00\" --data-dir " + (dir_ / dataDir).string() + " " + extra;
    }
    std::string Prefs(const std::string& dataDir = "data") { return ReadFile(dir_ / dataDir / "prefs.txt"); }
};

// The mode reaches the battle: a victory is printed under it and recorded as its progress.
TEST_F(AppAutoplay, VictoryIsPrintedAndRecordedInItsMode) {
    WriteFile(dir_ / "res" / "Data" / "Levels" / "LevelData.xml", EasyCatalogue());
    struct Case {
        const char* flags;
        const char* line;
        const char* progress;
        const char* otherProgress;
    };
    // The space after LastLevel in the hard case matters: without it the search would also find
    // LastLevelHard, which that case is meant to write. The space after enemies_killed=6 likewise
    // rules out 60.
    for (const Case& c : {Case{"", "level 1 normal: victory stars=3 units_lost=0 enemies_killed=6 ", "i LastLevel 1\n",
                               "LastLevelHard"},
                          Case{" --hard", "level 1 hard: victory stars=3 units_lost=0 enemies_killed=6 ",
                               "i LastLevelHard 1\n", "LastLevel "}}) {
        // Each mode gets a fresh store. With a shared one, the second battle would find the first
        // one's progress, and TimesPlay would no longer be 1.
        const std::string data = std::string("data") + (c.flags[0] ? "-hard" : "-normal");
        RunResult r =
            RunKorvane(Battle(std::string("--level 1 --autoplay --resources ") + (dir_ / "res").string() + c.flags, data));
        ASSERT_EQ(r.exitCode, 0) << c.flags << "\n" << r.output;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test; the game time that ends the line is left open.
        EXPECT_EQ(ResultLine(r.output).rfind(c.line, 0), 0u) << r.output;
        const std::string prefs = Prefs(data);
        EXPECT_NE(prefs.find(c.progress), std::string::npos) << prefs;
        EXPECT_EQ(prefs.find(c.otherProgress), std::string::npos) << prefs;
        EXPECT_NE(prefs.find("i TimesPlay 1\n"), std::string::npos) << prefs;
        EXPECT_NE(prefs.find("i TimesLevelComplete 1\n"), std::string::npos) << prefs;
    }
}

// The shipped first level, as a new player meets it.
TEST_F(AppAutoplay, ShippedLevelOneIsWon) {
    // No --resources here, so the battle uses the program's own catalogue instead of one written
    // by the test.
    RunResult r = RunKorvane(Battle("--level 1 --autoplay"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ResultLine(r.output).rfind("level 1 normal: victory ", 0), 0u) << r.output;
    const std::string prefs = Prefs();
    EXPECT_NE(prefs.find("i LastLevel 1\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("i TimesPlay 1\n"), std::string::npos) << prefs;
}

TEST_F(AppAutoplay, EnergyEarnedWhileAwayIsCreditedBeforeTheBattleTakesOne) {
    // Twenty minutes away earn two energies; the saved countdown outlasts the battle.
    WriteFile(dir_ / "data" / "prefs.txt",
              "i Energy 5\ns lastTimeInGame 2026-03-01 09:40:00\ni lastTimeRemainingEnergy 590\n");
    RunResult r = RunKorvane(Battle("--level 1 --autoplay"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Without a result line the energy below would say nothing about a finished battle.
    ASSERT_FALSE(ResultLine(r.output).empty()) << r.output;
    // The sum is 5 saved plus 2 earned less 1 for the battle, which leaves 6.
    EXPECT_NE(Prefs().find("i Energy 6\n"), std::string::npos) << Prefs();
}

// Counters hand-edited to the top of their range: a battle counts on without wrapping them.
TEST_F(AppAutoplay, PlayCountersAtTheTopOfTheirRangeStayThere) {
    // 2147483647 is the largest 32-bit signed integer, so one more play or victory has no larger
    // value to go to.
    WriteFile(dir_ / "data" / "prefs.txt", "i TimesPlay 2147483647\ni TimesLevelComplete 2147483647\n");
    RunResult r = RunKorvane(Battle("--level 1 --autoplay"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ResultLine(r.output).rfind("level 1 normal: victory ", 0), 0u) << r.output;
    EXPECT_NE(Prefs().find("i TimesPlay 2147483647\n"), std::string::npos) << Prefs();
    EXPECT_NE(Prefs().find("i TimesLevelComplete 2147483647\n"), std::string::npos) << Prefs();
}

TEST_F(AppAutoplay, CustomCatalogueIsTheOnePlayed) {
    // With no gold nothing can be built, so the one runner decides the battle and units_lost stays
    // 0.
    WriteFile(dir_ / "res" / "Data" / "Levels" / "LevelData.xml", RunnerCatalogue(2));
    const std::string res = " --resources " + (dir_ / "res").string();
    RunResult r = RunKorvane(Battle("--level 2 --autoplay" + res));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ResultLine(r.output).rfind("level 2 normal: defeat stars=0 units_lost=0 ", 0), 0u) << r.output;
    // The bare prefix covers both LastLevel and LastLevelHard.
    EXPECT_EQ(Prefs().find("LastLevel"), std::string::npos) << "a defeat records no progress";

    // Level 3 is one past the end of this catalogue. The range in the message shows that the limit
    // comes from the custom file.
    RunResult beyond = RunKorvane(Battle("--level 3 --autoplay" + res, "data3"));
    EXPECT_EQ(beyond.exitCode, 2) << beyond.output;
    EXPECT_NE(beyond.output.find("levels 1 to 2"), std::string::npos) << beyond.output;
}

TEST_F(AppAutoplay, LevelOutsideTheCatalogueStopsBeforeAnythingIsPlayed) {
    // The check must hold with and without autoplay and in either mode. The three runs share one
    // data folder, which works only because none of them may create the store.
    for (const char* args : {"--level 999 --autoplay", "--level 999 --frames 10", "--level 999 --hard --autoplay"}) {
        RunResult r = RunKorvane(Battle(args));
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("--level 999: the level catalogue has levels 1 to "), std::string::npos)
            << args << "\n" << r.output;
        EXPECT_TRUE(ResultLine(r.output).empty()) << r.output;
        EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.txt")) << "the data folder is left alone";
    }
}

TEST_F(AppAutoplay, SameSeedGivesTheSameResultLine) {
    // Separate folders give both runs the same empty start; in a shared one the second would begin
    // with the first one's progress, and the seed would not be the only input.
    RunResult a = RunKorvane(Battle("--level 1 --autoplay --seed 5", "a"));
    RunResult b = RunKorvane(Battle("--level 1 --autoplay --seed 5", "b"));
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    // Two empty strings are equal too, so the comparison below needs at least one real result
    // line.
    ASSERT_FALSE(ResultLine(a.output).empty()) << a.output;
    EXPECT_EQ(ResultLine(a.output), ResultLine(b.output));
}

TEST_F(AppAutoplay, LevelWithoutAutoplayOpensTheBattleForAPlayer) {
    // Half a second: the battle has started, the first energy tick (after a second) has not come.
    RunResult r = RunKorvane(Battle("--level 1 --frames 30"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(ResultLine(r.output).empty()) << r.output;
    // The battle started: it counted the play and took one of the 15 energies of a first start.
    EXPECT_NE(Prefs().find("i TimesPlay 1\n"), std::string::npos) << Prefs();
    EXPECT_NE(Prefs().find("i Energy 14\n"), std::string::npos) << Prefs();
}

// A level whose only enemy never comes is never decided: the run gives up and says so.
TEST_F(AppAutoplay, UndecidedBattleIsReportedAsStuck) {
    // The enemy is due after 100000 s, far beyond both limits tried below, so neither run can end
    // in a victory or defeat.
    WriteFile(dir_ / "res" / "Data" / "Levels" / "LevelData.xml", Catalogue(1, 1, 0, "01", 1, 100000.0f, 0.0f));
    struct Case {
        const char* flags;
        const char* message;
    };
    // Without --frames the limit is counted in game time; with it, the frame count ends the run
    // first and the message names that limit instead.
    for (const Case& c : {Case{"", "level 1 normal: the battle was not decided after 1800 s of game time"},
                          Case{" --frames 300", "level 1 normal: the battle was not decided after 300 frames"}}) {
        RunResult r = RunKorvane(
            Battle(std::string("--level 1 --autoplay --resources ") + (dir_ / "res").string() + c.flags));
        EXPECT_EQ(r.exitCode, 1) << c.flags << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_TRUE(ResultLine(r.output).empty()) << r.output;
    }
}

// A battle stopped by --frames still leaves its picture, so a battle in full swing can be shown.
TEST_F(AppAutoplay, ABattleStoppedByFramesStillWritesItsScreenshot) {
    const std::filesystem::path png = dir_ / "battle.png";
    RunResult r = RunKorvane(Battle("--level 1 --autoplay --frames 120 --screenshot " + png.string()));
    // The battle is still undecided after 120 frames, hence exit code 1, yet the picture must have
    // been written by then.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(std::filesystem::exists(png)) << r.output;
    // A size above 1000 bytes rules out a file that was created but left empty or nearly so.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST_F(AppAutoplay, InconsistentBattleFlagsAreRefused) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The first two cases use valid flags that do not fit together; the third gives a number below
    // the first level. Each must be refused with its own message, not just the exit code.
    for (const Case& c : {Case{"--autoplay", "--autoplay needs --level N"},
                          Case{"--level 2 --scene Menu", "--level plays in the scene Play"},
                          Case{"--level 0 --autoplay", "--level: not a level number"}}) {
        RunResult r = RunKorvane(Battle(c.args));
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(AppRun, HelpExitsZero) {
    // Asked for by the user, the help counts as success, unlike the usage text that a bad flag
    // brings with exit code 2.
    RunResult r = RunKorvane("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--check-content"), std::string::npos);
}

TEST_F(AppRun, TruncatedSceneStopsTheStartWithFileAndLine) {
    // Both objects are left open, so the file ends in the middle of its tree. No --scene names it:
    // the start has to fail over a scene that was not asked for.
    WriteFile(dir_ / "res" / "Scenes" / "Broken.xml",
              "<scene>\n  <object name=\"A\">\n    <object name=\"B\">\n");
    RunResult r = RunKorvane(Headless("--resources " + (dir_ / "res").string()));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Broken.xml:"), std::string::npos) << r.output;
}

TEST_F(AppRun, CheckContentReportsAndExits) {
    // The shipped content is whole.
    RunResult shipped = RunKorvane("--headless --check-content --data-dir " + (dir_ / "data").string());
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("content: no faults\n"), std::string::npos) << shipped.output;
    WriteFile(dir_ / "res" / "Prefabs" / "Bad.xml", "<template><object name=\"X\"><component type=\"NoSuchType\"/>"
                                                    "</object></template>\n");
    RunResult bad = RunKorvane("--headless --check-content --data-dir " + (dir_ / "data").string() +
                               " --resources " + (dir_ / "res").string());
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("Bad.xml:1:"), std::string::npos) << bad.output;
}

TEST_F(AppRun, CheckContentNamesAMissingPictureThatAStartOnlyWarnsAbout) {
    WriteFile(dir_ / "res" / "Prefabs" / "Shine.xml",
              "<?xml version=\"1.0\"?>\n<Template format=\"1\">\n  <Object><SpriteRenderer "
              "sprite=\"Textures/UI/NoSuchPicture\"/></Object>\n</Template>\n");
    // Both runs share these arguments, so only the mode decides how serious the missing picture
    // is: exit code 1 for the content check, 0 for a normal start. The sprite stands on the third
    // line of the file, as the message must say.
    const std::string args = "--headless --data-dir " + (dir_ / "data").string() + " --resources " +
                             (dir_ / "res").string();
    RunResult check = RunKorvane(args + " --check-content");
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("Shine.xml:3: missing picture \"Textures/UI/NoSuchPicture\""), std::string::npos)
        << check.output;
    RunResult start = RunKorvane(args + " --frames 30");
    EXPECT_EQ(start.exitCode, 0) << start.output;
}

TEST_F(AppRun, MissingExplicitSceneFails) {
    RunResult r = RunKorvane(Headless("--scene NoSuchScene"));
    // The flag itself is well formed, so this is a failed start with code 1 and not a usage error
    // with code 2.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos);
}

}  // namespace
