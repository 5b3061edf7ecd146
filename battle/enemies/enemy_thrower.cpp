/*
 * Carries out a throw in three stages: Attack waits through the base's BeginDelayedAttack, Throw
 * shows the object and starts the hit area sliding, and EndThrow puts everything back. The length
 * of the frame animation decides when EndThrow comes, not the slide. IsAttacking stays set from
 * Attack to EndThrow, which keeps the enemy from walking meanwhile.
 */
#include "battle/enemies/enemy_thrower.hpp"

#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/tweens.hpp"

KV_REGISTER_TYPE(EnemyThrower, EnemyController) {}

void EnemyThrower::OnAwake() {
    weaponCollider = Master::GetChildByName(gameObject(), kHitAreaChild);
    kv::GameObject* hitArea = weaponCollider.Get();
    if (!hitArea) {
        WarnMissing(std::string("hit area child \"") + kHitAreaChild + "\"");
        return;
    }
    // Remembered once, before any slide has moved it; every throw starts from here and EndThrow
    // returns here.
    firstPosWeaponCollider = hitArea->transform().localPosition();
    hitArea->SetActive(false);
}

void EnemyThrower::Attack() {
    BeginDelayedAttack(kThrowDelay, [this] { Throw(); });
}

void EnemyThrower::Throw() {
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kThrowSound, kThrowVolume);
    kv::GameObject* w = weapon.Get();
    if (w) w->SetActive(true);
    if (kv::GameObject* hitArea = weaponCollider.Get()) {
        hitArea->SetActive(true);
        hitArea->transform().SetLocalPosition(firstPosWeaponCollider);
        // The target is worked out from the stored start, not the current place, so repeated
        // throws do not drift to the left.
        kv::Tweens::LocalMoveX(hitArea, firstPosWeaponCollider.x - kSlideDistance, kSlideTime);
    }
    kv::SpriteRenderer* sprite = w ? w->GetComponent<kv::SpriteRenderer>() : nullptr;
    // Puts the first picture up at once, so the weapon does not show what the previous throw left
    // on it.
    if (sprite) sprite->SetSprite(ThrownFirstPicture());
    if (EffectController* effects = Master::Effect.Get())
        effects->ShakeCamera(EffectController::kShakeGameplay, kShakeTime, kShakeAmount, kShakeDecrease);

    // The frames run on the registry (a host would have its other waits cancelled); the handle
    // tells whether the thrower is still there when they end.
    kv::Ref<EnemyThrower> self(this);
    // Shared by both paths below: without a sprite there are no frames to wait for, but the throw
    // still has to end.
    auto rest = [self] {
        if (EnemyThrower* thrower = self.Get())
            Master::WaitAndDo(
                kRestAfterFrames, [thrower] { thrower->EndThrow(); }, thrower, false);
    };
    if (sprite)
        Master::PlayAnimation(sprite, ThrownFrames(), 0, ThrownLastFrame(), kFrameTime, false, rest);
    else
        rest();
}

void EnemyThrower::EndThrow() {
    if (kv::GameObject* hitArea = weaponCollider.Get()) {
        // The slide may still be running: six frames take about 0.27 s, plus 0.2 s rest makes 0.47
        // s, less than the 0.7 s slide. Left alive, the tween would move the hit area away from
        // its start again.
        kv::Tweens::KillAll(hitArea);
        hitArea->transform().SetLocalPosition(firstPosWeaponCollider);
        hitArea->SetActive(false);
    }
    if (kv::GameObject* w = weapon.Get()) w->SetActive(false);
    // The base does not clear this after a strike; without it WalkController would return early
    // from now on.
    status.IsAttacking = false;
}
