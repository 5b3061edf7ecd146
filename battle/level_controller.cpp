/*
 * Turns the level record into timed spawning. SetUpLevel copies the record once, and the spawn
 * steps then work from that copy. From StartInitEnenmy on, control runs as a chain of timers:
 * InitEnemy waits for a sequence's time, SpawnSequence creates its enemies and either goes back to
 * InitEnemy for the next sequence or hands over to CheckEnemyExistAndStartNewWave, which polls the
 * lanes until it can open the next wave. The chain ends when InitEnemy is given a wave past the
 * last one. Lanes must be laid out before scientists or enemies are placed, because both look up
 * their place in the lane registers.
 */
#include "battle/level_controller.hpp"

#include "battle/enemy_controller.hpp"
#include "battle/enemy_data_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "battle/scientist_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(LevelController, kv::Behaviour) {
    t.Method("StartInitEnenmy", &LevelController::StartInitEnenmy);
}

namespace {

constexpr const char* kOutOfScreenRight = "OutOfScreenRight";
// The scientist behaviour is reached by its registered name and fields, so placing scientists
// does not depend on its class.

void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

// Gives 0 when no catalogue controller is registered; levels are numbered from 1, so a warning
// that names level 0 points to no real level.
int CurrentLevel() {
    const LevelDataController* levels = Master::LevelData.Get();
    return levels ? levels->currentLevel : 0;
}

// Compares exactly, with no tolerance: a scale of 0.999 is already not an identity, and PositionIn
// then takes the longer way through world space. The z components are not looked at.
bool IsIdentity(const kv::Transform& t) {
    const kv::Vec3 p = t.localPosition();
    const kv::Vec3 s = t.localScale();
    return p.x == 0.0f && p.y == 0.0f && t.localRotation() == 0.0f && s.x == 1.0f && s.y == 1.0f;
}

// obj's position in the local frame of `frame` (null: the world). Objects that share the frame's
// layout space (children of the frame, or siblings of a frame that sits at its parent's origin
// unscaled) read their local position exactly; others go through the world position.
kv::Vec3 PositionIn(const kv::GameObject* frame, const kv::GameObject* obj) {
    if (!frame) return obj->transform().position();
    if (obj->parent() == frame) return obj->transform().localPosition();
    // A sibling's local position is measured from the shared parent. It equals the position in the
    // frame only while the frame itself adds no offset, rotation or scale, hence the identity
    // test.
    if (obj->parent() == frame->parent() && IsIdentity(frame->transform()))
        return obj->transform().localPosition();
    // General case: with an unrotated, unscaled frame at world x 100, an object at world x 900
    // comes out at 800.
    return frame->transform().InverseTransformPoint(obj->transform().position());
}

}  // namespace

std::string LevelController::Place(int waveIndex, int sequenceIndexOfWave) const {
    return "level " + std::to_string(CurrentLevel()) + ", wave " + std::to_string(waveIndex) + ", sequence " +
           std::to_string(sequenceIndexOfWave);
}

void LevelController::Awake() {
    // Loaded in Awake so that the template is ready for GetScientistAtLevel, which may run before
    // Start when SetUpLevel is called on demand.
    pf_scientist = Master::LoadTemplate(kScientistTemplate);
}

void LevelController::Start() {
    SetUpLevel();
}

void LevelController::SetUpLevel() {
    if (isSetUp_) return;
    // Set before the work, so a call that arrives during set-up returns too. A second pass would
    // reset the gold and place a second set of scientists.
    isSetUp_ = true;
    Master::Level.SetIfEmpty(this);
    SetLevelInfo();
}

void LevelController::SetLevelInfo() {
    const LevelData* record = nullptr;
    if (LevelDataController* levels = Master::LevelData.Get())
        record = levels->GetLevelDataByIndex(levels->currentLevel, GameplayController::gameDifficult);
    else
        Warn("LevelController: no level catalogue; the battle has no waves");
    hasLevelData = record != nullptr;
    // A full copy, because the timed spawns index into it throughout the battle. Without a record
    // the defaults give no waves, no lanes and no gold.
    currentLevelData = record ? *record : LevelData{};
    if (!record && Master::LevelData)
        Warn("LevelController: level " + std::to_string(CurrentLevel()) +
             " is not in the level catalogue; the battle has no waves");

    // Two waves of 3 and 2 sequences give totalWaves 2 and totalSequences 5; SpawnSequence then
    // counts totalSequenceIndex up from 0.
    totalWaves = static_cast<int>(currentLevelData.ListWaves.size());
    totalSequences = 0;
    for (const Waves& wave : currentLevelData.ListWaves)
        totalSequences += static_cast<int>(wave.ListSequences.size());
    totalSequenceIndex = 0;

    // Must come before GetScientistAtLevel, which finds build positions in the registers that
    // SetLane fills.
    if (LaneController* lanes = Master::Lane.Get())
        lanes->SetLane(currentLevelData.NumberOfLanes, currentLevelData.NumberOfPositionsCanBuildUnitInLane);
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->gold = currentLevelData.InitialGold;
    GetScientistAtLevel();
}

