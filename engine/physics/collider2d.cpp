#include "engine/physics/collider2d.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace kv {

KV_REGISTER_TYPE(Collider2D, Component) {
    t.Field("offset", &Collider2D::offset_).Field("isTrigger", &Collider2D::isTrigger_);
}

namespace {
// Transform::LocalMatrix without the trigonometry for the common unrotated case: every pass
// walks each collider's parent chain, and almost nothing in a battle is rotated.
Affine2 LocalOf(const Transform& t) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    float r = t.localRotation();
    if (r == 0) return {s.x, 0, 0, s.y, p.x, p.y};
    return Affine2::TRS(p.xy(), r, s.xy());
}
}  // namespace

Affine2 Collider2D::WorldMatrix() const {
    const GameObject* o = gameObject();
    Affine2 m = LocalOf(o->transform());
    for (const GameObject* p = o->parent(); p; p = p->parent()) m = LocalOf(p->transform()) * m;
    return m;
}

void Collider2D::OnAttached() {
    if (auto* physics = world().Service<PhysicsWorld>()) physics->Register(this);
}

void Collider2D::OnDetached() {
    if (physics_) physics_->Unregister(this);
}

}  // namespace kv
