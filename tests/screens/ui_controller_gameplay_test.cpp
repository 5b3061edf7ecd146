// The battle HUD: labels, the enemy progress bar, the level title that holds the battle start,
// the speed and pause buttons, the remove mode, the new-enemy notice and the lesson gold.
#include "screens/ui_controller_gameplay.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "battle/unit_controller.hpp"
#include "core/pref_keys.hpp"
#include "core/touch_controller.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/texture_widget.hpp"
#include "screens/battle_screens_fixture.hpp"

using battle_test::LevelRow;
using battle_test::SequenceRow;
using battle_screens_test::BattleScreensFixture;

namespace {

// Runs a real battle scene with its HUD and checks what the HUD shows and how it steers the
// battle. Start() writes the levels, loads the battle and normally runs past the level title;
// tests then change the shared gameplay, spawner or HUD state, let frames pass and read the
// widgets back. Several tests pause midway to prove that a movement follows game time, not real
// time. Tests that start a second battle reset the static state of Master and UIController first,
// since it outlives the scene.
constexpr int kGold = 150;
// Seconds of game time from the start of the scene until Master::isGameStart turns true.
constexpr double kTitleTime = 1.77;

class HudTest : public BattleScreensFixture {
  protected:
    // Three levels whose single sequence comes long after the start, so nothing ends by itself.
    void Start(int level = 2, bool throughTitle = true) {
        std::vector<LevelRow> levels;
        for (int i = 1; i <= 3; ++i) levels.push_back({i, 3, 5, 5, kGold, {{SequenceRow{1000, {{"01", 1}}}}}});
        WriteScreens(levels);
        StartBattle(level);
        // A fatal assertion in a helper leaves only the helper, so a test calling Start() goes on
        // after this failure.
        ASSERT_NE(Master::UIGameplay.Get(), nullptr);
        // The extra 0.1 seconds carries the run past the frame in which the battle starts.
        if (throughTitle) Run(kTitleTime + 0.1);
    }

    kv::GameObject* Named(const char* name) { return Master::GetChildByName(nullptr, name); }

    // The unit goes under unitsRoot, where the remove mode finds it. The result is null if the
    // template gives no object or the object has no UnitController, so callers check it.
    UnitController* AddUnit() {
        kv::GameObject* obj =
            Master::LoadTemplate("Characters/Units/TestUnit").Instantiate(gameplay().unitsRoot.Get(), &world());
        return obj ? obj->GetComponent<UnitController>() : nullptr;
    }
    // A unit without an icon object counts as not shown.
    static bool IconShown(UnitController* unit) { return unit->removeIcon && unit->removeIcon->activeSelf(); }

