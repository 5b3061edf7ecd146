#pragma once
// The level catalogue and the player's progress through the levels. Reads
// "Data/Levels/LevelData" when created, derives a normal and a hard version of every level, and
// keeps the level being played (`currentLevel`), the furthest level won in each mode and the
// stars per level in the preference store. Registered in Master::LevelData; it lives on the
// registry object, so it survives scene loads with `currentLevel`.
//
// Bad entries never reach a battle: an enemy whose lane is outside its level's lanes, and (once
// the enemy catalogue is registered) an enemy whose EnemyID has no catalogue row, are dropped
// from the played versions with one warning naming level, wave and sequence. A level number
// outside the catalogue warns and yields none. Without a preference store the progress reads as
// its defaults and writes are dropped.
#include <string>
#include <vector>

#include "battle/game_difficult.hpp"
#include "battle/level_data.hpp"
#include "battle/level_data_collection.hpp"
#include "battle/scientist_at_level.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class PreferenceStore;
}

class LevelDataController : public kv::Behaviour {
    KV_COMPONENT(LevelDataController)
  public:
    static constexpr int kDefaultTotalLevel = 56;
    // Normal mode: in levels of at least kNormalMinWaves waves, every sequence but the first of
    // each wave from index kNormalFirstWave on waits kNormalExtraTime longer.
    static constexpr int kNormalMinWaves = 5;
    static constexpr int kNormalFirstWave = 4;
    static constexpr float kNormalExtraTime = 1.0f;
    // Hard mode: in the first kHardWaves waves, every sequence from index kHardFirstSequence on
    // waits kHardTimeLess less.
    static constexpr int kHardWaves = 4;
    static constexpr int kHardFirstSequence = 2;
    static constexpr float kHardTimeLess = 1.5f;
    // The quest whose progress is the furthest normal level won.
    static constexpr const char* kLastLevelQuestID = "02";

    LevelDataCollection levelDataCollection;        // as read
    LevelDataCollection levelDataCollectionNormal;  // as played in normal mode
    LevelDataCollection levelDataCollectionHard;    // as played in hard mode
    int totalLevel = kDefaultTotalLevel;
    int lastLevel = 1;
    int currentLevel = 1;
    std::vector<ScientistAtLevel> listScientistAtLevel;  // set in the template
    bool isUnlockedHardLevel = false;

    // Reads the catalogue from the resources and derives it (below). A missing or malformed file
    // logs its fault and leaves the catalogue empty (the start-up check has already stopped the
    // game on it).
    void LoadLevelData();
    // Steps 2 to 7 of the load on a catalogue already read: renumber, read "LastLevel", copy,
    // adjust both copies, drop the entries with a lane outside their level.
    void SetLevelDataCollection(LevelDataCollection collection);

    // The played version of level `levelIndex` (1-based); none, with a warning, outside
    // 1..totalLevel.
    const LevelData* GetLevelDataByIndex(int levelIndex, GameDifficult gameDifficult);

    int GetStarAtLevel(int level) const;
    int GetStarAtLevelHard(int level) const;
    void SetStarAtLevel(int level, int star);
    void SetStarAtLevelHard(int level, int star);
    // Raises lastLevel (stored and saved) when `level` is beyond it.
    void SetLastLevel(int level);
    // "LastLevel" as stored (0 without a store), at most INT_MAX - 1: callers ask for the level
    // after the furthest one, and a hand-edited INT_MAX must not overflow there.
    static int ReadLastLevel(const kv::PreferenceStore* prefs);
    // "LastLevelHard", stored and saved on every write.
    int lastLevelHard() const;
    void lastLevelHard(int value);
    // Stars of the normal levels 1..lastLevel.
    int GetTotalStarAtLevelsGot() const;
    bool isScientistAtLevel(int level) const;
    // Distinct EnemyIDs of the normal version of `level`, in order of first appearance; empty
    // outside the catalogue.
    std::vector<std::string> GetEnemiesAtLevel(int level);

    void Awake() override;

  private:
    kv::PreferenceStore* Prefs() const;
    // Drops, once per level and mode, the entries whose EnemyID has no enemy catalogue row.
    LevelData* Checked(int levelIndex, GameDifficult gameDifficult);

    std::vector<bool> enemiesCheckedNormal_;
    std::vector<bool> enemiesCheckedHard_;
};
