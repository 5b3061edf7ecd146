/*
 * Holds the enemy catalogue in memory and answers lookups, grown battle copies, unlock flags and
 * menu statistics from it. Awake registers the controller and loads the list; until then lookups
 * find nothing. Growth works on copies and leaves the catalogue records unchanged, while unlock
 * flags live in the preference store and not in the records. Record pointers handed out point into
 * the list, so they must not be kept across a reload.
 */
#include "battle/enemy_data_controller.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "battle/increase_stats_per_level.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(EnemyDataController, kv::Behaviour) {}

void EnemyDataController::Awake() {
    world().DontDestroyOnLoad(gameObject());
    // The first instance keeps the Master slot; a later one never replaces it.
    if (EnemyDataController* first = Master::EnemyData.Get(); first && first != this)
        world().Destroy(gameObject());
    else
        Master::EnemyData.Set(this);
    LoadEnemyData();
}

// The object is tested before world() is used, so a controller without a game object gets null,
// which the callers treat as having no store.
kv::PreferenceStore* EnemyDataController::Prefs() const {
    return gameObject() ? world().Service<kv::PreferenceStore>() : nullptr;
}

// The result is built in a local collection that stays empty on failure and replaces the old one
// either way, so a failed reload does not keep stale records.
void EnemyDataController::LoadEnemyData() {
    listEnemyData.clear();
    EnemyDataCollection collection;
    if (const auto* resources = world().Service<kv::Resources>()) {
        kv::SourceError error;
        if (auto read = EnemyDataCollection::Load(*resources, &error))
            collection = std::move(*read);
        else
            kv::Log::WarningOnce("EnemyData load", error.Message());
    }
    SetEnemyDataCollection(std::move(collection));
}

// Assigning into the existing member keeps listEnemyData bound to the same vector; replacing the
// records invalidates pointers to the earlier ones.
void EnemyDataController::SetEnemyDataCollection(EnemyDataCollection collection) {
    enemyDataCollection = std::move(collection);
}

const EnemyData* EnemyDataController::GetEnemyDataByID(std::string_view id) const {
    for (const EnemyData& e : listEnemyData)
        if (e.EnemyID == id) return &e;
    return nullptr;
}

// For level 3 with totalLevel 20, Normal gives 2 steps and Hard gives 20 + 3 + 2 = 25. Normal
// level 1 gives 0.
int EnemyDataController::GetLevelGrowthSteps(GameDifficult gameDifficulte, int currentLevel, int totalLevel) {
    if (gameDifficulte == GameDifficult::Hard) return totalLevel + currentLevel + kHardExtraSteps;
    return currentLevel - 1;
}

std::optional<EnemyData> EnemyDataController::GetEnemyDataWithUpgradeByID(std::string_view id,
                                                                           GameDifficult gameDifficulte,
                                                                           int currentWave) const {
    const EnemyData* record = GetEnemyDataByID(id);
    if (!record) {
        std::string message = "EnemyData: no enemy catalogue row for EnemyID \"" + std::string(id) + "\"";
        kv::Log::WarningOnce(message, message);
        return std::nullopt;
    }
    int steps = 0;
    if (const LevelDataController* levels = Master::LevelData.Get())
        steps = GetLevelGrowthSteps(gameDifficulte, levels->currentLevel, levels->totalLevel);
    // Growth runs in two passes, the wave pass starting from the values already grown for the
    // level. Normal level 5 in wave 2 takes 4 steps and then 2; wave 0 passes zero steps to the
    // second.
    EnemyData grown = UpgradeEnemy(*record, steps, kFullGrowth);
    return UpgradeEnemy(grown, currentWave, kFullGrowth);
}

EnemyData EnemyDataController::UpgradeEnemy(const EnemyData& enemyData, int times, float percentIncrease) {
    EnemyData out;
    out.EnemyID = enemyData.EnemyID;
    out.EnemyName = enemyData.EnemyName;
    out.Range = enemyData.Range;
    out.CoinDrop = enemyData.CoinDrop;
    // A percentIncrease of 100 gives a factor of 1, and 50 halves each per-step constant.
    const float f = percentIncrease / 100.0f;
    out.Health = Master::IncreaseValues(enemyData.Health, times, f * IncreaseStatsPerLevel::health);
    out.Damage = Master::IncreaseValues(enemyData.Damage, times, f * IncreaseStatsPerLevel::damage);
    out.MoveSpeed = Master::IncreaseValues(enemyData.MoveSpeed, times, f * IncreaseStatsPerLevel::moveSpeed);
    out.AttackSpeed = Master::IncreaseValues(enemyData.AttackSpeed, times, f * IncreaseStatsPerLevel::attackSpeed);
    return out;
}

