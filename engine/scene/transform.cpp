#include "engine/scene/transform.hpp"

#include "engine/scene/game_object.hpp"

namespace kv {

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    for (GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    float z = localPosition_.z;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) z += p->transform().localPosition_.z;
    Vec2 xy = owner_->parent() ? owner_->parent()->transform().LocalToWorld().Apply(localPosition_.xy())
                               : localPosition_.xy();
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vec3 world) {
    GameObject* p = owner_->parent();
    if (!p) {
        localPosition_ = world;
        return;
    }
    float parentZ = p->transform().position().z;
    Vec2 local = p->transform().WorldToLocal().Apply(world.xy());
    localPosition_ = {local.x, local.y, world.z - parentZ};
}

float Transform::rotation() const {
    float r = localRotation_;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) r += p->transform().localRotation_;
    return r;
}

void Transform::SetRotation(float worldDeg) {
    float parentRot = owner_->parent() ? owner_->parent()->transform().rotation() : 0.0f;
    localRotation_ = worldDeg - parentRot;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) {
        Vec3 ps = p->transform().localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 xy = LocalToWorld().Apply(local.xy());
    return {xy.x, xy.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 xy = WorldToLocal().Apply(world.xy());
    return {xy.x, xy.y, world.z - position().z};
}

Vec2 Transform::Right() const {
    float rad = rotation() * kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

void Transform::TranslateAlongRight(float worldDistance) {
    Vec3 p = position();
    Vec2 r = Right();
    SetPosition({p.x + r.x * worldDistance, p.y + r.y * worldDistance, p.z});
}

void Transform::Translate(Vec3 worldDelta) {
    Vec3 p = position();
    SetPosition({p.x + worldDelta.x, p.y + worldDelta.y, p.z + worldDelta.z});
}

}  // namespace kv
