#include "battle/enemies/enemy10.hpp"

#include "battle/gameplay_controller.hpp"
#include "core/master.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(Enemy10, EnemyController) {}

void Enemy10::OnAwake() {
    audioSource = gameObject()->GetComponent<kv::AudioSource>();
    if (!audioSource) WarnMissing("sound source of its own");
}

void Enemy10::OnStart() {
    kv::GameObject* w = weapon.Get();
    // On the registry's clock: a host would have its other waits cancelled. The steps end with
    // the sprite.
    if (kv::SpriteRenderer* sprite = w ? w->GetComponent<kv::SpriteRenderer>() : nullptr)
        Master::PlayAnimation(sprite, kSignalFrames, 0, kLastSignalFrame, kSignalFrameTime, true);
}

void Enemy10::OnUpdate() {
    if (Master::isLevelComplete || world().time().TimeScale() == 0.0f) StopSound();
}

void Enemy10::AttackController() {
    if (stopAllAction) return;
    status.IsCanAttack = transform().localPosition().x <= kJamPostX;
    if (kv::GameObject* w = weapon.Get()) w->SetActive(status.IsCanAttack);
    SetBlock(status.IsCanAttack);
    // Once the battle is decided the frame hook keeps the loop quiet; starting it again here
    // would only chirp once a tick.
    if (status.IsCanAttack && !isPlayedSound && !Master::isLevelComplete) {
        if (kv::AudioSource* source = audioSource.Get()) source->Play();
        isPlayedSound = true;
    } else if (!status.IsCanAttack) {
        StopSound();
    }
    if (status.IsFreezing) {
        if (kv::GameObject* w = weapon.Get()) w->SetActive(false);
        StopSound();
        SetBlock(false);
    }
}

void Enemy10::Dead() {
    StopSound();
    EnemyController::Dead();
    SetBlock(false);
}

void Enemy10::OnDestroy() {
    // An escape, a lost battle or a scene change takes the Jammer without a death: its block
    // must not outlive it.
    if (isBlocking_) SetBlock(false);
}

void Enemy10::StopSound() {
    if (kv::AudioSource* source = audioSource.Get()) source->Stop();
    isPlayedSound = false;
}

void Enemy10::SetBlock(bool isBlock) {
    isBlocking_ = isBlock;
    if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->isBlockUnitSelectByEnemy = isBlock;
}
