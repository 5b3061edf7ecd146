#pragma once
// The wave spawner: turns the level record into a battle. On its first frame it takes the record
// of the level being played, lays out the lanes, sets the starting gold and places the level's
// scientists; once the battle starts it spawns each wave's sequences at their scripted times and
// opens the next wave only when the lanes are clear. Registered in Master::Level (battle scene).
//
// The first-frame set-up must come before the battle controller's first frame, which reads the
// level record: it runs in this behaviour's Start, or earlier on demand (SetUpLevel), whichever
// comes first, and only once.
//
// Bad entries never stop a battle: an enemy without a template or catalogue row, or in a lane
// the level did not lay out, is skipped with one warning naming level, wave and sequence; the
// sequence still counts as spawned. A level number outside the catalogue warns and yields a
// battle without waves that ends at the first completion check after the start and is recorded
// as a defeat (hasLevelData false), so no progress is written for a level that does not exist.
#include <map>
#include <string>

#include "battle/level_data.hpp"
#include "core/object_template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}  // namespace kv

class LevelController : public kv::Behaviour {
    KV_COMPONENT(LevelController)
  public:
    static constexpr const char* kScientistTemplate = "Characters/Units/Scientist";
    static constexpr float kCheckLanesClearPeriod = 0.5f;
    // Enemies walk a little below their lane's line.
    static constexpr float kSpawnOffsetY = -30.0f;

    LevelData currentLevelData;
    int totalWaves = 0;
    int currentWave = 0;
    int totalSequences = 0;
    int totalSequenceIndex = 0;
    bool isCheckingEnemyExistToStartNewWave = false;
    ObjectTemplate pf_scientist;
    std::map<int, kv::Ref<kv::GameObject>> scientists;
    // currentLevelData is a record of the catalogue (false: the level is outside it).
    bool hasLevelData = false;

    // The first-frame steps (registration, SetLevelInfo), once.
    void SetUpLevel();

    void SetLevelInfo();
    void GetScientistAtLevel();
    void InitEnemy(int waveIndex, int sequenceIndexOfWave);
    void StartInitEnenmy();
    void CheckEnemyExistAndStartNewWave(int waveIndex, int sequenceIndex);
    void ScientistDead(int id);

    void Awake() override;
    void Start() override;

  private:
    void SpawnSequence(int waveIndex, int sequenceIndexOfWave);
    void SpawnEnemy(const EnemyAtSequence& entry, int waveIndex, int sequenceIndexOfWave);
    // "level L, wave W, sequence S", for warnings.
    std::string Place(int waveIndex, int sequenceIndexOfWave) const;

    bool isSetUp_ = false;
};
