/*
 * Keeps the level catalogue in memory and the player's progress in the preference store.
 * SetLevelDataCollection renumbers the records, makes a Normal and a Hard copy, changes their
 * timings and removes entries that cannot be played, while levelDataCollection keeps the
 * unadjusted times and entries. Records are handed out through Checked, which finishes the
 * cleaning on a level's first use, once the enemy catalogue is registered. Star counts and the
 * last Hard level are read from the store on each call, but lastLevel is cached at load and raised
 * by SetLastLevel.
 */
#include "battle/level_data_controller.hpp"

#include <algorithm>
#include <climits>

#include "battle/enemy_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "progression/quest_data_controller.hpp"

KV_REGISTER_RECORD(ScientistAtLevel) {
    r.Field("level", &ScientistAtLevel::level)
        .Field("lane", &ScientistAtLevel::lane)
        .Field("positionInLane", &ScientistAtLevel::positionInLane);
}

KV_REGISTER_TYPE(LevelDataController, kv::Behaviour) {
    t.Field("listScientistAtLevel", &LevelDataController::listScientistAtLevel);
}

namespace {

// Levels count from 1 but waves and sequences from 0, so "wave 4" in a warning is the level's
// fifth wave.
std::string Place(int level, size_t wave, size_t sequence) {
    return "LevelData: level " + std::to_string(level) + ", wave " + std::to_string(wave) + ", sequence " +
           std::to_string(sequence);
}

// Removes the entries of every sequence of `level` for which `bad` says why they cannot be
// played, warning once per entry.
template <class Why>
void DropEntries(LevelData& level, Why bad) {
    for (size_t w = 0; w < level.ListWaves.size(); ++w) {
        auto& sequences = level.ListWaves[w].ListSequences;
        for (size_t s = 0; s < sequences.size(); ++s) {
            auto& entries = sequences[s].ListEnemyAtSequence;
            // Only entries are removed. A sequence that loses all of them stays, so sequence
            // indices and the waits between sequences do not shift.
            std::vector<EnemyAtSequence> kept;
            for (size_t e = 0; e < entries.size(); ++e) {
                // The callback answers with the reason for dropping the entry, or with no text to
                // keep it.
                std::string why = bad(entries[e]);
                if (why.empty()) {
                    kept.push_back(entries[e]);
                    continue;
                }
                std::string message = Place(level.LevelIndex, w, s) + ", entry " + std::to_string(e) + ": " + why +
                                      "; the enemy is skipped";
                // The message is its own key, and the Normal and Hard copies produce the same
                // text, so an entry that is bad in both is reported once.
                kv::Log::WarningOnce(message, message);
            }
            entries = std::move(kept);
        }
    }
}

}  // namespace

void LevelDataController::Awake() {
    // The object outlives scene changes, so the catalogue is not read again for each battle.
    world().DontDestroyOnLoad(gameObject());
    Master::LevelData.SetIfEmpty(this);
    LoadLevelData();
}

kv::PreferenceStore* LevelDataController::Prefs() const {
    // Without a game object there is no world to ask for the store. Readers then fall back to 0
    // and writers store nothing.
    return gameObject() ? world().Service<kv::PreferenceStore>() : nullptr;
}

void LevelDataController::LoadLevelData() {
    LevelDataCollection collection;
    const kv::Resources* resources = nullptr;
    if (auto* loader = world().Service<kv::ContentLoader>()) resources = &loader->resources();
    if (!resources) resources = world().Service<kv::Resources>();
    if (resources) {
        kv::SourceError error;
        if (auto read = LevelDataCollection::Load(*resources, &error))
            collection = std::move(*read);
        else
            kv::Log::WarningOnce("LevelData load", error.Message());
    }
    // Also called after a failed load, with an empty collection: totalLevel becomes 0 and every
    // level number counts as outside the catalogue.
    SetLevelDataCollection(std::move(collection));
}

