/*
 * Stretches the death into a chain in which each step starts the next: the "Dead" clip, the fuse,
 * the blast frames, the removal. BeginDeath has already settled the kill and the lane at the start
 * of that chain, so only the object itself lingers until the end.
 */
#include "battle/enemies/enemy07.hpp"

#include <string>

#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(Enemy07, EnemyController) {}

void Enemy07::OnAwake() {
    explosion = Master::GetChildByName(gameObject(), kExplosionChild);
    if (kv::GameObject* blast = explosion.Get())
        blast->SetActive(false);
    else
        WarnMissing(std::string("child \"") + kExplosionChild + "\"");
}

void Enemy07::Dead() {
    // True comes back for the first death only, so the fuse cannot be lit twice.
    if (!BeginDeath(true)) return;
    PlayAnimation("Dead", [this] { LightFuse(); });
}

void Enemy07::LightFuse() {
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kFuseSound, kFuseVolume);
    // The fuse burns on the registry's clock; the handle tells whether the keg is still there.
    kv::Ref<Enemy07> self(this);
    Master::WaitAndDo(kFuseTime, [self] {
        if (Enemy07* keg = self.Get()) keg->Explode();
    });
}

void Enemy07::Explode() {
    kv::GameObject* blast = explosion.Get();
    if (blast) blast->SetActive(true);
    // Hides the object that carries the body's sprite; the enemy itself must stay, as it hosts the
    // blast frames below.
    if (kv::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->gameObject()->SetActive(false);
    if (EffectController* effects = Master::Effect.Get())
        effects->ShakeCamera(EffectController::kShakeGameplay, kShakeTime, kShakeAmount, kShakeDecrease);
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kExplosionSound, -1.0f);

    kv::SpriteRenderer* frames = blast ? blast->GetComponent<kv::SpriteRenderer>() : nullptr;
    // With no frames to play there is no completion callback, so the enemy has to be removed here
    // or it would stay in the scene.
    if (!frames) {
        world().Destroy(gameObject());
        return;
    }
    // Hosted by the keg: nothing else of a dead keg is still to come.
    Master::PlayAnimation(
        frames, kExplosionFrames, 0, kLastExplosionFrame, kExplosionFrameTime, false,
        [this] { world().Destroy(gameObject()); }, this);
}
