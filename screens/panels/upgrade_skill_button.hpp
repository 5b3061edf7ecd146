#pragma once
// Tap handler on a skill's upgrade button. The skill's group "Skill_<id>" is the button's
// grandparent; the tap reaches the skill panel of menu hub panel 2.
#include "engine/scene/behaviour.hpp"

class UpgradeSkillButton : public kv::Behaviour {
    KV_COMPONENT(UpgradeSkillButton)
  public:
    // Plays the buying sound and hands this object to the skill panel.
    void OnClick();
};
