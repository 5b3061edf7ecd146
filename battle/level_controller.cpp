#include "battle/level_controller.hpp"

#include "engine/scene/game_object.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
KV_REGISTER_TYPE(LevelController, kv::Behaviour) {
    t.Method("StartInitEnenmy", &LevelController::StartInitEnenmy);
}

void LevelController::SetLevelInfo() {}
void LevelController::GetScientistAtLevel() {}
void LevelController::InitEnemy(int, int) {}
void LevelController::StartInitEnenmy() {}
void LevelController::CheckEnemyExistAndStartNewWave(int, int) {}
void LevelController::ScientistDead(int) {}
void LevelController::Awake() {}
void LevelController::Start() {}
