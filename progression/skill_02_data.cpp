/*
 * Derives freeze time and radius from their fixed bases, not from the current values, so repeated
 * calls do not compound.
 */
#include "progression/skill_02_data.hpp"

#include "core/master.hpp"

void Skill_02_Data::SetUpgraded(int upgraded, float increasePercent) {
    FreezeTime = Master::IncreaseValues(kBaseFreezeTime, upgraded, increasePercent);
    Raridus = Master::IncreaseValues(kBaseRaridus, upgraded, increasePercent);
}