// A key that was never written reads as 0, which means not met.
bool EnemyDataController::IsEnemyUnlock(std::string_view enemyID) const {
    const kv::PreferenceStore* prefs = Prefs();
    return prefs && prefs->GetInt(PrefKeys::EnemyUnlock(enemyID), 0) != 0;
}

void EnemyDataController::UnlockEnemy(std::string_view enemyID) {
    if (kv::PreferenceStore* prefs = Prefs()) {
        prefs->SetInt(PrefKeys::EnemyUnlock(enemyID), 1);
        prefs->Save();
    }
}

// The flag is read before it is set, so with a working store a second call for the same id returns
// false. Without a store nothing is remembered and each call returns true.
bool EnemyDataController::CheckAndUnlockEnemy(std::string_view enemyID) {
    if (IsEnemyUnlock(enemyID)) return false;
    UnlockEnemy(enemyID);
    return true;
}

std::vector<const EnemyData*> EnemyDataController::GetEnemiesAtLevel(int level) const {
    std::vector<const EnemyData*> records;
    LevelDataController* levels = Master::LevelData.Get();
    if (!levels) return records;
    for (const std::string& id : levels->GetEnemiesAtLevel(level)) {
        if (const EnemyData* record = GetEnemyDataByID(id)) {
            records.push_back(record);
        } else {
            std::string message = "EnemyData: level " + std::to_string(level) + " names EnemyID \"" + id +
                                  "\", which has no enemy catalogue row; it is skipped";
            kv::Log::WarningOnce(message, message);
        }
    }
    // Ids compare as text, so "10" comes before "2" while "02" comes before "10". An id the level
    // lists twice stays in the result twice.
    std::stable_sort(records.begin(), records.end(),
                     [](const EnemyData* a, const EnemyData* b) { return a->EnemyID < b->EnemyID; });
    return records;
}

namespace {
// Range has no maximum here and falls through to the final 0.
float StatOf(const EnemyData& e, StatsType statsType) {
    switch (statsType) {
        case StatsType::Health: return e.Health;
        case StatsType::Damage: return e.Damage;
        case StatsType::MoveSpeed: return e.MoveSpeed;
        case StatsType::AttackSpeed: return e.AttackSpeed;
        case StatsType::Range: break;
    }
    return 0.0f;
}
}  // namespace

float EnemyDataController::GetBiggestValueStats(StatsType statsType) const {
    if (listEnemyData.empty()) return 0.0f;
    // Starting from the first record instead of 0 keeps the maximum right even if all values are
    // negative.
    float biggest = StatOf(listEnemyData.front(), statsType);
    for (const EnemyData& e : listEnemyData) biggest = std::max(biggest, StatOf(e, statsType));
    return biggest;
}

// With a largest value of 200, a value of 50 gives 25. A grown value may exceed the catalogue's
// largest and give more than 100. The zero test covers an empty catalogue and Range, and prevents
// a division by zero.
float EnemyDataController::CalcPercentStatsValue(StatsType statsType, float value) const {
    const float biggest = GetBiggestValueStats(statsType);
    if (biggest == 0.0f) return 0.0f;
    return value / biggest * 100.0f;
}

bool EnemyDataController::Save(const EnemyDataCollection& collection) const {
    const kv::PreferenceStore* prefs = Prefs();
    if (!prefs) return false;
    const std::string path = prefs->dataDir() + kSavedFile;
    std::error_code ec;
    // A failure to create the folders is not reported here; the file then fails to open and the
    // test after close catches it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << collection.ToXml();
    // Closing first flushes the buffer, so a write error that only shows up then still makes the
    // result false.
    out.close();
    if (!out) {
        kv::Log::Warning("EnemyData: could not write " + path);
        return false;
    }
    kv::Log::Info("Saved XML to " + path);
    return true;
}
