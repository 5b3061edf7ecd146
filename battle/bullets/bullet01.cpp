/*
 * Adds its own speed to the base flight and replaces the base collision handling. The base Update
 * calls OnUpdate after its own move, so the two speeds add up within a frame.
 */
#include "battle/bullets/bullet01.hpp"

#include "engine/animation/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(Bullet01, BulletController) {
    t.Field("speed", &Bullet01::speed);
}

void Bullet01::OnUpdate() {
    transform().TranslateAlongRight(speed * world().time().DeltaTime());
}

void Bullet01::CollisionController(kv::GameObject* obj) {
    if (!obj || obj->tag() != kZombieTag) return;
    kv::World::SendMessage(obj, "GetHit", damage);
    // The message can lead to this bullet's destruction, after which its animator and object must
    // not be used.
    if (IsDestroyed()) return;
    if (kv::Animator* a = animator.Get()) a->Play(BrokenAnimation());
    world().Destroy(gameObject());
}
