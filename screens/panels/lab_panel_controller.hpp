#pragma once
// The headquarters (menu hub panel 6, "Headquarters"), the hub's home: every unit the player can
// take into the next battle stands idle on its own spot, a zombie and a scientist play their
// frames, and the panel offers the free reward, the quest-complete alert, the experience boost,
// the sound and music switches and the way to the map. Tapping a figure opens that unit in the
// unit panel. Most menu lessons start here.
//
// The figures are rebuilt on the first frame and on every opening, so a unit unlocked by the
// last battle stands in the lab on the way back. The free-reward check (every 2 s) and the boost
// display (every 1 s) start on the first frame and stop when the panel object goes.
#include <string>
#include <vector>

#include "core/object_template.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
class Label;
class TextureWidget;
}  // namespace kv

class LabPanelController : public kv::Behaviour {
    KV_COMPONENT(LabPanelController)
  public:
    static constexpr const char* kUnitInLabTemplate = "Characters/Units/UnitInLab";
    static constexpr const char* kNoBoostIcon = "Textures/UI/EXP_boost";
    static constexpr const char* kFreeRewardDialog = "FreeRewardDialog";
    static constexpr const char* kBuyBoostEXPDialog = "BuyBoostEXPDialog";
    static constexpr float kFreeRewardDialogDuration = 0.5f;
    static constexpr float kBoostDialogDuration = 0.4f;
    static constexpr double kCheckFreeRewardPeriod = 2.0;
    static constexpr double kBoostPeriod = 1.0;
    static constexpr int kStarsForUnitLesson = 150;
    static constexpr int kGemsForSkillLesson = 10;
    // The unit lesson points just below the first unit's figure.
    static constexpr float kUnitLessonArrowDrop = 0.12f;
    static constexpr float kUnitLessonArrowsDrop = 0.1f;
    static constexpr const char* kFirstUnitFigure = "UnitInLab_01";
    static constexpr const char* kFirstSkill = "01";

    kv::Ref<kv::GameObject> freeReward;
    kv::Ref<kv::GameObject> freeRewardTitle;
    kv::Ref<kv::GameObject> soundTexture;
    kv::Ref<kv::GameObject> musicTexture;
    kv::Ref<kv::GameObject> alertQuestCompleteIcon;
    kv::Ref<kv::GameObject> zombie;
    ObjectTemplate unitInLab;
    std::vector<kv::Ref<kv::GameObject>> listPositionsOfUnit;
    kv::Ref<kv::GameObject> timeRemainingBoostingEXP;
    kv::Ref<kv::Label> timeCountdownBoostingEXP;
    kv::Ref<kv::TextureWidget> expBoostIcon;
    kv::Ref<kv::GameObject> boostEXPButton;
    kv::Ref<kv::GameObject> scientist;

    void AssignObject();
    void OnOpen();
    void SetSettings();
    void ToggleAudioSettingButton_OnClick(kv::GameObject* go);
    void CheckAlertQuestComplete();
    void SetUnits();
    void CheckTutorial();
    void CheckFreeReward();
    void SetBoostEXP();
    void FreeRewardButton_OnClick();
    void BoostEXPButton_OnClick();
    void OpenMap();

    // The figure of a unit standing in the lab, or null.
    kv::GameObject* UnitFigure(const std::string& unitID) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Starts the frame animation on an object's FrameAnimation, if it has one.
    static void PlayFrames(kv::GameObject* obj);
    // Switches the caption's bobbing on or off; off puts it back where it rests.
    void SetBobbing(bool on);
    kv::Vec3 freeRewardTitleRest_{0, 0, 0};
    bool isAssign_ = false;
};