void LevelController::GetScientistAtLevel() {
    const LevelDataController* levels = Master::LevelData.Get();
    if (!levels) return;
    LaneController* lanes = Master::Lane.Get();
    const GameplayController* gameplay = Master::Gameplay.Get();
    kv::GameObject* parent = gameplay ? gameplay->unitsRoot.Get() : nullptr;
    int id = 1;
    for (const ScientistAtLevel& placement : levels->listScientistAtLevel) {
        if (placement.level != levels->currentLevel) continue;
        // Ids count this level's placements only: for placements on levels 2, 5, 5 and current
        // level 5, the ids are 1 and 2. The id is taken before the checks below, so a skipped
        // placement leaves a gap and does not renumber the later ones.
        const int scientistID = id++;
        const std::string where = "LevelController: level " + std::to_string(placement.level) +
                                  ", scientist " + std::to_string(scientistID) + " (lane " +
                                  std::to_string(placement.lane) + ", position " +
                                  std::to_string(placement.positionInLane) + ")";
        if (!pf_scientist) {
            Warn(std::string("LevelController: no template \"Prefabs/") + kScientistTemplate +
                 "\"; no scientist is placed");
            continue;
        }
        kv::GameObject* position = nullptr;
        // Without a lane controller there is nothing to look up: the scientist is still created,
        // but it is neither moved nor entered in a lane.
        if (lanes) {
            auto lane = lanes->positionsInLane.find(placement.lane);
            if (lane != lanes->positionsInLane.end()) {
                auto p = lane->second.find(placement.positionInLane);
                if (p != lane->second.end()) position = p->second.Get();
            }
            if (!position) {
                Warn(where + ": no such build position; the scientist is skipped");
                continue;
            }
        }
        kv::GameObject* scientist = pf_scientist.Instantiate(parent, &world());
        if (!scientist) continue;

        if (auto* behaviour = scientist->GetComponent<ScientistController>()) {
            behaviour->id = scientistID;
            behaviour->currentLane = placement.lane;
        } else {
            Warn(std::string("LevelController: template \"Prefabs/") + kScientistTemplate + "\" carries no " +
                 "ScientistController; scientists are placed without it");
        }

        // A position is found only through lanes, so lanes is not null here. The scientist goes
        // into both registers: the position becomes occupied, and the lane list gains a character.
        if (position) {
            scientist->transform().SetPosition(position->transform().position());
            lanes->SetUnitAtPosition(position, scientist);
            lanes->SetCharacterAtLane(scientist, placement.lane);
        }
        scientists[scientistID] = scientist;
    }
}

// Spawning -----------------------------------------------------------------------------------------

void LevelController::InitEnemy(int waveIndex, int sequenceIndexOfWave) {
    if (waveIndex < 0 || sequenceIndexOfWave < 0) return;
    // This is where the chain of waves stops: the lane check asks for waveIndex + 1 without
    // testing it, so after the last of 3 waves it asks for index 3 and nothing more is scheduled.
    if (waveIndex >= static_cast<int>(currentLevelData.ListWaves.size())) return;
    const auto& sequences = currentLevelData.ListWaves[static_cast<size_t>(waveIndex)].ListSequences;
    if (sequenceIndexOfWave >= static_cast<int>(sequences.size())) return;

    isCheckingEnemyExistToStartNewWave = false;
    currentWave = waveIndex;
    // The time is a wait from this call, not from the start of the wave: times 2 and 1.5 spawn at
    // about 2 and 3.5 seconds.
    const float time = sequences[static_cast<size_t>(sequenceIndexOfWave)].Time;
    // Hosted here: the pending spawn dies with the spawner.
    Master::WaitAndDo(
        time, [this, waveIndex, sequenceIndexOfWave] { SpawnSequence(waveIndex, sequenceIndexOfWave); }, this,
        false);
}

