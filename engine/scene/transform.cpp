/*
 * Keeps a cached world matrix, z, rotation and scale per object and turns world-space edits into
 * local ones. Setters write the local pose and mark the subtree stale; the next world read brings
 * the ancestors up to date, then combines the parent's world values with the local ones. Each such
 * recomputation takes a fresh number from one shared counter, which WorldVersion returns. Const
 * getters write the caches without a lock, so even reads must stay on one thread.
 */
#include "engine/scene/transform.hpp"

#include <bit>

#include "engine/scene/game_object.hpp"

namespace kv {
namespace {

// Bitwise, so that writing -0 over 0 (or a NaN) still counts as a change: the cache must
// give what the uncached computation would.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

// Shared by every transform, so a version never repeats across objects or reparents.
uint64_t g_lastVersion = 0;

}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(float deg) {
    if (SameBits(deg, localRotation_)) return;
    localRotation_ = deg;
    linearStale_ = true;
    Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    linearStale_ = true;
    Invalidate();
}

void Transform::Invalidate() {
    // A stale transform has a stale subtree already: nothing to push.
    if (!stale_) MarkStale();
}

// The early stop relies on a rule that Refresh keeps: no up-to-date transform sits below a stale
// one.
void Transform::MarkStale() {
    stale_ = true;
    for (GameObject* c : owner_->children()) {
        Transform& t = c->transform();
        if (!t.stale_) t.MarkStale();
    }
}

void Transform::RebuildLinear() const {
    const Affine2 m = Affine2::TRS({0, 0}, localRotation_, localScale_.xy());
    local_.a = m.a;
    local_.b = m.b;
    local_.c = m.c;
    local_.d = m.d;
    linearStale_ = false;
}

// Several edits followed by one read cost one recomputation and one new version, since versions
// count refreshes, not edits.
void Transform::Refresh() const {
    if (!stale_) return;
    if (linearStale_) RebuildLinear();
    local_.tx = localPosition_.x;
    local_.ty = localPosition_.y;
    if (const GameObject* p = owner_->parent()) {
        const Transform& pt = p->transform();
        // The parent must be current before this one is marked so; otherwise a fresh child could
        // sit under a stale parent, and MarkStale would stop above it on the next edit.
        pt.Refresh();
        world_ = pt.world_ * local_;
        worldZ_ = pt.worldZ_ + localPosition_.z;
        // Angles are summed without wrapping: 350 under a parent at 20 reads as 370.
        worldRotation_ = pt.worldRotation_ + localRotation_;
        worldScale_ = {pt.worldScale_.x * localScale_.x, pt.worldScale_.y * localScale_.y,
                       pt.worldScale_.z * localScale_.z};
    } else {
        world_ = local_;
        worldZ_ = localPosition_.z;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    inverseValid_ = false;
    stale_ = false;
    version_ = ++g_lastVersion;
}

// Must do the same arithmetic in the same order as Refresh, or the results stop matching bit for
// bit; change the two together.
Transform::WorldPose Transform::ComputeWorldUncached() const {
    const Affine2 local = Affine2::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
    const GameObject* p = owner_->parent();
    if (!p) return {local, localPosition_.z, localRotation_, localScale_};
    const WorldPose pw = p->transform().ComputeWorldUncached();
    return {pw.matrix * local, pw.z + localPosition_.z, pw.rotation + localRotation_,
            {pw.scale.x * localScale_.x, pw.scale.y * localScale_.y, pw.scale.z * localScale_.z}};
}

// Needs no parent, so it leaves stale_ alone. The translation is rewritten on every call because
// linearStale_ does not cover it.
const Affine2& Transform::LocalMatrix() const {
    if (linearStale_) RebuildLinear();
    local_.tx = localPosition_.x;
    local_.ty = localPosition_.y;
    return local_;
}

const Affine2& Transform::LocalToWorld() const {
    Refresh();
    return world_;
}

const Affine2& Transform::WorldToLocal() const {
    Refresh();
    // Inverted on the first request after a refresh, so objects that are never asked for it don't
    // pay for it.
    if (!inverseValid_) {
        inverse_ = world_.Inverse();
        inverseValid_ = true;
    }
    return inverse_;
}

uint64_t Transform::WorldVersion() const {
    Refresh();
    return version_;
}

Vec3 Transform::position() const {
    Refresh();
    return {world_.tx, world_.ty, worldZ_};
}

// Under an unrotated parent at (10, 0, 5) with scale 2, a world target of (14, 0, 7) becomes local
// (2, 0, 2): x goes through the inverse matrix, z is a plain difference.
void Transform::SetPosition(Vec3 world) {
    const GameObject* p = owner_->parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    const Transform& pt = p->transform();
    const float parentZ = pt.position().z;
    const Vec2 local = pt.WorldToLocal().Apply(world.xy());
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

// A world angle of 90 under a parent at 30 stores a local angle of 60.
void Transform::SetRotation(float worldDeg) {
    const GameObject* p = owner_->parent();
    const float parentRot = p ? p->transform().rotation() : 0.0f;
    SetLocalRotation(worldDeg - parentRot);
}

Vec3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec2 xy = LocalToWorld().Apply(local.xy());
    // worldZ_ is current only because LocalToWorld() has just refreshed it. z is offset, not
    // scaled.
    return {xy.x, xy.y, worldZ_ + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec2 xy = WorldToLocal().Apply(world.xy());
    return {xy.x, xy.y, world.z - worldZ_};
}

Vec2 Transform::Right() const {
    const float r = rotation();
    // The initial pair, angle 0 and direction (1, 0), is already correct, so an unrotated object
    // never computes a sine.
    if (!SameBits(r, rightFor_)) {
        const float rad = r * kDegToRad;
        right_ = {std::cos(rad), std::sin(rad)};
        rightFor_ = r;
    }
    return right_;
}

void Transform::TranslateAlongRight(float worldDistance) {
    const Vec3 p = position();
    const Vec2 r = Right();
    SetPosition({p.x + r.x * worldDistance, p.y + r.y * worldDistance, p.z});
}

// The sum is made in world space and converted back by SetPosition: under an unrotated parent with
// scale 2, a delta of 4 in x changes local x by 2.
void Transform::Translate(Vec3 worldDelta) {
    const Vec3 p = position();
    SetPosition({p.x + worldDelta.x, p.y + worldDelta.y, p.z + worldDelta.z});
}

}  // namespace kv