// Replaces all records, so a pointer obtained earlier from GetLevelDataByIndex must not be used
// after this call.
void LevelDataController::SetLevelDataCollection(LevelDataCollection collection) {
    levelDataCollection = std::move(collection);
    // 2. Renumber by position.
    for (size_t i = 0; i < levelDataCollection.ListLevelData.size(); ++i)
        levelDataCollection.ListLevelData[i].LevelIndex = static_cast<int>(i) + 1;
    // 3. Progress and size.
    const kv::PreferenceStore* prefs = Prefs();
    lastLevel = ReadLastLevel(prefs);
    totalLevel = static_cast<int>(levelDataCollection.ListLevelData.size());
    // 4. Two independent copies (the records are values: copying copies every list).
    levelDataCollectionNormal = levelDataCollection;
    // Copied after the renumbering, so both carry the final LevelIndex, and before the timing
    // steps, so neither picks up the other's changes.
    levelDataCollectionHard = levelDataCollection;
    // 5. Normal: long levels slow down from their fifth wave on.
    for (LevelData& level : levelDataCollectionNormal.ListLevelData) {
        if (static_cast<int>(level.ListWaves.size()) < kNormalMinWaves) continue;
        for (size_t w = kNormalFirstWave; w < level.ListWaves.size(); ++w) {
            auto& sequences = level.ListWaves[w].ListSequences;
            // The first sequence keeps its time, so the wave opens as before. Times are waits
            // after the previous sequence, so the extra adds up: in a wave of 4 sequences the last
            // one comes 3 * kNormalExtraTime later.
            for (size_t s = 1; s < sequences.size(); ++s) sequences[s].Time += kNormalExtraTime;
        }
    }
    // 6. Hard: the opening waves come tighter (0 or less is a wait of one frame).
    for (LevelData& level : levelDataCollectionHard.ListLevelData) {
        // The smaller of the two counts keeps the loop inside levels that have fewer than
        // kHardWaves waves.
        const size_t waves = std::min(level.ListWaves.size(), static_cast<size_t>(kHardWaves));
        for (size_t w = 0; w < waves; ++w) {
            auto& sequences = level.ListWaves[w].ListSequences;
            for (size_t s = kHardFirstSequence; s < sequences.size(); ++s) sequences[s].Time -= kHardTimeLess;
        }
    }
    // 7.
    isUnlockedHardLevel = lastLevel >= totalLevel;

    // Entries whose lane is not one of the level's lanes cannot be spawned.
    for (LevelDataCollection* played : {&levelDataCollectionNormal, &levelDataCollectionHard})
        for (LevelData& level : played->ListLevelData)
            DropEntries(level, [&level](const EnemyAtSequence& e) -> std::string {
                // With 3 lanes, entries in lanes 1 to 3 stay, while 0 and 4 are dropped.
                if (e.Lane >= 1 && e.Lane <= level.NumberOfLanes) return {};
                return "lane " + std::to_string(e.Lane) + " of enemy \"" + e.EnemyID + "\" is outside the level's " +
                       std::to_string(level.NumberOfLanes) + " lanes";
            });
    // The star rating divides by NumberOfUnitsAllowedDead: a level allows at least one loss.
    for (LevelDataCollection* played : {&levelDataCollectionNormal, &levelDataCollectionHard})
        for (LevelData& level : played->ListLevelData)
            if (level.NumberOfUnitsAllowedDead < 1) {
                std::string message = "LevelData: level " + std::to_string(level.LevelIndex) +
                                      ": NumberOfUnitsAllowedDead " + std::to_string(level.NumberOfUnitsAllowedDead) +
                                      " is below 1; 1 is used";
                kv::Log::WarningOnce(message, message);
                // Corrected in the two played copies only; levelDataCollection keeps the number as
                // read.
                level.NumberOfUnitsAllowedDead = 1;
            }
    // The new records have not been compared with the enemy catalogue yet, so every flag starts
    // false. One flag per level lets Checked use the same index for record and flag.
    enemiesCheckedNormal_.assign(static_cast<size_t>(totalLevel), false);
    enemiesCheckedHard_.assign(static_cast<size_t>(totalLevel), false);
}

LevelData* LevelDataController::Checked(int levelIndex, GameDifficult gameDifficult) {
    // With 10 levels, 0 and 11 both give null; 1 to 10 map to indices 0 to 9.
    if (levelIndex < 1 || levelIndex > totalLevel) {
        std::string message = "LevelData: level " + std::to_string(levelIndex) + " is outside the catalogue's " +
                              std::to_string(totalLevel) + " levels";
        kv::Log::WarningOnce(message, message);
        return nullptr;
    }
    const bool hard = gameDifficult == GameDifficult::Hard;
    auto& list = hard ? levelDataCollectionHard.ListLevelData : levelDataCollectionNormal.ListLevelData;
    auto& checked = hard ? enemiesCheckedHard_ : enemiesCheckedNormal_;
    const size_t i = static_cast<size_t>(levelIndex - 1);
    LevelData& level = list[i];
    // The enemy catalogue may register after this one: check each level when it is first used.
    if (const EnemyDataController* enemies = Master::EnemyData.Get(); enemies && !checked[i]) {
        // Set only when an enemy catalogue is present: a level used before that is returned
        // unfiltered and checked on a later call.
        checked[i] = true;
        DropEntries(level, [enemies](const EnemyAtSequence& e) -> std::string {
            if (enemies->GetEnemyDataByID(e.EnemyID)) return {};
            return "EnemyID \"" + e.EnemyID + "\" has no enemy catalogue row";
        });
    }
    // Points into the stored list, not to a copy, so changes made through it affect every later
    // user of the level.
    return &level;
}

