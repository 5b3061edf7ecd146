// --input-script and --record on the real executable (KORVANE_BINARY): exit codes, the store at
// the end of a script, and a recorded session replayed to the same store.
#include <gtest/gtest.h>

#include <string>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

class ScriptApp : public KorvaneProcessTest {};

TEST_F(ScriptApp, ABadLineStopsTheStartWithItsLineAndWritesNothing) {
    const std::string script = Script("bad.txt", "# fine so far\nwait 1\nwait-scene Play soon\n");
    const ProcessResult r = Korvane("--level 1 --input-script " + script);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find(script + ":3: not a number of seconds: soon"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir() / "data" / "prefs.txt")) << "nothing started";

    const ProcessResult missing = Korvane("--input-script " + (dir() / "none.txt").string());
    EXPECT_EQ(missing.exitCode, 3) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the script"), std::string::npos) << missing.output;
}

TEST_F(ScriptApp, TheEndOfAScriptQuitsAndSavesTheStore) {
    const std::string script =
        Script("ok.txt", "wait-scene Play\nwait 3\ndrag UnitSelect Lane_1/Position\nwait 0.2\nexpect-scene Play\n");
    const ProcessResult r = Korvane("--level 1 --input-script " + script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The battle counted its play when it started, and the quit wrote it.
    EXPECT_NE(Prefs().find("i TimesPlay 1\n"), std::string::npos) << Prefs();
}

TEST_F(ScriptApp, AFailedExpectationExitsThreeWithItsLine) {
    const std::string script = Script("fail.txt", "wait 0.2\n\nexpect-scene Menu\nwait 100\n");
    const ProcessResult r = Korvane("--level 1 --input-script " + script);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find(script + ":3: the scene is \"Play\", expected \"Menu\""), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir() / "data" / "prefs.txt")) << "a failed script still quits cleanly";
}

TEST_F(ScriptApp, FramesCutShortAScript) {
    const std::string script = Script("long.txt", "wait 0.2\nwait 10\n");
    const ProcessResult r = Korvane("--level 1 --frames 60 --input-script " + script);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find(script + ":2: the run was stopped by --frames 60"), std::string::npos) << r.output;
}

TEST_F(ScriptApp, ScreenshotCommandWritesWhileTheFinalOneStillFollows) {
    const fs::path mid = dir() / "mid.png", last = dir() / "last.png";
    const std::string script = Script("shot.txt", "wait 0.5\nscreenshot " + mid.string() + "\nwait 0.5\n");
    const ProcessResult r = Korvane("--level 1 --input-script " + script + " --screenshot " + last.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_GT(fs::file_size(mid), 1000u);
    EXPECT_GT(fs::file_size(last), 1000u);
}

TEST_F(ScriptApp, ScriptAndAutoplayFlagExcludeEachOther) {
    const std::string script = Script("s.txt", "wait 1\n");
    const ProcessResult r = Korvane("--level 1 --autoplay --input-script " + script);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("exclude each other"), std::string::npos) << r.output;
}

// The autoplay command plays the battle the --autoplay flag plays, with the same seed.
TEST_F(ScriptApp, AutoplayCommandPlaysTheSameBattleAsTheFlag) {
    const ProcessResult flag = Korvane("--level 1 --autoplay --seed 9", "flag");
    const std::string script = Script("auto.txt", "wait-scene Play\nautoplay\nexpect-scene Play\n");
    const ProcessResult scripted = Korvane("--level 1 --seed 9 --input-script " + script, "script");
    ASSERT_EQ(flag.exitCode, 0) << flag.output;
    ASSERT_EQ(scripted.exitCode, 0) << scripted.output;
    ASSERT_FALSE(BattleResultLine(flag.output).empty()) << flag.output;
    EXPECT_EQ(BattleResultLine(scripted.output), BattleResultLine(flag.output));
}

