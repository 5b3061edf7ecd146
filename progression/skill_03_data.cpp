/*
 * Derives the strike's width and rocket damage from their fixed bases, so repeated calls do not
 * compound.
 */
#include "progression/skill_03_data.hpp"

#include "core/master.hpp"

void Skill_03_Data::SetUpgraded(int upgraded, float increasePercent) {
    Range = Master::IncreaseValues(kBaseRange, upgraded, increasePercent);
    Damage = Master::IncreaseValues(kBaseDamage, upgraded, increasePercent);
}