const LevelData* LevelDataController::GetLevelDataByIndex(int levelIndex, GameDifficult gameDifficult) {
    return Checked(levelIndex, gameDifficult);
}

int LevelDataController::GetStarAtLevel(int level) const {
    const kv::PreferenceStore* prefs = Prefs();
    return prefs ? prefs->GetInt(PrefKeys::StarAtLevel(level), 0) : 0;
}

int LevelDataController::GetStarAtLevelHard(int level) const {
    const kv::PreferenceStore* prefs = Prefs();
    return prefs ? prefs->GetInt(PrefKeys::StarAtLevelHard(level), 0) : 0;
}

void LevelDataController::SetStarAtLevel(int level, int star) {
    if (kv::PreferenceStore* prefs = Prefs()) {
        // Written without comparing it with the stored count, so a lower star count replaces a
        // higher one. Saved at once instead of waiting for a later save.
        prefs->SetInt(PrefKeys::StarAtLevel(level), star);
        prefs->Save();
    }
}

void LevelDataController::SetStarAtLevelHard(int level, int star) {
    if (kv::PreferenceStore* prefs = Prefs()) {
        prefs->SetInt(PrefKeys::StarAtLevelHard(level), star);
        prefs->Save();
    }
}

void LevelDataController::SetLastLevel(int level) {
    // Progress only rises: with lastLevel 5, values 3 and 5 change nothing, while 6 is stored and
    // passed on to the quest.
    if (level <= lastLevel) return;
    lastLevel = level;
    if (kv::PreferenceStore* prefs = Prefs()) {
        prefs->SetInt(PrefKeys::LastLevel, lastLevel);
        prefs->Save();
    }
    if (QuestDataController* quests = Master::QuestData.Get()) quests->SetProgressValue(kLastLevelQuestID, lastLevel);
}

int LevelDataController::ReadLastLevel(const kv::PreferenceStore* prefs) {
    // The cap leaves room for one more step: a loop that runs up to and including lastLevel has to
    // count one past it to end, which would overflow at INT_MAX.
    return prefs ? std::min(prefs->GetInt(PrefKeys::LastLevel, 0), INT_MAX - 1) : 0;
}

int LevelDataController::lastLevelHard() const {
    const kv::PreferenceStore* prefs = Prefs();
    return prefs ? std::min(prefs->GetInt(PrefKeys::LastLevelHard, 0), INT_MAX - 1) : 0;
}

void LevelDataController::lastLevelHard(int value) {
    if (kv::PreferenceStore* prefs = Prefs()) {
        // Unlike SetLastLevel, this stores any value, even one below the current one.
        prefs->SetInt(PrefKeys::LastLevelHard, value);
        prefs->Save();
    }
}

int LevelDataController::GetTotalStarAtLevelsGot() const {
    int total = 0;
    // Adds Normal stars only, and only up to lastLevel: with lastLevel 3 and stars 3, 2 and 0 the
    // total is 5.
    for (int level = 1; level <= lastLevel; ++level) total += GetStarAtLevel(level);
    return total;
}

bool LevelDataController::isScientistAtLevel(int level) const {
    return std::any_of(listScientistAtLevel.begin(), listScientistAtLevel.end(),
                       [level](const ScientistAtLevel& s) { return s.level == level; });
}

std::vector<std::string> LevelDataController::GetEnemiesAtLevel(int level) {
    std::vector<std::string> ids;
    // Going through Checked leaves out ids without a catalogue row once the enemy catalogue is
    // registered. The Normal copy is enough, since Hard differs from it only in times.
    const LevelData* record = Checked(level, GameDifficult::Normal);
    if (!record) return ids;
    for (const Waves& wave : record->ListWaves)
        for (const Sequences& sequence : wave.ListSequences)
            for (const EnemyAtSequence& enemy : sequence.ListEnemyAtSequence)
                if (std::find(ids.begin(), ids.end(), enemy.EnemyID) == ids.end()) ids.push_back(enemy.EnemyID);
    return ids;
}
