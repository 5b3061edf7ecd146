#pragma once
// Local pose of a game object (position with z, rotation about z in degrees, scale) and the
// conversions to and from world space through the parent chain. Transforms are 2D; z only
// orders drawing, and a zero z scale is legal.
//
// World values are cached. A change to a transform marks it and its descendants stale (the
// walk stops at a descendant already stale, whose own subtree is stale too); a stale world is
// recomputed on the next read from the parent's world, root first:
//   world = parentWorld * local, z = parentZ + local z, rotation = parentRotation + local
//   rotation, scale = parentScale * local scale (per axis).
// A read therefore gives to the bit what ComputeWorldUncached gives, however edits and reads
// interleave.
#include <cstdint>

#include "engine/core/math.hpp"

namespace kv {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float deg);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World pose. position().z is the sum of local z values along the chain.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDeg);
    // Product of the scales along the chain (ignores shear from rotated non-uniform parents).
    Vec3 lossyScale() const;

    const Affine2& LocalMatrix() const;
    const Affine2& LocalToWorld() const;
    const Affine2& WorldToLocal() const;

    // Changes whenever the world pose of this object may have changed (an edit of it or of an
    // ancestor, a reparent); equal values mean an unchanged world pose. Unique across objects.
    uint64_t WorldVersion() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The object's own x axis in world space, unit length (the direction "along its own x").
    // World rotation is the sum of the z rotations along the chain: a mirroring (negative)
    // scale flips drawing, not the direction of travel.
    Vec2 Right() const;
    // Moves by a world distance along the object's rotated x axis, unaffected by scale.
    void TranslateAlongRight(float worldDistance);
    void Translate(Vec3 worldDelta);

    GameObject* gameObject() const { return owner_; }

    // The world pose computed afresh through the chain, without any cache: the reference the
    // cache must match.
    struct WorldPose {
        Affine2 matrix;
        float z;
        float rotation;
        Vec3 scale;
    };
    WorldPose ComputeWorldUncached() const;

    // The parent changed (called by GameObject).
    void OnParentChanged() { Invalidate(); }

private:
    void Invalidate();
    void MarkStale();
    void Refresh() const;
    void RebuildLinear() const;

    GameObject* owner_;
    Vec3 localPosition_{0, 0, 0};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};

    // Caches. stale_: the world values (and the inverse) are out of date; linearStale_: the
    // rotation and scale part of local_ is (a move only rewrites its translation).
    mutable bool stale_ = true;
    mutable bool linearStale_ = true;
    mutable bool inverseValid_ = false;
    mutable Affine2 local_;
    mutable Affine2 world_;
    mutable Affine2 inverse_;
    mutable float worldZ_ = 0;
    mutable float worldRotation_ = 0;
    mutable Vec3 worldScale_{1, 1, 1};
    mutable uint64_t version_ = 0;
    // Right() for the world rotation `rightFor_` (moving keeps the rotation: no trigonometry).
    mutable float rightFor_ = 0;
    mutable Vec2 right_{1, 0};
};

}  // namespace kv
