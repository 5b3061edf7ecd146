#pragma once
// The unit catalogue, each unit type's saved progress (level, experience, upgrade counters) and
// every formula that turns a catalogue row plus that progress into the stats a unit fights with.
// One instance for the whole run, on the registry object; registered in Master::UnitData when
// created, loaded on its first frame.
//
// Every growth is Master::IncreaseValues (single precision, one decimal, halves to even).
// Lookups by an identifier not in the catalogue give none. Rows are never changed after loading;
// computed records are fresh copies that belong to the caller.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "progression/unit_data.hpp"
#include "progression/unit_data_collection.hpp"
#include "progression/unit_upgrade_data.hpp"

class UnitDataController : public kv::Behaviour {
    KV_COMPONENT(UnitDataController)
  public:
    // Settings.
    int firstStarRequireUpgrade = 150;
    float increaseStarPercentPerUpgrade = 100;
    float maxTimeToShoot = 7;
    float minTimeToShoot = 0.2f;
    float firstMaxExp = 100;
    float percentIncreaseMaxExpPerLevel = 150;
    float expPerShoot = 5;
    // Base percent growth per upgrade bought; AttackSpeed, Level and Exp have no entry.
    std::map<std::string, float, std::less<>> increaseValuePercentPerUpgrade = DefaultIncreaseValuePercent();

    // Multipliers of the percent map for level growth and in-battle upgrades.
    static constexpr float kLevelGrowthFactor = 0.5f;
    static constexpr float kLevelGrowthFactorOther = 0.7f;
    static constexpr float kGameplayGrowthFactor = 0.6f;

    // The rows the panels list, in order.
    const std::vector<std::string> listStatsItem = {"Damage", "Health", "AttackSpeed", "Range", "Critical"};
    const std::vector<std::string> listInventoryItem = {"Chest", "Pants",  "Gloves",   "Boots",
                                                        "Cloak", "Weapon", "Necklace", "Ring"};
    const std::vector<std::string> listJewelItem = {"Amethyst", "Pearl", "HeartStone", "Ruby",
                                                    "Beryl",    "Topaz", "Emerald",    "Peridot"};
    const std::vector<std::string> listEnchItem = {"ChestEnchant", "WeaponEnchant", "GlovesEnchant",
                                                   "RingEnchant"};

    // State.
    UnitDataCollection unitDataCollection;
    std::vector<UnitData> listUnitData;  // the catalogue, file order
    int totalUnit = 0;
    std::vector<UnitUpgradeData> listUnitUpgradeData;  // one per catalogue row, same order
    std::vector<UnitData> listUnitAvailable;           // catalogue rows already unlocked

    static std::map<std::string, float, std::less<>> DefaultIncreaseValuePercent();

    // Loading ------------------------------------------------------------------------------
    // Reads the catalogue. A missing or malformed resource logs its fault (file, line, element)
    // and leaves the catalogue empty; the start-up content check stops the game before that.
    void LoadUnitData();
    void LoadUnitAvaiable();
    void LoadUnitUpgradeData();

    // Lookups ------------------------------------------------------------------------------
    // The catalogue row (first match in catalogue order), or null.
    const UnitData* GetUnitDataByID(std::string_view id) const;
    const UnitUpgradeData* GetUnitUpgradeDataByID(std::string_view id) const;

    // Formulas -----------------------------------------------------------------------------
    // A fresh record with the unit's saved upgrades and level applied; none for an unknown id.
    std::optional<UnitData> GetUnitDataWithUpgradeByID(std::string_view unitID) const;
    // `level` steps of level growth, applied to `unitData` in place.
    UnitData& GetUnitDataAfterUpgradeLevel(UnitData& unitData, int level) const;
    // `times` in-battle upgrades, applied to `unitData` in place.
    UnitData& GetUnitDataAfterUpgradeInGameplay(UnitData& unitData, int times) const;
    float CalculateAttackSpeedPerUpgrade(float currentAttackSpeed) const;
    // 0 for "Level", "Exp", unknown names and unknown units.
    int GetCurrentUpgradedStats(std::string_view unitID, std::string_view upgradeType) const;
    int GetStarRequireUpgrade(std::string_view unitID, std::string_view upgradeType) const;
    float GetMaxExpAtLevel(int level) const;
    float GetExpPerShootAtLevel(int level, float attackSpeed) const;

    // Progress -----------------------------------------------------------------------------
    // Buys one upgrade with stars (the wallet in Master::Stats) and returns the new stats.
    // Checks neither the balance nor the cap of 10: the panels do.
    std::optional<UnitData> doUpgradeUnitData(std::string_view unitID, std::string_view upgradeType);
    // Adds experience; returns {level-ups, experience carried into the final level}. Writes the
    // unit's level and experience without saving (the next save writes them).
    std::array<int, 2> IncreaseExp(float exp, std::string_view unitID);

    // Unlocks ------------------------------------------------------------------------------
    // Rows with UnlockAtLevel <= level; none when there is no such row.
    std::optional<std::vector<UnitData>> GetUnlockUnitsAtLevel(int level) const;
    // Rows with UnlockAtLevel == level; none when there is no such row.
    std::optional<std::vector<UnitData>> GetUnlockUnitAtLevel(int level) const;
    bool CheckUnitUnlocked(std::string_view unitID) const;
    // Shows the new-unit notice when the level just opened unlocks units, else runs
    // actionAfterClose at once.
    void CheckUnitUnlock(std::function<void()> actionAfterClose);
    // The notice's argument: each UnitID followed by "-" ("03-07-").
    static std::string UnlockNoticeText(const std::vector<UnitData>& rows);
    // The furthest normal level won (the level catalogue's lastLevel, saved as "LastLevel").
    int LastLevel() const;

    // Development writer: data folder + "/Resources/Data/Characters/UnitData.xml". Returns the
    // path written, empty on failure.
    std::string Save(const UnitDataCollection& collection);

    void Awake() override;
    void Start() override;

  private:
    float Percent(std::string_view type) const;
    const UnitUpgradeData* ProgressOf(std::string_view unitID) const;
};
