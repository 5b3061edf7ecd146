#include "battle/bullets/bullet_controller.hpp"

#include "engine/content/field_parsers.hpp"
#include "engine/scene/game_object.hpp"

// PLACEHOLDER: bodies are being written; nothing here is final.
KV_CONTENT_ENUM(BulletController::Movement);

KV_REGISTER_TYPE(BulletController, kv::Behaviour) {
    t.Field("isChild", &BulletController::isChild)
        .Field("autoPlayAnimation", &BulletController::autoPlayAnimation)
        .Field("animationName", &BulletController::animationName)
        .Field("playAnimationWhenHitZombie", &BulletController::playAnimationWhenHitZombie)
        .Field("animationNameWhenHitZombie", &BulletController::animationNameWhenHitZombie)
        .Field("movement", &BulletController::movement)
        .Field("moveSpeed", &BulletController::moveSpeed)
        .Field("isPlaySoundWhenHitEnemy", &BulletController::isPlaySoundWhenHitEnemy)
        .Field("soundName", &BulletController::soundName)
        .Method("OnTriggerEnter2D", &BulletController::OnTriggerEnter2D);
}

void BulletController::CollisionController(kv::GameObject*) {}
void BulletController::PlayAnimation(const std::string&, std::function<void()>) {}
void BulletController::OnTriggerEnter2D(kv::GameObject*) {}
void BulletController::Awake() {}
void BulletController::Start() {}
void BulletController::Update() {}
