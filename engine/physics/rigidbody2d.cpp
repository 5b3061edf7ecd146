/*
 * Integrates bodies that have no collision response. AddForce changes the velocity at once; each
 * Advance adds gravity first and then moves by the new velocity, so gravity acts within the same
 * pass. Attaching registers the body with the world's PhysicsWorld when there is one.
 */
#include "engine/physics/rigidbody2d.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace kv {

KV_REGISTER_TYPE(Rigidbody2D, Component) {
    t.Field("velocity", &Rigidbody2D::velocity_)
        .Field("mass", &Rigidbody2D::mass_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_);
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (!(mass_ > 0)) {
        Log::WarningOnce("Rigidbody2D.mass", "Rigidbody2D: a force on a body without a positive mass is ignored");
        return;
    }
    velocity_ += force * (kForceStep / mass_);
}

void Rigidbody2D::Advance(float dt) {
    Transform& t = transform();
    Vec3 now = t.position();
    if (!hasWritten_ || !(now == written_)) position_ = now.xy();
    velocity_.y += kGravity * gravityScale_ * dt;
    position_ += velocity_ * dt;
    t.SetPosition({position_.x, position_.y, now.z});
    // Read back instead of reusing position_, so rounding inside the transform isn't mistaken next
    // pass for an outside move.
    written_ = t.position();
    hasWritten_ = true;
}

void Rigidbody2D::OnAttached() {
    if (auto* physics = world().Service<PhysicsWorld>()) physics->Register(this);
}

void Rigidbody2D::OnDetached() {
    if (physics_) physics_->Unregister(this);
}

}  // namespace kv