    // What the dispatcher found under the finger, then the HUD's touch-in handler.
    void TouchOn(std::vector<kv::GameObject*> objects) {
        // The list is replaced, not extended, so each call is a separate touch; an empty list
        // stands for bare ground.
        TouchController* touch = Master::Touch.Get();
        touch->listObjectsAtMousePosition.clear();
        for (kv::GameObject* o : objects) touch->listObjectsAtMousePosition.emplace_back(o);
        hud().OnTouchInScreen();
    }
};

TEST_F(HudTest, RegistersAndLabelsFollowGoldAndLevel) {
    Start(3);
    EXPECT_EQ(Master::UI.Get(), Master::UIGameplay.Get());
    gameplay().gold = 1234;
    Step();
    EXPECT_EQ(hud().totalGoldLabel->text(), "1234");
    EXPECT_EQ(hud().levelIndexLabel->text(), "Level 3");
}

TEST_F(HudTest, TheLessonGoldComesOnTopOfTheLevelsUntilTheRemoveLessonIsDone) {
    Start(2, false);
    EXPECT_EQ(gameplay().gold, kGold + UIControllerGameplay::kRemoveLessonGold);

    Master::ResetStatics();
    UIController::ResetStatics();
    Boot();
    // Start() cannot be used for this second battle: the done flag has to be stored after Boot()
    // and before the scene loads, as the gold is settled at the start. The level rows written by
    // the first Start() still apply, hence the plain 150.
    prefs().SetInt(PrefKeys::isTutorialDone(10), 1);
    ASSERT_TRUE(LoadScene("Play"));
    levels().currentLevel = 2;
    Step();
    EXPECT_EQ(gameplay().gold, kGold);
}

TEST_F(HudTest, TheRemoveButtonShowsFromLevelTwo) {
    for (int level : {1, 2}) {
        Master::ResetStatics();
        UIController::ResetStatics();
        Start(level, false);
        // Read without waiting for the title, so the button must be right from the start: hidden
        // for level 1, shown for level 2.
        EXPECT_EQ(Named("RemoveUnitButtonMain")->activeSelf(), level > 1) << level;
    }
}

TEST_F(HudTest, TheLevelTitleHoldsTheStartAndStandsStillWhilePaused) {
    Start(2, false);
    const double start = Now();
    kv::GameObject* title = Named("LevelTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(Master::isGameStart);

    Run(0.5);
    gameplay().PauseGame();
    const kv::Vec3 held = title->transform().position();
    Run(1.0);
    EXPECT_EQ(title->transform().position().x, held.x);
    EXPECT_FALSE(Master::isGameStart);
    gameplay().ResumeGame();

    // The paused second does not count: 0.5 seconds ran before the pause, so about 1.27 remain,
    // and the total still comes to 1.77 within two and a half frames.
    const double started = RunUntil([] { return Master::isGameStart; });
    EXPECT_NEAR(started - start, kTitleTime, 2.5 * battle_test::kFrame);
    Step();
    EXPECT_EQ(Named("LevelTitle"), nullptr) << "the title is gone once the battle starts";
}

TEST_F(HudTest, TheProgressBarGlidesToTheShareSpawnedAndStopsThere) {
    Start();
    kv::Slider* bar = hud().zombieProgressSlider.Get();
    ASSERT_NE(bar, nullptr);
    // The target is index over total, 8 / 10 = 0.8. At 0.5 a second the bar stands at 0.25 after
    // half a second and needs 1.6 seconds in all, which the later 2.0 second run more than covers.
    spawner().totalSequences = 10;
    spawner().totalSequenceIndex = 8;
    Run(0.5);
    EXPECT_NEAR(bar->value(), 0.25f, 0.01f) << "0.5 a second of game time";
    gameplay().PauseGame();
    const float paused = bar->value();
    Run(1.0);
    EXPECT_EQ(bar->value(), paused);
    gameplay().ResumeGame();
    Run(2.0);
    EXPECT_FLOAT_EQ(bar->value(), 0.8f);
    // The share falls to 5 / 10 = 0.5, below the 0.8 already shown, and the bar must hold its
    // place.
    spawner().totalSequenceIndex = 5;
    Run(0.5);
    EXPECT_FLOAT_EQ(bar->value(), 0.8f) << "never moves back";
}

TEST_F(HudTest, TheSpeedButtonTogglesOneAndTwoAndShowsTheNextSpeed) {
    Start();
    hud().ChangeGameSpeed();
    Step();
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 2.0f);
    // At double speed the button carries the texture for speed 1, since it shows what the next
    // press will give.
    EXPECT_EQ(hud().changeSpeedButton->texture(), UIControllerGameplay::kSpeed1Texture);
    hud().ChangeGameSpeed();
    Step();
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_EQ(hud().changeSpeedButton->texture(), UIControllerGameplay::kSpeed2Texture);
}

TEST_F(HudTest, PauseOpensThePauseDialogAndStopsTheBattle) {
    Start();
    // Taken before the pause, so two seconds of frames with the clock stopped must leave it
    // unchanged.
    const int gold = gameplay().gold;
    hud().PauseButton_OnClick();
    Run(2.0);
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"PauseGame"});
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 0.0f);
    EXPECT_EQ(gameplay().gold, gold) << "no gold tick while paused";
}

