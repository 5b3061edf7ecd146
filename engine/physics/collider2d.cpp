/*
 * Ties a collider's attachment to its registration with the world's PhysicsWorld, and takes its
 * placement from the game object's transform.
 */
#include "engine/physics/collider2d.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace kv {

KV_REGISTER_TYPE(Collider2D, Component) {
    t.Field("offset", &Collider2D::offset_)
        .Field("isTrigger", &Collider2D::isTrigger_)
        .Field("contactGroup", &Collider2D::contactGroup_);
}

const Affine2& Collider2D::WorldMatrix() const { return gameObject()->transform().LocalToWorld(); }

void Collider2D::OnAttached() {
    if (auto* physics = world().Service<PhysicsWorld>()) physics->Register(this);
}

void Collider2D::OnDetached() {
    // Attaching may have found no PhysicsWorld, in which case there is nothing to leave.
    if (physics_) physics_->Unregister(this);
}

}  // namespace kv
