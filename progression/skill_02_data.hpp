#pragma once
// The freeze area's effect values: its catalogue row, how long it freezes and its radius (in
// hundredths of a world unit) after the player's upgrades. Base values are constants of the game.
#include "progression/skill_data.hpp"

class Skill_02_Data : public SkillData {
  public:
    static constexpr float kBaseFreezeTime = 2;
    static constexpr float kBaseRaridus = 25;

    float FreezeTime = kBaseFreezeTime;
    float Raridus = kBaseRaridus;

    // Both values after `upgraded` upgrades of `increasePercent` each.
    void SetUpgraded(int upgraded, float increasePercent);
};
