#pragma once
// The battle scene of the battle fixture with a HUD: a "UI Root" holding every widget the HUD
// binds by name and the battle HUD itself, after the battle controller. The dialog layer, the
// anchors, the door transition and the results dialog are the shipped templates; the small
// dialogs the battle opens (pause, enemy card, energy refill, hard-mode notice) are plain
// stand-ins of the test's own, so only their opening is watched here.
#include <string>
#include <vector>

#include "battle/battle_fixture.hpp"
#include "engine/tween/tweens.hpp"
#include "screens/dialogs/level_complete_dialog.hpp"
#include "screens/ui_controller.hpp"
#include "screens/ui_controller_gameplay.hpp"

namespace battle_screens_test {

class BattleScreensFixture : public battle_test::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UIController::ResetStatics();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        UIController::ResetStatics();
    }

    // `levels` as in the battle fixture, and the battle scene "Play" with its HUD. A unit
    // template "Characters/Units/TestUnit" (tagged "Unit", with its remove icon) is added too.
    void WriteScreens(const std::vector<battle_test::LevelRow>& levels) {
        WriteContent(levels);
        for (const char* name : {"PauseGame", "EnemyInfoDialog", "FillEnergyDialog", "UnlockedHardLevelDialog"})
            AddResource(std::string("Prefabs/UI/Dialogs/") + name + ".xml",
                        "<Template format=\"1\"><Object layer=\"Dialog\"><DialogController/><Panel depth=\"100\"/>"
                        "</Object></Template>");
        AddResource("Prefabs/Characters/Units/TestUnit.xml",
                    "<Template format=\"1\"><Object tag=\"Unit\"><UnitController/>"
                    "<Object name=\"RemoveIcon\" active=\"false\"/></Object></Template>");
        AddScene("Play", std::string(kGameplayRoot) + kUIRoot + R"(
  <Object name="Battle">
    <LevelController/>
    <LaneController unitsPositionRoot="Gameplay Root/UnitsPosition" maxLane="5"/>
    <GameplayController/>
  </Object>
  <Object name="UIControllerGameplay">
    <UIControllerGameplay/>
  </Object>
)");
        AddScene("Menu", "");
    }

    UIControllerGameplay& hud() { return *Master::UIGameplay.Get(); }

    // The open dialogs, oldest first.
    std::vector<std::string> OpenDialogs() {
        std::vector<std::string> names;
        for (const auto& d : UIController::DialogsShowing())
            if (const kv::GameObject* o = d.Get()) names.push_back(o->name());
        return names;
    }
    LevelCompleteDialog* Results() { return world().FindObjectOfType<LevelCompleteDialog>(true); }

    // Ends the battle now (as the completion check would) and runs real time until the results
    // dialog has opened and finished its one-second slide.
    LevelCompleteDialog* DecideAndOpenResults(bool victory) {
        if (!victory) gameplay().InstantLost();
        gameplay().InstantWin();
        gameplay().CheckLevelComplete();
        RunUntil([&] { return Results() != nullptr; }, 4 * 60);
        Run(1.0);
        return Results();
    }

    // Runs real time until the results' buttons take touches, closing the notices that open over
    // the results before the buttons come (each notice's close lets the sequence go on); returns
    // the names of the notices closed.
    std::vector<std::string> RunUntilButtons(LevelCompleteDialog& d, double seconds = 12) {
        std::vector<std::string> closed;
        for (int i = 0; i < static_cast<int>(seconds * 60) && !d.isCanClick; ++i) {
            const bool buttonsComing = d.allButtons && d.allButtons->activeSelf();
            const auto& open = UIController::DialogsShowing();
            if (!open.empty() && !buttonsComing)
                if (kv::GameObject* top = open.back().Get(); top && top != d.gameObject())
                    if (auto* notice = top->GetComponent<DialogController>();
                        notice && !kv::Tweens::IsTweening(top)) {
                        closed.push_back(top->name());
                        notice->Close();
                    }
            Step();
        }
        return closed;
    }

    static constexpr const char* kGameplayRoot = R"(
  <Object name="Gameplay Root" layer="Gameplay" position="-1.7777778,-1" scale="0.0027777778,0.0027777778">
    <Object name="Camera"><Camera/></Object>
    <Object name="Units"/>
    <Object name="Enemies"/>
    <Object name="Skills"/>
    <Object name="OutOfScreenLeft" position="-100,360"/>
    <Object name="OutOfScreenTop" position="640,820"/>
    <Object name="OutOfScreenRight" position="1400,360"/>
    <Object name="OutOfScreenBottom" position="640,-100"/>
    <Object name="UnitSelectGrid"><Grid cellWidth="90"/></Object>
    <Object name="SkillSelectGrid"><Grid/></Object>
    <Object name="UnitsPosition" position="200,500"><Grid arrangement="1" cellHeight="100"/></Object>
  </Object>
)";

    static constexpr const char* kUIRoot = R"(
  <Object name="UI Root" layer="UI" scale="0.0027777778,0.0027777778">
    <Object name="Camera"><Camera depth="2"/></Object>
    <Object name="Dialogs"/>
    <Object name="TotalGoldValue"><Label/></Object>
    <Object name="LevelIndexLabel"><Label/></Object>
    <Object name="ZombieProgressSlider">
      <Slider value="0"/>
      <Object name="Fill"><SpriteWidget fillType="1"/></Object>
    </Object>
    <Object name="NewEnemy"><Object name="EnemyIcon"><SpriteWidget/></Object></Object>
    <Object name="ChangeSpeedButton"><TextureWidget texture="Textures/UI/x2Speed"/></Object>
    <Object name="BoostEXPButton">
      <Object name="EXPBoostIcon"><TextureWidget/></Object>
      <Object name="TimeRemainingBoostingEXP" active="false">
        <Object name="TimeCountdownBoostingEXP"><Label/></Object>
      </Object>
    </Object>
    <Object name="RemoveUnitButtonMain"><Object name="RemoveUnitButton"/></Object>
  </Object>
)";
};

}  // namespace battle_screens_test
