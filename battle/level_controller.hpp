#pragma once
// The wave spawner: turns the level record into a battle. On its first frame it takes the record
// of the level being played, lays out the lanes, sets the starting gold and places the level's
// scientists; once the battle starts it spawns each wave's sequences at their scripted times and
// opens the next wave only when the lanes are clear. Registered in Master::Level (battle scene).
#include <map>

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

    void SetLevelInfo();
    void GetScientistAtLevel();
    void InitEnemy(int waveIndex, int sequenceIndexOfWave);
    void StartInitEnenmy();
    void CheckEnemyExistAndStartNewWave(int waveIndex, int sequenceIndex);
    void ScientistDead(int id);

    void Awake() override;
    void Start() override;
};
