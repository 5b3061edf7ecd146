#pragma once
// The air strike's effect values: its catalogue row, the width of the marked stretch (the
// marker's x scale) and each rocket's damage after the player's upgrades. Base values are
// constants of the game.
#include "progression/skill_data.hpp"

class Skill_03_Data : public SkillData {
  public:
    static constexpr float kBaseRange = 40;
    static constexpr float kBaseDamage = 600;

    float Range = kBaseRange;
    float Damage = kBaseDamage;

    // Both values after `upgraded` upgrades of `increasePercent` each.
    void SetUpgraded(int upgraded, float increasePercent);
};
