/*
 * Turns the first attack into a death: Attack shows the weapon and the explosion, then calls Dead
 * in the same step. Dead hides the weapon only when its clip ends, and then fades the body out.
 */
#include "battle/enemies/enemy05.hpp"

#include <string>

#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "engine/animation/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(Enemy05, EnemyController) {}

void Enemy05::OnStart() {
    // OnStart runs after the base Start has set the countdown, so this zero replaces it.
    timeToAttack = 0.0f;
}

void Enemy05::Attack() {
    // It blows up once: a dead Bomber has nothing left to blow.
    if (stopAllAction) return;
    if (kv::Animator* a = animator.Get()) a->SetSpeed(kAnimatorSpeed);
    SetActionStatus("Attack");
    SetTimeToAttack();
    if (EffectController* effects = Master::Effect.Get())
        effects->ShakeCamera(EffectController::kShakeGameplay, kShakeTime, kShakeAmount, kShakeDecrease);
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kExplosionSound, -1.0f);
    if (kv::GameObject* w = weapon.Get()) w->SetActive(true);
    if (ObjectTemplate blast = Master::LoadTemplate(kBlastTemplate)) {
        if (kv::GameObject* effect = blast.Instantiate(gameObject(), &world())) world().Destroy(effect, kBlastLife);
    } else {
        WarnMissing(std::string("template \"Prefabs/") + kBlastTemplate + "\" for its blast");
    }
    // Has to stay last: SetActionStatus("Attack") above would otherwise overwrite the "Dead"
    // status that BeginDeath sets.
    Dead();
}

void Enemy05::Dead() {
    // Lost health leads here too, without Attack; the weapon was then never shown, so there is no
    // blast.
    if (!BeginDeath(false)) return;
    PlayAnimation("Dead", [this] {
        if (kv::GameObject* w = weapon.Get()) w->SetActive(false);
        FadeOutAndDestroy();
    });
}
