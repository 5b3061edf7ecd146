// The lessons that hold a battle back, through the real executable (KORVANE_BINARY): the first
// battle's waves start only once the first unit stands on the field (tests/data/scripts), and
// level 2's only once the first skill is cast.
#include <gtest/gtest.h>

#include <string>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

class TutorialFirstBattle : public KorvaneProcessTest {
  protected:
    // The shared road into the battle, then `tail`.
    ProcessResult Walk(const std::string& tail) {
        const std::string road =
            ReadText(std::string(KORVANE_TEST_DATA) + "/scripts/tutorial_first_battle.txt");
        return Korvane("--seed 1 --input-script " + Script("walk.txt", road + tail));
    }
};

// Long enough for the first enemy of level 1 to walk in when the battle starts at once.
constexpr const char* kWaitForEnemies = "wait 15\n";

TEST_F(TutorialFirstBattle, NoEnemyComesWhileTheLessonWaitsForTheFirstUnit) {
    const ProcessResult r = Walk(std::string(kWaitForEnemies) + "expect-visible Tutorial_0/Step_3\n" +
                                 "expect-visible Enemy_01\n");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("walk.txt:23: no active object \"Enemy_01\""), std::string::npos) << r.output;
    EXPECT_EQ(Prefs().find("isTutorialDone_0"), std::string::npos) << Prefs();
}

TEST_F(TutorialFirstBattle, PlacingTheFirstUnitEndsTheLessonAndStartsTheWaves) {
    const ProcessResult r =
        Walk("drag UnitSelect Position\n" + std::string(kWaitForEnemies) + "expect-visible Enemy_01\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(Prefs().find("i isTutorialDone_0 1\n"), std::string::npos) << Prefs();
}

TEST_F(TutorialFirstBattle, LeavingBeforeTheFirstUnitStartsTheLessonOverFromTheHeadquarters) {
    const ProcessResult r = Walk(
        "tap PauseButton\n"
        "wait-visible PauseGame/MenuButton\n"
        "wait 1\n"
        "tap PauseGame/MenuButton\n"
        "wait-scene Menu\n"
        "expect-visible Tutorial_0/Step_0\n"
        "tap Map\n"
        "wait-scene Menu\n"
        "expect-visible Tutorial_0/Step_1\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Level 2 (its first enemy is an Enemy_02) once level 1 is won: the mine is unlocked and the skill lesson
// holds the waves.
class TutorialSkillBattle : public KorvaneProcessTest {
  protected:
    ProcessResult Play(const std::string& store, const std::string& script) {
        WriteText(dir() / "data" / "prefs.txt", "# Korvane preferences\n" + store);
        return Korvane("--seed 1 --level 2 --input-script " + Script("walk.txt", script));
    }
};

TEST_F(TutorialSkillBattle, AFailedCastPointsAtTheCardAgainAndTheWavesWaitOn) {
    const ProcessResult r = Play("i LastLevel 1\n",
                                 "wait-scene Play\n"
                                 "wait-visible Tutorial_9/Step_0\n"
                                 "drag SkillSelect 700,420\n"  // the mine goes on a build position only
                                 "wait 0.5\n"
                                 "expect-visible Tutorial_9/Step_0\n" +
                                     std::string(kWaitForEnemies) + "expect-visible Enemy_02\n");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("walk.txt:7: no active object \"Enemy_02\""), std::string::npos) << r.output;
}

TEST_F(TutorialSkillBattle, TheFirstCastEndsTheLessonAndStartsTheWaves) {
    const ProcessResult r = Play("i LastLevel 1\n",
                                 "wait-scene Play\n"
                                 "wait-visible Tutorial_9/Step_0\n"
                                 "drag SkillSelect Position\n" +
                                     std::string(kWaitForEnemies) + "expect-visible Enemy_02\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(Prefs().find("i isTutorialDone_9 1\n"), std::string::npos) << Prefs();
}

// Level 2 played before level 1 is won has no skill to cast: no lesson, and the battle starts.
TEST_F(TutorialSkillBattle, WithoutAnUnlockedSkillTheBattleStartsAtOnce) {
    const ProcessResult r =
        Play("", "wait-scene Play\n" + std::string(kWaitForEnemies) + "expect-visible Enemy_02\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Prefs().find("isTutorialDone_9"), std::string::npos) << Prefs();
}

}  // namespace
