#pragma once
// A circle in the object's local frame. Under non-uniform scale it stays a circle whose radius
// follows the larger axis; a zero radius or a zero-scale axis touches nothing.
#include "engine/physics/collider2d.hpp"

namespace kv {

class CircleCollider : public Collider2D {
    KV_COMPONENT(CircleCollider)
public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

    // Fields settable from templates (local units).
    float radius_ = 0.5f;

protected:
    Shape2D BuildShape(const Affine2& toWorld) const override;
    Vec2 ShapeExtent() const override { return {radius_, 0}; }
};

}  // namespace kv
