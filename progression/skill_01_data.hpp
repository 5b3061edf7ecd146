#pragma once
// The mine's effect values: its catalogue row and the damage of its blast after the player's
// upgrades. The base value is a constant of the game, not catalogue data.
#include "progression/skill_data.hpp"

class Skill_01_Data : public SkillData {
  public:
    static constexpr float kBaseDamage = 500;

    float Damage = kBaseDamage;

    // Damage after `upgraded` upgrades of `increasePercent` each.
    void SetUpgraded(int upgraded, float increasePercent);
};
