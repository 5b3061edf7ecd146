#pragma once
// The enemy catalogue: reads "Data/Characters/EnemyData" when created, answers the record of an
// id, a battle copy grown for level, difficulty and wave, whether the player has met an enemy
// type ("EnemyUnlock_" + id) and catalogue-wide views for the menus. Registered in
// Master::EnemyData; its object survives scene loads, and a second instance destroys its own
// object (it still reloads the catalogue).
//
// An unknown id yields none with one warning. Without the level catalogue the battle copy has no
// level growth; without a preference store every enemy reads as not met and unlocking is dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/enemy_data.hpp"
#include "battle/enemy_data_collection.hpp"
#include "battle/game_difficult.hpp"
#include "battle/stats_type.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class PreferenceStore;
}

class EnemyDataController : public kv::Behaviour {
    KV_COMPONENT(EnemyDataController)
  public:
    // Hard mode grows by totalLevel + currentLevel + kHardExtraSteps steps.
    static constexpr int kHardExtraSteps = 2;
    // percentIncrease of every growth: the constants of IncreaseStatsPerLevel as they are.
    static constexpr float kFullGrowth = 100.0f;
    static constexpr const char* kSavedFile = "/Resources/Data/Characters/EnemyData.xml";

    EnemyDataCollection enemyDataCollection;
    // The collection's own list (not a copy).
    std::vector<EnemyData>& listEnemyData = enemyDataCollection.ListEnemiesData;

    EnemyDataController() = default;
    EnemyDataController(const EnemyDataController&) = delete;
    EnemyDataController& operator=(const EnemyDataController&) = delete;

    // Reads the catalogue from the resources; a missing or malformed file logs its fault and
    // leaves the list empty (the start-up check has already stopped the game on it).
    void LoadEnemyData();
    void SetEnemyDataCollection(EnemyDataCollection collection);

    // The first record with exactly this id; null when there is none.
    const EnemyData* GetEnemyDataByID(std::string_view id) const;
    // A new record grown for Master::LevelData's currentLevel and totalLevel in `gameDifficulte`
    // and then for `currentWave` (the 0-based wave the spawner is running). None, with a warning,
    // for an unknown id.
    std::optional<EnemyData> GetEnemyDataWithUpgradeByID(std::string_view id, GameDifficult gameDifficulte,
                                                         int currentWave) const;
    // The level growth steps: Normal currentLevel - 1, Hard totalLevel + currentLevel + 2.
    static int GetLevelGrowthSteps(GameDifficult gameDifficulte, int currentLevel, int totalLevel);
    // A new record grown by `times` steps, percentIncrease scaling the per-step constants (100 =
    // as they are). Ability is not copied.
    static EnemyData UpgradeEnemy(const EnemyData& enemyData, int times, float percentIncrease);

    bool IsEnemyUnlock(std::string_view enemyID) const;
    void UnlockEnemy(std::string_view enemyID);
    // True the first time the player meets this enemy type (and marks it met).
    bool CheckAndUnlockEnemy(std::string_view enemyID);

    // The records of the enemies of a level (normal version), sorted by EnemyID, stable. Ids
    // without a record are skipped with a warning.
    std::vector<const EnemyData*> GetEnemiesAtLevel(int level) const;
    // The largest Health, Damage, MoveSpeed or AttackSpeed of the catalogue; 0 for Range and for
    // an empty catalogue.
    float GetBiggestValueStats(StatsType statsType) const;
    // value as a percentage of the largest; 0 when the largest is 0.
    float CalcPercentStatsValue(StatsType statsType, float value) const;

    // Authoring: writes the collection to the data folder + kSavedFile. False when there is no
    // data folder or the file cannot be written.
    bool Save(const EnemyDataCollection& collection) const;

    void Awake() override;

  private:
    kv::PreferenceStore* Prefs() const;
};
