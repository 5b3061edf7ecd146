/*
 * Builds the world circle from the local offset and radius, which templates can set.
 */
#include "engine/physics/circle_collider.hpp"

namespace kv {

KV_REGISTER_TYPE(CircleCollider, Collider2D) { t.Field("radius", &CircleCollider::radius_); }

Shape2D CircleCollider::BuildShape(const Affine2& toWorld) const {
    return Shape2D::Circle(toWorld, offset_, radius_);
}

}  // namespace kv
