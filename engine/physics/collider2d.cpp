#include "engine/physics/collider2d.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace kv {

KV_REGISTER_TYPE(Collider2D, Component) {
    t.Field("offset", &Collider2D::offset_).Field("isTrigger", &Collider2D::isTrigger_);
}

// Transform::LocalMatrix without the trigonometry for the common unrotated case: every pass
// walks each collider's parent chain, and almost nothing in a battle is rotated.
Affine2 Collider2D::LocalMatrixOf(const Transform& t) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    float r = t.localRotation();
    if (r == 0) return {s.x, 0, 0, s.y, p.x, p.y};
    return Affine2::TRS(p.xy(), r, s.xy());
}

Affine2 Collider2D::WorldMatrixOf(const GameObject& obj) {
    Affine2 local = LocalMatrixOf(obj.transform());
    return obj.parent() ? WorldMatrixOf(*obj.parent()) * local : local;
}

Affine2 Collider2D::WorldMatrix() const { return WorldMatrixOf(*gameObject()); }

void Collider2D::OnAttached() {
    if (auto* physics = world().Service<PhysicsWorld>()) physics->Register(this);
}

void Collider2D::OnDetached() {
    if (physics_) physics_->Unregister(this);
}

}  // namespace kv
