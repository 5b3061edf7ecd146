#pragma once
// An axis-aligned box in the object's local frame; on a rotated, scaled or sheared object it
// becomes the exact mapped quad. A zero width or height touches nothing.
#include "engine/physics/collider2d.hpp"

namespace kv {

class BoxCollider : public Collider2D {
    KV_COMPONENT(BoxCollider)
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }

    // Fields settable from templates (local units).
    Vec2 size_{1, 1};

protected:
    Shape2D BuildShape(const Affine2& toWorld) const override;
    Vec2 ShapeExtent() const override { return {size_.x, size_.y}; }
};

}  // namespace kv
