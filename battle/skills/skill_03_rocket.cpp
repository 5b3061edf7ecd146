/*
 * Moves a rocket in a straight line to its target and then turns it into a short blast. isCanMove
 * separates the two phases: while it is true Update steps the flight and contacts are ignored;
 * Explode clears it, so the blast opens once. The collider stays off from Start until Explode, and
 * the contacts that follow deal the damage. The end of the blast animation destroys the object.
 */
#include "battle/skills/skill_03_rocket.hpp"

#include <cmath>

#include "battle/enemy_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(Skill_03_Rocket, kv::Behaviour) {
    t.Field("speed", &Skill_03_Rocket::speed).Method("OnTriggerEnter2D", &Skill_03_Rocket::OnTriggerEnter2D);
}

void Skill_03_Rocket::SetAttributes(kv::Vec3 start, kv::Vec3 end, float blastDamage) {
    startPos = start;
    endPos = end;
    damage = blastDamage;
    transform().SetLocalPosition(startPos);
}

void Skill_03_Rocket::Start() {
    collider_ = gameObject()->GetComponent<kv::Collider2D>();
    if (kv::Collider2D* c = collider_.Get()) c->SetEnabled(false);
    sprite_ = gameObject()->GetComponent<kv::SpriteRenderer>();
    if (!sprite_) sprite_ = gameObject()->GetComponentInChildren<kv::SpriteRenderer>(true);
    if (kv::SpriteRenderer* s = sprite_.Get())
        Master::PlayAnimation(s, kAnimationFolder, kFlyFirstFrame, kFlyLastFrame, kFlyFrameDelay, true, nullptr, this);
    transform().SetLocalRotation(kFlyRotation);
}

void Skill_03_Rocket::Update() {
    if (!isCanMove) return;
    kv::Vec3 p = transform().localPosition();
    const float dx = endPos.x - p.x, dy = endPos.y - p.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // The last step lands on the target instead of passing it, and a distance of 0 never reaches
    // the division below. At speed 5 with 12 units to go, the frames leave 7, 2 and then 0.
    if (distance <= speed) {
        p.x = endPos.x;
        p.y = endPos.y;
    } else {
        p.x += dx / distance * speed;
        p.y += dy / distance * speed;
    }
    transform().SetLocalPosition(p);
    const float left = std::hypot(endPos.x - p.x, endPos.y - p.y);
    if (left < kArrivedDistance) Explode();
}

void Skill_03_Rocket::Explode() {
    transform().SetLocalRotation(0.0f);
    // Has to be false before contacts arrive, since OnTriggerEnter2D drops them while the rocket
    // can move.
    isCanMove = false;
    if (kv::Collider2D* c = collider_.Get()) c->SetEnabled(true);
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kExplosionSound);
    if (EffectController* effects = Master::Effect.Get())
        effects->ShakeCamera(EffectController::kShakeAll, 0.3f, 3.0f, 1.0f);
    // The callback runs later, when the rocket may already be gone, so it holds a Ref and checks
    // it. Without a sprite it runs after 0.015 * (16 - 5 + 2) = 0.195 seconds.
    kv::Ref<Skill_03_Rocket> self(this);
    auto done = [self] {
        if (Skill_03_Rocket* rocket = self.Get()) rocket->world().Destroy(rocket->gameObject());
    };
    if (kv::SpriteRenderer* s = sprite_.Get())
        Master::PlayAnimation(s, kAnimationFolder, kBlastFirstFrame, kBlastLastFrame, kBlastFrameDelay, false, done,
                              this);
    else
        // The blast stays open for the frames it would have shown.
        WaitAndDo(kBlastFrameDelay * (kBlastLastFrame - kBlastFirstFrame + 2), done);
}

void Skill_03_Rocket::OnTriggerEnter2D(kv::GameObject* other) {
    if (!other || isCanMove || other->tag() != kEnemyTag) return;
    if (EnemyController* enemy = other->GetComponent<EnemyController>()) enemy->GetHit(damage, false);
}
