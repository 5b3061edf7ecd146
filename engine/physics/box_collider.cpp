/*
 * Builds the world quad from half the size: 4 by 2 passes 2 by 1.
 */
#include "engine/physics/box_collider.hpp"

namespace kv {

KV_REGISTER_TYPE(BoxCollider, Collider2D) { t.Field("size", &BoxCollider::size_); }

Shape2D BoxCollider::BuildShape(const Affine2& toWorld) const {
    return Shape2D::Box(toWorld, offset_, size_ * 0.5f);
}

}  // namespace kv
