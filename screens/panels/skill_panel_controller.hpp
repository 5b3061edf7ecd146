#pragma once
// The skill panel (menu hub panel 2, "Skills"): the three battle skills side by side, each with
// its picture, cooldown, strength values, a fifteen-step progress row and an upgrade button
// priced in gems. A skill whose unlock level lies ahead shows the locked picture and the level
// that unlocks it.
//
// The upgrade button is the only guard: it is enabled only while the skill is unlocked, has
// fewer than fifteen upgrades and the gem balance covers the price; a dimmed button has its
// collider off, so it takes no tap at all. The skill catalogue saves the count and the balance;
// the panel writes nothing itself. Every "OnOpen" re-reads progress, balance and values.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "screens/panels/skill_assign.hpp"

namespace kv {
class GameObject;
class Panel;
class TextureWidget;
}  // namespace kv

class SkillPanelController : public kv::Behaviour {
    KV_COMPONENT(SkillPanelController)
  public:
    static constexpr const char* kSkillIconPrefix = "Textures/Skills/Skill_";
    static constexpr const char* kSkillLockedIcon = "Textures/Skills/skill_locked";
    static constexpr const char* kProgressDone = "Textures/UI/upgrade_progress_icon_enable";
    static constexpr const char* kProgressOpen = "Textures/UI/upgrade_progress_icon_disable";
    static constexpr const char* kBuySound = "snd_buy";
    static constexpr float kBuyVolume = 0.8f;
    static constexpr const char* kUnlockText = "Unlock at level ";
    static constexpr const char* kUpgradeCaption = "Upgrade";
    static constexpr const char* kMaxCaption = "Max";
    static constexpr int kMaxUpgrade = 15;
    static constexpr float kDimmedAlpha = 0.6f;

    SkillPanelController();

    // One per skill, "01", "02", "03" in that order.
    std::vector<std::unique_ptr<Skill_Assign>> listSkillAssign;
    bool isAssign = false;

    void AssignObject();
    void OnOpen();
    void SetInfo();
    // The first `value` icons show the done step, all others the open one.
    void SetProgressTexture(int value, const std::vector<kv::TextureWidget*>& icons);
    // Enables or dims an upgrade button; returns whether it is enabled.
    bool SetUpgradeButton(int requireGem, kv::Panel* upgradeButtonPanel, int currentUpgradeProgress,
                          bool isUnlock);
    void UpgardeSkillButton_OnClick(kv::GameObject* button);

    // The rules alone ---------------------------------------------------------------------
    // The level about to be played counts: lastLevel + 1 >= unlockAtLevel.
    static bool IsUnlocked(int lastLevel, int unlockAtLevel);
    static bool CanUpgrade(int gem, int requireGem, int currentUpgradeProgress, bool isUnlock);
    // The id of a tapped button: the part after the first "_" of its grandparent's name; empty
    // when there is none.
    static std::string SkillIDOfButton(const kv::GameObject* button);
    // The picture of a skill's card.
    static std::string IconOf(const std::string& skillID, bool isUnlock);

    void Awake() override;
    void Start() override;

  private:
    static constexpr int kLessonStep = 1;  // the skill lesson's step on this panel
    void ShowLessonStep();
};
