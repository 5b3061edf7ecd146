#pragma once
// Local pose of a game object (position with z, rotation about z in degrees, scale) and the
// conversions to and from world space through the parent chain. Transforms are 2D; z only
// orders drawing, and a zero z scale is legal.
#include "engine/core/math.hpp"

namespace kv {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float deg) { localRotation_ = deg; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    // World pose. position().z is the sum of local z values along the chain.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDeg);
    // Product of the scales along the chain (ignores shear from rotated non-uniform parents).
    Vec3 lossyScale() const;

    Affine2 LocalMatrix() const { return Affine2::TRS(localPosition_.xy(), localRotation_, localScale_.xy()); }
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }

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

private:
    GameObject* owner_;
    Vec3 localPosition_{0, 0, 0};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace kv
