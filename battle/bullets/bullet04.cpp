/*
 * Copies the damage once, at start, to direct children; those without a bullet component are
 * skipped.
 */
#include "battle/bullets/bullet04.hpp"

#include "engine/scene/game_object.hpp"

KV_REGISTER_TYPE(Bullet04, BulletController) {}

void Bullet04::OnStart() {
    for (kv::GameObject* child : gameObject()->children())
        if (auto* part = child->GetComponent<BulletController>()) part->damage = damage;
}
