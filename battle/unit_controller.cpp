#include "battle/unit_controller.hpp"

#include "engine/scene/game_object.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
KV_REGISTER_TYPE(UnitController, kv::Behaviour) {
    t.Field("unitID", &UnitController::unitID)
        .Field("timeUpdate", &UnitController::timeUpdate)
        .Field("freezeTime", &UnitController::freezeTime)
        .Method("ShootController", &UnitController::ShootController)
        .Method("HealthController", &UnitController::HealthController)
        .Method("ReloadController", &UnitController::ReloadController)
        .Method("UpgradeController", &UnitController::UpgradeController)
        .Method("OnTouchIn", &UnitController::OnTouchIn)
        .Method("OnTouching", &UnitController::OnTouching)
        .Method("OnTouchUp", &UnitController::OnTouchUp)
        .Method("OnTriggerEnter2D", &UnitController::OnTriggerEnter2D);
}

void UnitController::SetStatus(std::string_view) {}
void UnitController::SetActive(bool) {}
void UnitController::ShowRemoveIconUnit(bool) {}
void UnitController::CreateBullet(float, float) {}
void UnitController::IncreaseStats() {}
void UnitController::OnTouchUp() {}
void UnitController::ShootController() {}
void UnitController::CheckIsCanShoot() {}
void UnitController::SetTimeToShoot() {}
void UnitController::HealthController() {}
void UnitController::ReloadController() {}
void UnitController::UpgradeController() {}
void UnitController::OnTouchIn() {}
void UnitController::OnTouching() {}
void UnitController::Idle() {}
void UnitController::Shoot() {}
void UnitController::Reload() {}
void UnitController::Dead() {}
void UnitController::GetFreeze(float) {}
void UnitController::GetPoison(float, float, float) {}
void UnitController::GetHit(float) {}
void UnitController::PlayShootSound() {}
void UnitController::PlayAnimation(const std::string&, std::function<void()>) {}
void UnitController::SpriteController() {}
void UnitController::OnTriggerEnter2D(kv::GameObject*) {}
void UnitController::Awake() {}
void UnitController::Start() {}
void UnitController::Update() {}
void UnitController::LateUpdate() {}
void UnitController::OnDestroy() {}
