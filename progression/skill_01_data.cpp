/*
 * Recomputes the mine's damage from its fixed base, so repeated calls do not compound.
 */
#include "progression/skill_01_data.hpp"

#include "core/master.hpp"

void Skill_01_Data::SetUpgraded(int upgraded, float increasePercent) {
    Damage = Master::IncreaseValues(kBaseDamage, upgraded, increasePercent);
}
