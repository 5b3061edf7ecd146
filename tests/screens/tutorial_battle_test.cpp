// The remove lesson in the battle HUD: it points under the first unit, keeps the remove mode on
// until a unit goes, and that removal pays 40 gold once.
#include <gtest/gtest.h>

#include <vector>

#include "battle/unit_controller.hpp"
#include "battle/unit_select.hpp"
#include "core/touch_controller.hpp"
#include "engine/scene/transform.hpp"
#include "screens/battle_screens_fixture.hpp"
#include "screens/dialogs/enemy_info_dialog.hpp"
#include "screens/dialogs/pause_game_dialog.hpp"
#include "screens/tutorial_controller.hpp"

namespace battle_screens_test {
namespace {

using battle_test::LevelRow;
using battle_test::SequenceRow;
using Index = TutorialController::TutorialsIndex;

class TutorialBattleTest : public BattleScreensFixture {
  protected:
    // Level 2, whose only enemy comes long after the start, past its title.
    void Start() {
        std::vector<LevelRow> levels;
        for (int i = 1; i <= 2; ++i) levels.push_back({i, 3, 5, 5, 100, {{SequenceRow{1000, {{"01", 1}}}}}});
        WriteScreens(levels);
        StartBattle(2);
        Run(2.0);
    }
    UnitController* AddUnit(kv::Vec3 at) {
        kv::GameObject* obj = Master::LoadTemplate("Characters/Units/TestUnit")
                                  .Instantiate(gameplay().unitsRoot.Get(), &world());
        if (!obj) return nullptr;
        obj->transform().SetPosition(at);
        return obj->GetComponent<UnitController>();
    }
    // A touch that lands on nothing, through the HUD's touch-in handler.
    void TouchEmptyGround() {
        Master::Touch->listObjectsAtMousePosition.clear();
        hud().OnTouchInScreen();
    }
    TutorialController& tutorial() { return *Master::Tutorial.Get(); }
};

TEST_F(TutorialBattleTest, TheRemoveLessonKeepsTheModeOnUntilAUnitGoesAndThatRemovalPaysFortyGold) {
    Start();
    ASSERT_TRUE(Master::isGameStart);
    UnitController* first = AddUnit({-1.0f, 0.2f, 0});
    UnitController* second = AddUnit({0.5f, -0.3f, 0});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(tutorial().CheckAndStartTutorial(Index::RemoveUnit));

    hud().ToggleShowRemoveIconUnit();
    ASSERT_TRUE(hud().isShowingRemoveIconUnit);
    EXPECT_EQ(tutorial().currentStepIndex, 1);
    ASSERT_NE(tutorial().GetArrow(), nullptr);
    EXPECT_NEAR(tutorial().GetArrow()->transform().position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(tutorial().GetArrow()->transform().position().y, 0.2f - 0.15f, 1e-4f);

    // Neither empty ground nor the button ends the mode while the lesson runs.
    TouchEmptyGround();
    hud().ToggleShowRemoveIconUnit();
    EXPECT_TRUE(hud().isShowingRemoveIconUnit);

    const int gold = gameplay().gold;
    first->OnTouchIn();
    EXPECT_EQ(gameplay().gold, gold + 40);
    EXPECT_TRUE(tutorial().IsTutorialDone(Index::RemoveUnit));
    EXPECT_FALSE(hud().isShowingRemoveIconUnit);

    // With the lesson behind the player a removal pays nothing, and empty ground ends the mode.
    hud().ToggleShowRemoveIconUnit();
    TouchEmptyGround();
    EXPECT_FALSE(hud().isShowingRemoveIconUnit);
    hud().ToggleShowRemoveIconUnit();
    second->OnTouchIn();
    EXPECT_EQ(gameplay().gold, gold + 40);
}

// Enemies kill units while the lesson points at one: the pointer moves under a unit still
// standing, and with none left the lesson asks for the remove button again.
TEST_F(TutorialBattleTest, TheRemoveLessonPointsUnderALivingUnitAndStepsBackWhenAllAreKilled) {
    Start();
    UnitController* first = AddUnit({-1.0f, 0.2f, 0});
    UnitController* second = AddUnit({0.5f, -0.3f, 0});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(tutorial().CheckAndStartTutorial(Index::RemoveUnit));
    const auto kill = [](UnitController* unit) {
        unit->GetHit(unit->data.Health + 1.0f);
        unit->HealthController();
        ASSERT_TRUE(unit->action.Dead);
    };
    const auto arrowAt = [&](float x, float y) {
        ASSERT_NE(tutorial().GetArrow(), nullptr);
        EXPECT_NEAR(tutorial().GetArrow()->transform().position().x, x, 1e-4f);
        EXPECT_NEAR(tutorial().GetArrow()->transform().position().y, y - 0.15f, 1e-4f);
    };

    // A unit already falling is never the one pointed at.
    kill(first);
    hud().ToggleShowRemoveIconUnit();
    ASSERT_EQ(tutorial().currentStepIndex, 1);
    arrowAt(0.5f, -0.3f);

    // One placed after the mode went on takes over once the pointed one falls, icon and all.
    UnitController* third = AddUnit({-0.4f, 0.6f, 0});
    ASSERT_NE(third, nullptr);
    Run(0.1);
    kill(second);
    Run(0.1);
    EXPECT_EQ(tutorial().currentStepIndex, 1);
    arrowAt(-0.4f, 0.6f);
    ASSERT_NE(third->removeIcon.Get(), nullptr);
    EXPECT_TRUE(third->removeIcon->activeInHierarchy());

    // The last one falls: back to the button, the mode off, the lesson still to do.
    kill(third);
    Run(0.1);
    EXPECT_TRUE(tutorial().IsDoing(Index::RemoveUnit));
    EXPECT_EQ(tutorial().currentStepIndex, 0);
    EXPECT_FALSE(hud().isShowingRemoveIconUnit);
    // The button does nothing while only fallen units lie there, and leads on once one stands.
    hud().ToggleShowRemoveIconUnit();
    EXPECT_FALSE(hud().isShowingRemoveIconUnit);
    EXPECT_EQ(tutorial().currentStepIndex, 0);
    UnitController* fourth = AddUnit({1.0f, 0.0f, 0});
    ASSERT_NE(fourth, nullptr);
    Run(0.1);
    hud().ToggleShowRemoveIconUnit();
    EXPECT_EQ(tutorial().currentStepIndex, 1);
    arrowAt(1.0f, 0.0f);
    const int gold = gameplay().gold;
    fourth->OnTouchIn();
    EXPECT_EQ(gameplay().gold, gold + 40);
    EXPECT_TRUE(tutorial().IsTutorialDone(Index::RemoveUnit));
}

TEST_F(TutorialBattleTest, TheUpgradeAndNewEnemyLessonsStartWhenDueAndEndByThemselvesOrOnTheirTap) {
    Start();
    UnitController* unit = AddUnit({-1.0f, 0.2f, 0});
    ASSERT_NE(unit, nullptr);
    // Ready for its upgrade: the pointer goes under the unit, and the lesson ends after 5 s.
    unit->status.CurrentShoot = unit->data.NumberOfShootToUpgrade;
    unit->UpgradeController();
    ASSERT_TRUE(tutorial().IsDoing(Index::UpgradeUnitInGameplay));
    ASSERT_NE(tutorial().GetArrow(), nullptr);
    EXPECT_NEAR(tutorial().GetArrow()->transform().position().y, 0.2f - 0.2f, 1e-4f);
    Run(4.8);
    EXPECT_TRUE(tutorial().IsDoing(Index::UpgradeUnitInGameplay));
    Run(0.4);
    EXPECT_FALSE(tutorial().isDoingTutorial);
    EXPECT_TRUE(tutorial().IsTutorialDone(Index::UpgradeUnitInGameplay));

    // A new enemy's notice starts its lesson; a tap on the notice ends it.
    hud().SetNewEnemy("01");
    ASSERT_TRUE(tutorial().IsDoing(Index::ViewZombieInfo));
    hud().NewEnemyButton_OnClick();
    EXPECT_FALSE(tutorial().isDoingTutorial);
    EXPECT_TRUE(tutorial().IsTutorialDone(Index::ViewZombieInfo));
}

// The unit the upgrade lesson points under is killed before the five seconds are up: the lesson
// goes, undone, and the next unit ready for its upgrade brings it again.
TEST_F(TutorialBattleTest, TheUpgradeLessonGoesWithItsUnitAndComesAgainForTheNext) {
    Start();
    UnitController* first = AddUnit({-1.0f, 0.2f, 0});
    UnitController* second = AddUnit({0.5f, -0.3f, 0});
    ASSERT_TRUE(first && second);
    first->status.CurrentShoot = first->data.NumberOfShootToUpgrade;
    first->UpgradeController();
    ASSERT_TRUE(tutorial().IsDoing(Index::UpgradeUnitInGameplay));
    first->GetHit(first->data.Health + 1.0f);
    first->HealthController();
    EXPECT_FALSE(tutorial().isDoingTutorial);
    EXPECT_FALSE(tutorial().IsTutorialDone(Index::UpgradeUnitInGameplay));

    second->status.CurrentShoot = second->data.NumberOfShootToUpgrade;
    second->UpgradeController();
    ASSERT_TRUE(tutorial().IsDoing(Index::UpgradeUnitInGameplay));
    ASSERT_NE(tutorial().GetArrow(), nullptr);
    EXPECT_NEAR(tutorial().GetArrow()->transform().position().x, 0.5f, 1e-4f);
    // Another unit falling leaves it be.
    first = AddUnit({1.0f, 0.6f, 0});
    ASSERT_NE(first, nullptr);
    first->Dead();
    EXPECT_TRUE(tutorial().IsDoing(Index::UpgradeUnitInGameplay));
}

// Lesson hints are drawn above every dialog: over the pause dialog and the enemy card of a paused
// battle they would cover the buttons. They go while such a dialog is open and come back after.
TEST_F(TutorialBattleTest, ALessonStepsAsideWhileThePauseDialogOrTheEnemyCardIsOpen) {
    std::vector<LevelRow> levels;
    for (int i = 1; i <= 2; ++i) levels.push_back({i, 3, 5, 5, 100, {{SequenceRow{1000, {{"01", 1}}}}}});
    WriteScreens(levels);
    // The two dialogs' own behaviours in place of the fixture's plain stand-ins.
    for (const auto& [name, behaviour] : {std::pair{"PauseGame", "PauseGameDialog"}, {"EnemyInfoDialog", "EnemyInfoDialog"}})
        AddResource(std::string("Prefabs/UI/Dialogs/") + name + ".xml",
                    std::string("<Template format=\"1\"><Object layer=\"Dialog\"><") + behaviour +
                        "/><Panel depth=\"100\"/></Object></Template>");
    StartBattle(2);
    Run(2.0);
    ASSERT_TRUE(tutorial().CheckAndStartTutorial(Index::RemoveUnit));
    kv::GameObject* lesson = tutorial().currentTutorialGO.Get();
    ASSERT_NE(lesson, nullptr);
    const auto closeOpenDialog = [&](auto* dialog) {
        ASSERT_NE(dialog, nullptr);
        dialog->CloseButton_OnClick();
        Run(1.0);
    };

    hud().PauseButton_OnClick();
    Run(1.0);
    auto pauses = world().FindObjectsOfType<PauseGameDialog>();
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_FALSE(lesson->activeInHierarchy());
    pauses.front()->ResumeButton_OnClick();
    Run(1.0);
    EXPECT_TRUE(world().FindObjectsOfType<PauseGameDialog>().empty());
    EXPECT_TRUE(lesson->activeInHierarchy());

    hud().SetNewEnemy("01");
    hud().NewEnemyButton_OnClick();
    Run(1.0);
    auto cards = world().FindObjectsOfType<EnemyInfoDialog>();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_FALSE(lesson->activeInHierarchy());
    closeOpenDialog(cards.front());
    EXPECT_TRUE(world().FindObjectsOfType<EnemyInfoDialog>().empty());
    EXPECT_TRUE(lesson->activeInHierarchy());
    EXPECT_TRUE(tutorial().IsDoing(Index::RemoveUnit));

    // A lesson that ended while the dialog was open stays gone.
    hud().PauseButton_OnClick();
    Run(1.0);
    tutorial().CheckAndFinishTutorial(Index::RemoveUnit);
    ASSERT_TRUE(tutorial().CheckAndStartTutorial(Index::UseSkill));
    kv::GameObject* next = tutorial().currentTutorialGO.Get();
    ASSERT_NE(next, nullptr);
    next->SetActive(false);
    closeOpenDialog(world().FindObjectsOfType<PauseGameDialog>().front());
    EXPECT_FALSE(next->activeSelf());
}

// The results' way-home lesson is left behind when energy bought over the results starts the
// next battle (or a replay) straight away: it would point at a button that is gone and keep the
// battle's own lessons from starting.
TEST_F(TutorialBattleTest, TheWayHomeLessonOfTheLastResultsEndsWhenTheNextBattleStarts) {
    std::vector<LevelRow> levels;
    for (int i = 1; i <= 2; ++i) levels.push_back({i, 3, 5, 5, 100, {{SequenceRow{1000, {{"01", 1}}}}}});
    WriteScreens(levels);
    StartBattle(2, GameDifficult::Normal, [&] { Master::Tutorial->StartTutorial(Index::ReturnToMenu); });
    Run(2.0);
    EXPECT_FALSE(tutorial().IsDoing(Index::ReturnToMenu));
    EXPECT_EQ(tutorial().tutorialRoot.Get(), nullptr);
    UnitController* unit = AddUnit({-1.0f, 0.2f, 0});
    ASSERT_NE(unit, nullptr);
    unit->status.CurrentShoot = unit->data.NumberOfShootToUpgrade;
    unit->UpgradeController();
    EXPECT_TRUE(tutorial().IsDoing(Index::UpgradeUnitInGameplay));
}

// Every card of the first battle takes the build lesson's touch whatever its state; once the
// lesson is over, whichever card ended it, each card is bound by gold again.
TEST_F(TutorialBattleTest, OnceTheBuildLessonIsOverNoCardSkipsItsPriceAnyMore) {
    std::vector<LevelRow> levels = {{1, 3, 5, 5, 100, {{SequenceRow{1000, {{"01", 1}}}}}}};
    WriteScreens(levels);
    StartBattle(1, GameDifficult::Normal,
                [&] { Master::Tutorial->StartTutorial(Index::BuildUnitInGameplay); });
    Run(2.0);
    UnitSelect* card = nullptr;
    for (UnitSelect* c : world().FindObjectsOfType<UnitSelect>())
        if (!c->isLock) card = c;
    ASSERT_NE(card, nullptr);
    gameplay().gold = 0;
    Run(0.3);
    ASSERT_FALSE(card->isCanSelect);

    struct Case {
        bool lessonRunning;
        bool reacts;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.lessonRunning);
        if (!c.lessonRunning) tutorial().CheckAndFinishTutorial(Index::BuildUnitInGameplay);
        card->OnTouchIn();
        EXPECT_EQ(card->isSelected, c.reacts);
        card->OnTouchUp();
    }
}

}  // namespace
}  // namespace battle_screens_test
