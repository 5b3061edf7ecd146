// The shipped battle scene's HUD and results dialog: everything the two bind is there, and
// their buttons answer real taps through the widget kit.
#include <string>

#include "battle/gameplay_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/dialogs/level_complete_dialog.hpp"
#include "screens/ui_controller_gameplay.hpp"
#include "screens/unit_level_exp.hpp"
#include "support/game_fixture.hpp"

namespace {

// Boots the shipped battle scene with the log diverted into a string, so a child that the HUD or
// results dialog fails to find shows up in the text as well as in the null checks.
class BattleScreensContent : public kv::testing::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        UIController::ResetStatics();
        kv::Log::SetCapture(&log);
    }
    void TearDown() override {
        // Capture ends before the fixture's string is destroyed; otherwise later messages would be
        // written through a dangling pointer.
        kv::Log::SetCapture(nullptr);
        GameFixture::TearDown();
        UIController::ResetStatics();
    }

    // The level is set after the scene loads but before its first step, so whatever runs in that
    // frame already sees it. The helper returns void because ASSERT macros need that.
    void LoadPlay(int level) {
        Boot();
        ASSERT_TRUE(LoadScene("Play"));
        ASSERT_TRUE(Master::LevelData);
        Master::LevelData->currentLevel = level;
        Step();
        ASSERT_TRUE(Master::UIGameplay);
    }
    // Turns seconds into steps at 60 a second. Adding a half rounds to the nearest step, so 2.1 s
    // gives 126 even if the product lands just below it.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // Taps the middle of a named object through the camera that draws it.
    void TapOn(kv::GameObject* obj, kv::Camera* camera) {
        ASSERT_TRUE(obj && camera);
        script().Tap(camera->WorldToScreen(obj->transform().position()));
        RunScript();
    }

    // Nothing the HUD, the results dialog or its rows look for is missing.
    void ExpectNoContentWarnings() {
        // Plain substring search over everything logged since SetUp: one mention of a name fails,
        // whatever the message says. Tests therefore call this last.
        for (const char* owner : {"UIControllerGameplay", "LevelCompleteDialog", "UnitLevelExp", "Prefabs/UI/LevelTitle",
                                  "Prefabs/Effects/Effect_Star", "Prefabs/Effects/Effect_LevelUp"})
            EXPECT_EQ(log.find(owner), std::string::npos) << log;
    }

    std::string log;
};

TEST_F(BattleScreensContent, TheHudBindsEveryWidgetAndItsButtonsAnswerTaps) {
    LoadPlay(3);
    UIControllerGameplay& hud = *Master::UIGameplay.Get();
    EXPECT_TRUE(hud.totalGoldLabel && hud.zombieProgressSlider && hud.levelIndexLabel && hud.newEnemy &&
                hud.changeSpeedButton && hud.timeRemainingBoostingEXP && hud.timeCountdownBoostingEXP &&
                hud.expBoostIcon && hud.boostEXPButton && hud.removeUnitButtonMain);
    for (const auto& anchor : hud.pos) EXPECT_TRUE(anchor);
    // The battle controller's first frame comes first, so the lesson gold is kept.
    ASSERT_TRUE(Master::Level);
    // The sum is exact, so a bonus that is lost, overwritten or added twice fails here.
    EXPECT_EQ(Master::Gameplay->gold,
              Master::Level->currentLevelData.InitialGold + UIControllerGameplay::kRemoveLessonGold);
    EXPECT_TRUE(Master::GetChildByName(nullptr, "LevelTitle")) << "the title opens the battle";
    EXPECT_TRUE(hud.removeUnitButtonMain->activeSelf());
    Run(2.0);
    ASSERT_TRUE(Master::isGameStart);

    TapOn(hud.changeSpeedButton->gameObject(), hud.camera.Get());
    EXPECT_FLOAT_EQ(Master::Gameplay->currentTimeScale, 2.0f);
    // The tap is aimed at the object named RemoveUnitButton, not at removeUnitButtonMain, the
    // field checked above.
    TapOn(Master::GetChildByName(nullptr, "RemoveUnitButton"), hud.camera.Get());
    EXPECT_FALSE(hud.isShowingRemoveIconUnit) << "no unit on the field to mark";
    ExpectNoContentWarnings();
}

TEST_F(BattleScreensContent, TheResultsDialogBindsEveryChildAndNextAnswersATap) {
    LoadPlay(1);
    Run(2.0);
    GameplayController& battle = *Master::Gameplay.Get();
    // InstantWin and a direct call of the completion check decide the battle at once, so no wave
    // has to be fought before the results open.
    battle.InstantWin();
    battle.CheckLevelComplete();
    Run(2.1);
    LevelCompleteDialog* d = world().FindObjectOfType<LevelCompleteDialog>(true);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->completeStatus && d->starReward && d->starRewardLabel && d->gemReward && d->gemRewardLabel &&
                d->allButtons && d->buttons && d->nextButton && d->shareButtons && d->unitLevelExpGrid &&
                d->timeRemainingBoostingEXP && d->timeCountdownBoostingEXP && d->expBoostIcon &&
                d->boostEXPButton && d->hardModeIcon && d->menuButton);
    ASSERT_EQ(d->stars.size(), 3u);
    for (const auto& s : d->stars) EXPECT_TRUE(s);
    // One row is expected for each unit in the catalogue, not just for the units the player has
    // opened.
    ASSERT_EQ(d->listUnitLevelExp.size(), Master::UnitData->listUnitData.size());
    for (const auto& row : d->listUnitLevelExp)
        EXPECT_TRUE(row && row->unitIcon && row->levelLabel && row->expSlider && row->forceground);

    // A first win may open units or skills: their notices come over the results before the
    // buttons, each closed here as a player would.
    for (int i = 0; i < 12 * 60 && !d->isCanClick; ++i) {
        // The newest dialog is last in the list. It is closed only while the buttons are still
        // hidden, if it is not the results dialog itself, and once its own tween has ended.
        const auto& open = UIController::DialogsShowing();
        if (!d->allButtons->activeSelf() && !open.empty() && open.back().Get() != d->gameObject())
            if (auto* notice = open.back()->GetComponent<DialogController>();
                notice && !kv::Tweens::IsTweening(open.back().Get()))
                notice->Close();
        Step();
    }
    ASSERT_TRUE(d->isCanClick);
    // The results sit on the dialog layer, so the tap is projected through that layer's camera,
    // not the HUD's.
    TapOn(d->nextButton.Get(), UIController::Dialog::camera.Get());
    Run(2.0);
    EXPECT_EQ(Master::LevelData->currentLevel, 2);
    ASSERT_TRUE(Master::Gameplay);
    // The controller is fetched from Master again, since `battle` refers to the one that was won.
    // An empty result shows that this one has not been decided.
    EXPECT_FALSE(Master::Gameplay->lastResult.has_value()) << "the next battle";
    ExpectNoContentWarnings();
}

}  // namespace