TEST_F(HudTest, TheNewEnemyNoticeShowsForTenSecondsOfGameTimeAndOpensTheEnemyCard) {
    Start();
    kv::GameObject* notice = hud().newEnemy.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->activeSelf());
    hud().SetNewEnemy("03");
    EXPECT_TRUE(notice->activeSelf());
    // 9.9 and then 0.2 seconds put the two checks on either side of the ten-second limit.
    Run(9.9);
    EXPECT_TRUE(notice->activeSelf());
    Run(0.2);
    EXPECT_FALSE(notice->activeSelf());

    hud().SetNewEnemy("04");
    // A click hides the notice at once instead of waiting out its ten seconds, and the card it
    // opens stops the clock.
    hud().NewEnemyButton_OnClick();
    Step();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"EnemyInfoDialog"});
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 0.0f);
}

TEST_F(HudTest, AnEnemyCardThatCannotOpenLeavesTheBattleRunning) {
    std::vector<LevelRow> levels{{1, 3, 5, 5, kGold, {{SequenceRow{1000, {{"01", 1}}}}}}};
    WriteScreens(levels);
    std::filesystem::remove(dataDir().parent_path() / "resources/Prefabs/UI/Dialogs/EnemyInfoDialog.xml");
    StartBattle(1);
    Run(kTitleTime + 0.1);
    // The game ships the dialog: once the battle is up, only the test's own folder is searched.
    world().Service<kv::Resources>()->SetRoots({(dataDir().parent_path() / "resources").string()});
    // The click must not leave the clock stopped when no dialog came up, because the player would
    // then have nothing to close to resume the battle.
    hud().SetNewEnemy("02");
    hud().NewEnemyButton_OnClick();
    Step();
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f);
}

TEST_F(HudTest, RemoveModeMarksEveryUnitAndEndsOnATouchBesideThem) {
    Start();
    UnitController* a = AddUnit();
    UnitController* b = AddUnit();
    ASSERT_TRUE(a && b);
    // A scientist: tagged "Unit" but no unit behaviour.
    kv::GameObject* scientist = world().CreateObject("Scientist", gameplay().unitsRoot.Get());
    scientist->SetTag("Unit");
    Step();

    // Only the two real units are checked for icons; the tagged object without a UnitController
    // must simply not upset the marking.
    hud().ToggleShowRemoveIconUnit();
    EXPECT_TRUE(hud().isShowingRemoveIconUnit);
    EXPECT_TRUE(IconShown(a) && IconShown(b));

    // On a unit or on the remove button the mode stays; on empty ground it ends.
    TouchOn({a->gameObject()});
    EXPECT_TRUE(hud().isShowingRemoveIconUnit);
    TouchOn({Named("RemoveUnitButton")});
    EXPECT_TRUE(hud().isShowingRemoveIconUnit);
    TouchOn({});
    EXPECT_FALSE(hud().isShowingRemoveIconUnit);
    EXPECT_FALSE(IconShown(a) || IconShown(b));

    // The button toggles it back off; tapping a marked unit removes it and ends the mode.
    hud().ToggleShowRemoveIconUnit();
    hud().ToggleShowRemoveIconUnit();
    EXPECT_FALSE(hud().isShowingRemoveIconUnit);
    hud().ShowRemoveIconUnit();
    const int dead = gameplay().unitsDead;
    // Both calls make up one tap, the unit's handler first and the HUD's second. A touch on this
    // same unit kept the mode earlier, so here it is the removal that ends it.
    a->OnTouchIn();
    TouchOn({a->gameObject()});
    EXPECT_EQ(gameplay().unitsDead, dead + 1);
    EXPECT_FALSE(hud().isShowingRemoveIconUnit);
    // The surviving unit must lose its mark too.
    EXPECT_FALSE(IconShown(b));
}

TEST_F(HudTest, RemoveModeNeedsAUnitToMark) {
    Start();
    kv::GameObject* scientist = world().CreateObject("Scientist", gameplay().unitsRoot.Get());
    scientist->SetTag("Unit");
    // The "Unit" tag alone is not enough: with no UnitController to mark, the mode must not switch
    // on at all.
    hud().ShowRemoveIconUnit();
    EXPECT_FALSE(hud().isShowingRemoveIconUnit);
}

}  // namespace
