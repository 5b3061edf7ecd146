#include "battle/enemy_controller.hpp"

#include "engine/scene/game_object.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
KV_REGISTER_TYPE(EnemyController, kv::Behaviour) {
    t.Field("enemyID", &EnemyController::enemyID)
        .Field("weaponName", &EnemyController::weaponName)
        .Field("timeUpdate", &EnemyController::timeUpdate)
        .Field("isAutoSetSprite", &EnemyController::isAutoSetSprite)
        .Method("WalkController", &EnemyController::WalkController)
        .Method("AttackController", &EnemyController::AttackController)
        .Method("HealthController", &EnemyController::HealthController)
        .Method("GetFreeze", &EnemyController::GetFreeze)
        .Method("OnTouching", &EnemyController::OnTouching)
        .Method("OnTriggerEnter2D", &EnemyController::OnTriggerEnter2D);
}

void EnemyController::SetActionStatus(std::string_view) {}
void EnemyController::WalkController() {}
void EnemyController::AttackController() {}
void EnemyController::SetTimeToAttack() {}
void EnemyController::HealthController() {}
void EnemyController::GetHit(float, bool) {}
void EnemyController::GetFreeze(float) {}
void EnemyController::Idle() {}
void EnemyController::Walk() {}
void EnemyController::Attack() {}
void EnemyController::Dead() {}
void EnemyController::DropGoldController() {}
void EnemyController::CheckIsCanAttack() {}
void EnemyController::SpriteController() {}
void EnemyController::PlayAnimation(const std::string&, std::function<void()>) {}
void EnemyController::RemoveAllEffect() {}
void EnemyController::OnTriggerEnter2D(kv::GameObject*) {}
void EnemyController::Awake() {}
void EnemyController::Start() {}
void EnemyController::Update() {}
void EnemyController::LateUpdate() {}
