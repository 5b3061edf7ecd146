/*
 * Builds the derived save keys by joining a fixed prefix with an id or number exactly as given, so
 * altering a prefix here would leave values saved under the old text unread.
 */
#include "core/pref_keys.hpp"

namespace {

std::string Join(std::string_view prefix, std::string_view id) {
    std::string key(prefix);
    key += id;
    return key;
}

}  // namespace

std::string PrefKeys::StarAtLevel(int level) {
    return Join("StarAtLevel_", std::to_string(level));
}

std::string PrefKeys::StarAtLevelHard(int level) {
    return Join("StarAtLevelHard_", std::to_string(level));
}

// Neither part is checked: "03" with "Level" gives "Unit_03_Upgrade_Level", while an empty id
// still yields a well-formed string, "Unit__Upgrade_Level", shared by every caller that passes
// one.
std::string PrefKeys::UnitUpgrade(std::string_view unitID, std::string_view stat) {
    std::string key = Join("Unit_", unitID);
    key += "_Upgrade_";
    key += stat;
    return key;
}

std::string PrefKeys::UpgradeSkill(std::string_view skillID) {
    return Join("UpgradeSkill_", skillID);
}

std::string PrefKeys::EnemyUnlock(std::string_view enemyID) {
    return Join("EnemyUnlock_", enemyID);
}

std::string PrefKeys::ItemQuantity(std::string_view itemID) {
    return Join("Item_Quantiy_", itemID);
}

std::string PrefKeys::CurrentProgressValueQuest(std::string_view questID) {
    return Join("CurrentProgressValueQuest_", questID);
}

std::string PrefKeys::CurrentStepQuest(std::string_view questID) {
    return Join("CurrentStepQuest_", questID);
}

std::string PrefKeys::isTutorialDone(int tutorialIndex) {
    return Join("isTutorialDone_", std::to_string(tutorialIndex));
}
