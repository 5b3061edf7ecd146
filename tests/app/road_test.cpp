// The player's road through the real executable (KORVANE_BINARY), by the scripts testers use
// (tests/data/scripts, KORVANE_TEST_DATA): title -> Play -> headquarters -> map -> level 1 ->
// normal -> battle -> results, then Menu, Next or Replay. Each road starts from a new player's
// empty store and must leave what that road earns in it.
#include <gtest/gtest.h>

#include <string>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

class Road : public KorvaneProcessTest {
protected:
    ProcessResult Walk(const std::string& script) {
        return Korvane("--seed 1 --input-script " + std::string(KORVANE_TEST_DATA) + "/scripts/" + script);
    }
};

TEST_F(Road, FirstBattleThenBackToTheMenu) {
    const ProcessResult r = Walk("road_menu.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(BattleResultLine(r.output).rfind("level 1 normal: victory ", 0), 0u) << r.output;
    const std::string store = Prefs();
    for (const char* entry : {"i LastLevel 1\n", "i TimesPlay 1\n", "i TimesLevelComplete 1\n", "i Energy 14\n"})
        EXPECT_NE(store.find(entry), std::string::npos) << entry << "\n" << store;
}

// Next and Replay both start another battle, which takes an energy and counts a play.
TEST_F(Road, FirstBattleThenNextOrReplay) {
    for (const char* script : {"road_next.txt", "road_replay.txt"}) {
        const ProcessResult r = Walk(script);
        ASSERT_EQ(r.exitCode, 0) << script << "\n" << r.output;
        EXPECT_EQ(BattleResultLine(r.output).rfind("level 1 normal: victory ", 0), 0u) << r.output;
        const std::string store = Prefs();
        for (const char* entry : {"i LastLevel 1\n", "i TimesPlay 2\n", "i Energy 13\n"})
            EXPECT_NE(store.find(entry), std::string::npos) << script << ": " << entry << "\n" << store;
        std::filesystem::remove_all(dir() / "data");
    }
}

// The road recorded while it is walked replays, across scene loads, doors and dialogs on real
// time, to the same store.
TEST_F(Road, ARecordedRoadReplaysToTheSameStore) {
    const fs::path record = dir() / "road.txt";
    const ProcessResult walked = Korvane("--seed 1 --record " + record.string() + " --input-script " +
                                         std::string(KORVANE_TEST_DATA) + "/scripts/road_next.txt");
    ASSERT_EQ(walked.exitCode, 0) << walked.output;
    const ProcessResult replayed = Korvane("--seed 1 --input-script " + record.string(), "replayed");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(Prefs().find("i TimesPlay 2\n"), std::string::npos) << Prefs();
    EXPECT_EQ(Prefs("replayed"), Prefs());
}

// Escape on the title opens the exit dialog instead of quitting; its Yes quits cleanly, and the
// wait the script still had is reported as cut short, with exit code 0. Escape in a battle quits.
TEST_F(Road, TheTitleAsksBeforeLeaving) {
    const ProcessResult r = Walk("road_exit.txt");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("road_exit.txt:15: the game quit before the script ended"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir() / "data" / "prefs.txt"));

    const std::string battle = Script("battle_escape.txt", "wait-scene Play\nkey Escape\nwait 5\n");
    const ProcessResult quit = Korvane("--level 1 --input-script " + battle, "battle");
    EXPECT_EQ(quit.exitCode, 0) << quit.output;
    EXPECT_NE(quit.output.find("battle_escape.txt:2: the game quit before the script ended"), std::string::npos)
        << quit.output;
}

}  // namespace