// A battle that is never decided (its one enemy comes after a day) fails the autoplay line once
// thirty minutes of game time have gone.
TEST_F(ScriptApp, AnUndecidedAutoplayFailsItsLine) {
    WriteText(dir() / "res" / "Data" / "Levels" / "LevelData.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelDataCollection><Levels><Level>"
              "<LevelIndex>1</LevelIndex><NumberOfLanes>1</NumberOfLanes>"
              "<NumberOfPositionsCanBuildUnitInLane>3</NumberOfPositionsCanBuildUnitInLane>"
              "<NumberOfUnitsAllowedDead>1</NumberOfUnitsAllowedDead><InitialGold>0</InitialGold>"
              "<Waves><Wave><Sequences><Sequence><Time>100000</Time><Enemies><Enemy><EnemyID>01</EnemyID>"
              "<Lane>1</Lane></Enemy></Enemies></Sequence></Sequences></Wave></Waves></Level></Levels>"
              "</LevelDataCollection>\n");
    const std::string script = Script("stuck.txt", "wait-scene Play\nautoplay\n");
    const ProcessResult r =
        Korvane("--level 1 --resources " + (dir() / "res").string() + " --input-script " + script);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find(script + ":2: autoplay: the battle was not decided after 30 minutes of game time"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(BattleResultLine(r.output).empty()) << r.output;
}

// A session recorded while the built-in player wins level 1 replays, input for input, to the
// same saved store (level progress, stars, energy, dates).
TEST_F(ScriptApp, ARecordedSessionReplaysToTheSameStore) {
    const fs::path record = dir() / "session.txt";
    const ProcessResult played = Korvane("--level 1 --autoplay --seed 4 --record " + record.string(), "played");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string text = ReadText(record);
    EXPECT_NE(text.find("# replay: korvane --input-script " + record.string() + " --seed 4 --clock \"" + kClock +
                        "\" --level 1"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\npress "), std::string::npos) << text;
    EXPECT_NE(text.find("\nrelease "), std::string::npos) << text;

    const ProcessResult replayed = Korvane("--level 1 --seed 4 --input-script " + record.string(), "replayed");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    const std::string store = Prefs("played");
    EXPECT_NE(store.find("i StarAtLevel_1 "), std::string::npos) << "the battle was won: " << store;
    EXPECT_EQ(Prefs("replayed"), store);

    // Replayed without the player's input, the same frames leave another store.
    const std::string idle = Script("idle.txt", "wait 70\n");
    ASSERT_EQ(Korvane("--level 1 --seed 4 --input-script " + idle, "idle").exitCode, 0);
    EXPECT_NE(Prefs("idle"), store);
}

// A session that began from a saved store keeps a copy of it beside the record, for the replay.
TEST_F(ScriptApp, ARecordKeepsTheStoreItBeganWith) {
    WriteText(dir() / "data" / "prefs.txt", "i Gem 321\n");
    const fs::path record = dir() / "r.txt";
    const ProcessResult r = Korvane("--level 1 --frames 90 --record " + record.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadText(record.string() + ".prefs.txt"), "i Gem 321\n");
    EXPECT_NE(ReadText(record).find(record.string() + ".prefs.txt"), std::string::npos) << ReadText(record);
    // Ninety frames and no input: one closing wait.
    EXPECT_NE(ReadText(record).find("\nwait 1.5\n"), std::string::npos) << ReadText(record);
}

// With a window the script plays at the window's pace and its end still saves.
TEST_F(ScriptApp, AWindowedRunFollowsTheScript) {
    const std::string script = Script("win.txt", "wait-scene Play\nwait 0.3\nexpect-scene Play\n");
    const ProcessResult r = RunProcess("--clock \"" + std::string(kClock) + "\" --data-dir " +
                                       (dir() / "data").string() + " --level 1 --input-script " + script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(Prefs().find("i TimesPlay 1\n"), std::string::npos) << Prefs();
}

}  // namespace
