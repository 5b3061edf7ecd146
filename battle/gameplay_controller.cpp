#include "battle/gameplay_controller.hpp"

#include "engine/scene/game_object.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
KV_REGISTER_TYPE(GameplayController, kv::Behaviour) {
    t.Method("GoldController", &GameplayController::GoldController)
        .Method("CheckLevelComplete", &GameplayController::CheckLevelComplete);
}

void GameplayController::SetUnitSelect() {}
void GameplayController::SetSkillSelect() {}
void GameplayController::GetOutOfScreenPos() {}
void GameplayController::FirstLoadLevel() {}
void GameplayController::GoldController() {}
void GameplayController::CheckLevelComplete() {}
void GameplayController::SetExpOfUnit() {}
void GameplayController::UnitGetExp(std::string_view, float) {}
void GameplayController::ChangeGameSpeed() {}
void GameplayController::PauseGame() {}
void GameplayController::ResumeGame() {}
void GameplayController::InstantWin() {}
void GameplayController::InstantLost() {}
std::vector<kv::GameObject*> GameplayController::GetListUnitOnScene() const { return {}; }
void GameplayController::GoToMenu() {}
void GameplayController::GoToNextLevel() {}
void GameplayController::ReplayGame() {}
bool GameplayController::CheckEnergy() { return false; }
void GameplayController::ResetStatics() { gameDifficult = GameDifficult::Normal; }
void GameplayController::Awake() {}
void GameplayController::Start() {}
void GameplayController::Update() {}
void GameplayController::OnDestroy() {}