void LevelController::SpawnSequence(int waveIndex, int sequenceIndexOfWave) {
    totalSequenceIndex += 1;
    // Indexed without checks because InitEnemy tested both indices before the wait. Replacing
    // currentLevelData while a spawn is pending would break that.
    const auto& sequences = currentLevelData.ListWaves[static_cast<size_t>(waveIndex)].ListSequences;
    for (const EnemyAtSequence& entry :
         sequences[static_cast<size_t>(sequenceIndexOfWave)].ListEnemyAtSequence)
        SpawnEnemy(entry, waveIndex, sequenceIndexOfWave);

    // The flag, cleared by InitEnemy, keeps a second lane poll from starting beside one that is
    // already running.
    if (sequenceIndexOfWave + 1 < static_cast<int>(sequences.size()))
        InitEnemy(waveIndex, sequenceIndexOfWave + 1);
    else if (!isCheckingEnemyExistToStartNewWave)
        CheckEnemyExistAndStartNewWave(waveIndex, sequenceIndexOfWave + 1);
}

void LevelController::SpawnEnemy(const EnemyAtSequence& entry, int waveIndex, int sequenceIndexOfWave) {
    const std::string where = "LevelController: " + Place(waveIndex, sequenceIndexOfWave) + ", enemy \"" +
                              entry.EnemyID + "\" in lane " + std::to_string(entry.Lane);
    if (const EnemyDataController* enemies = Master::EnemyData.Get();
        enemies && !enemies->GetEnemyDataByID(entry.EnemyID)) {
        Warn(where + ": no enemy catalogue row; the enemy is skipped");
        return;
    }
    ObjectTemplate pf = Master::LoadEnemyTemplate(entry.EnemyID);
    if (!pf) {
        Warn(where + ": no template \"Prefabs/Characters/Enemies/Enemy_" + entry.EnemyID +
             "\"; the enemy is skipped");
        return;
    }
    LaneController* lanes = Master::Lane.Get();
    kv::GameObject* laneObject = nullptr;
    if (lanes) {
        // The lane is tested before anything is instantiated, so a skipped entry leaves no object
        // in the scene.
        auto it = lanes->positionOfLane.find(entry.Lane);
        if (it != lanes->positionOfLane.end()) laneObject = it->second.Get();
        if (!laneObject) {
            Warn(where + ": the level has no such lane; the enemy is skipped");
            return;
        }
    }

    const GameplayController* gameplay = Master::Gameplay.Get();
    kv::GameObject* parent = gameplay ? gameplay->enemiesRoot.Get() : nullptr;
    kv::GameObject* enemy = pf.Instantiate(parent, &world());
    if (!enemy) return;
    if (EnemyController* c = enemy->GetComponent<EnemyController>()) c->status.CurrentLane = entry.Lane;

    // Enemies enter at the right anchor's x, a little below their lane's line, both read in the
    // enemies parent's frame.
    kv::GameObject* right = gameplay ? gameplay->outOfScreenPos[2].Get() : nullptr;
    // The named child stands in for an unset anchor; if that is missing too, the enemy enters at x
    // 0.
    if (!right && gameplay) right = Master::GetChildByName(gameplay->gameplayRoot.Get(), kOutOfScreenRight);
    const float x = right ? PositionIn(parent, right).x : 0.0f;
    // A lane at y 120 gives 90. Without a lane controller the base is 0 and the enemy enters at
    // -30.
    const float y = (laneObject ? PositionIn(parent, laneObject).y : 0.0f) + kSpawnOffsetY;
    enemy->transform().SetLocalPosition({x, y, 0.0f});

    // The lane poll sees enemies only through these lists; an enemy left out would not hold back
    // the next wave.
    if (lanes) lanes->SetCharacterAtLane(enemy, entry.Lane);
}

void LevelController::StartInitEnenmy() {
    // Each call starts its own chain of timers, so a second call would spawn the waves twice.
    InitEnemy(0, 0);
}

void LevelController::CheckEnemyExistAndStartNewWave(int waveIndex, int sequenceIndex) {
    isCheckingEnemyExistToStartNewWave = true;
    // Each check arms the next one through a new timer. If the last enemy is gone 0.6 seconds
    // after the final sequence, the check at 0.5 still finds it and the one at 1.0 opens the next
    // wave, whose first sequence then waits its own time. Without a lane controller the first
    // check goes straight on.
    Master::WaitAndDo(
        kCheckLanesClearPeriod,
        [this, waveIndex, sequenceIndex] {
            const LaneController* lanes = Master::Lane.Get();
            if (lanes && lanes->isExistCharacterByTagInAllLane(LaneController::kEnemyTag))
                CheckEnemyExistAndStartNewWave(waveIndex, sequenceIndex);
            else
                InitEnemy(waveIndex + 1, 0);
        },
        this, false);
}

void LevelController::ScientistDead(int) {
    // The id is not used: the death of any one scientist is passed on as a lost battle.
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->InstantLost();
}
