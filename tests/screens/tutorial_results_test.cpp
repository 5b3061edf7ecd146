// What the results screen does with lessons and the ending: it finishes the lesson that runs,
// sends the player back to the menu while a menu lesson waits, and the first normal win of the
// last level plays the ending once the hard-mode notice is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "progression/stats_controller.hpp"
#include "screens/battle_screens_fixture.hpp"
#include "screens/ending_controller.hpp"
#include "screens/tutorial_controller.hpp"

namespace battle_screens_test {
namespace {

using battle_test::LevelRow;
using battle_test::SequenceRow;
using Index = TutorialController::TutorialsIndex;

constexpr int kLevels = 3;

class TutorialResultsTest : public BattleScreensFixture {
  protected:
    // A battle of `level` in a fresh process on the same store, decided as a victory, up to its
    // buttons; `before` runs once the battle scene is up.
    LevelCompleteDialog* WinUpToButtons(int level, const std::function<void()>& before = nullptr,
                                        GameDifficult difficulty = GameDifficult::Normal) {
        Master::ResetStatics();
        UIController::ResetStatics();
        std::vector<LevelRow> levels;
        for (int i = 1; i <= kLevels; ++i)
            levels.push_back({i, 3, 5, 5, 100, {{SequenceRow{1000, {{"01", 1}}}}}});
        WriteScreens(levels);
        StartBattle(level, difficulty);
        // The level-2 skill lesson would hold these battles at their start.
        prefs().SetInt(PrefKeys::isTutorialDone(Index::UseSkill), 1);
        if (before) before();
        Run(2.0);
        LevelCompleteDialog* d = DecideAndOpenResults(true);
        if (d) RunUntilButtons(*d);
        return d;
    }
    TutorialController& tutorial() { return *Master::Tutorial.Get(); }
    // Every lesson the menu could call for is behind the player, but `except`.
    void AllMenuLessonsDone(int except = -1) {
        for (int i :
             {Index::UpgradeStatsOfUnit, Index::UpgradeSkill, Index::GetFreeReward, Index::GetRewardOfQuest})
            prefs().SetInt(PrefKeys::isTutorialDone(i), i == except ? 0 : 1);
    }
    bool EndingShown() { return world().FindObjectOfType<EndingController>(true) != nullptr; }
    // Closes the hard-mode notice over the results, as the player's tap would.
    bool CloseHardModeNotice() {
        for (const auto& open : UIController::DialogsShowing())
            if (kv::GameObject* d = open.Get(); d && d->name() == "UnlockedHardLevelDialog") {
                Run(0.5);
                d->GetComponent<DialogController>()->Close();
                Run(1.0);
                return true;
            }
        return false;
    }
};

TEST_F(TutorialResultsTest, TheResultsFinishTheLessonThatRuns) {
    LevelCompleteDialog* d = WinUpToButtons(2, [&] { tutorial().StartTutorial(Index::RemoveUnit); });
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(tutorial().IsTutorialDone(Index::RemoveUnit));
    EXPECT_NE(tutorial().currentTutorialIndex, Index::RemoveUnit);
}

TEST_F(TutorialResultsTest, BackToTheMenuStartsAfterEveryWinWhileAMenuLessonWaitsEvenWhenDoneBefore) {
    // Stars to spend and the stat lesson not done: the pointer sits left of the menu button.
    LevelCompleteDialog* d = WinUpToButtons(1, [&] {
        AllMenuLessonsDone(Index::UpgradeStatsOfUnit);
        stats().Star(150);
    });
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isCanClick);
    ASSERT_TRUE(tutorial().IsDoing(Index::ReturnToMenu));
    kv::GameObject* menu = Master::GetChildByName(d->gameObject(), "MenuButton");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(tutorial().GetArrow(), nullptr);
    EXPECT_NEAR(tutorial().GetArrow()->transform().position().x, menu->transform().position().x - 0.3f,
                1e-4f);
    EXPECT_NEAR(tutorial().GetArrow()->transform().position().y, menu->transform().position().y, 1e-4f);
    d->MenuButton_OnClick();
    EXPECT_FALSE(tutorial().isDoingTutorial);
    EXPECT_TRUE(tutorial().IsTutorialDone(Index::ReturnToMenu));

    // Its own flag stored, it still starts after the next win; once nothing waits, it does not.
    d = WinUpToButtons(1);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(tutorial().IsDoing(Index::ReturnToMenu));
    d = WinUpToButtons(1, [&] { AllMenuLessonsDone(); });
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(tutorial().isDoingTutorial);
}

TEST_F(TutorialResultsTest, EachMenuLessonAloneMakesTheReturnDue) {
    struct Case {
        const char* what;
        int lesson;  // the one lesson not yet done
        int stars, gems, lastLevel;
        bool due;
    };
    const std::vector<Case> cases = {
        // The win's own reward counts: the check runs once it is paid.
        {"no stars", Index::UpgradeStatsOfUnit, 0, 0, 0, false},
        {"150 stars", Index::UpgradeStatsOfUnit, 150, 0, 0, true},
        {"no gems", Index::UpgradeSkill, 0, 0, 0, false},
        {"10 gems", Index::UpgradeSkill, 0, 10, 0, true},
        {"level 4 not reached", Index::GetFreeReward, 0, 0, 0, false},
        {"free reward from level 4 on", Index::GetFreeReward, 0, 0, 3, true},
        {"150 stars, its lesson done", Index::GetFreeReward, 150, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelCompleteDialog* d = WinUpToButtons(1, [&] {
            AllMenuLessonsDone(c.lesson);
            stats().Star(c.stars);
            stats().Gem(c.gems);
            if (c.lastLevel > 0) levels().SetLastLevel(c.lastLevel);
        });
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(tutorial().IsDoing(Index::ReturnToMenu), c.due);
        TearDown();
        SetUp();
    }
}

TEST_F(TutorialResultsTest, TheFirstNormalWinOfTheLastLevelPlaysTheEndingOnceAfterTheNotice) {
    LevelCompleteDialog* d = WinUpToButtons(kLevels, [&] { levels().SetLastLevel(kLevels - 1); });
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(EndingShown()) << "not before the hard-mode notice is read";
    ASSERT_TRUE(CloseHardModeNotice());
    EXPECT_TRUE(EndingShown());

    // Won again, or won in hard mode: no second ending.
    for (const GameDifficult mode : {GameDifficult::Normal, GameDifficult::Hard}) {
        SCOPED_TRACE(static_cast<int>(mode));
        d = WinUpToButtons(kLevels, nullptr, mode);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(CloseHardModeNotice());
        EXPECT_FALSE(EndingShown());
    }
}

}  // namespace
}  // namespace battle_screens_test
