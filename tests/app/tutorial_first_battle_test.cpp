// The first battle's lesson through the real executable (KORVANE_BINARY) on a new player's store:
// the waves start only once the first unit stands on the field (tests/data/scripts).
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

}  // namespace
