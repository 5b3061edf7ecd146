#pragma once
// A collider's shape in world space: a convex quad (a box under any affine map, so rotated,
// scaled and sheared boxes are exact) or a circle. Every test here is exact in floats, with no
// skin, on closed shapes: touching counts as overlapping. A degenerate shape (a zero-size axis)
// has kind None and touches nothing.
#include <cstdint>

#include "engine/core/math.hpp"

namespace kv {

struct Shape2D {
    enum class Kind : uint8_t { None, Quad, Circle };

    Kind kind = Kind::None;
    // Quad: the map had no rotation or shear, so the quad is its bounds to the bit.
    bool axisAligned = false;
    Vec2 corners[4];  // Quad: counter-clockwise
    Vec2 center;      // Circle
    float radius = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // bounds

    // The local rectangle centre±half mapped by `toWorld`.
    static Shape2D Box(const Affine2& toWorld, Vec2 localCenter, Vec2 localHalf);
    // A local circle mapped by `toWorld`: a circle stays a circle, its radius scaled by the
    // larger axis of the map (the usual rule for circles under non-uniform scale).
    static Shape2D Circle(const Affine2& toWorld, Vec2 localCenter, float localRadius);
    // A world-space circle for queries; radius 0 is a point.
    static Shape2D WorldCircle(Vec2 center, float radius);

    bool Contains(Vec2 p) const;
    static bool Overlap(const Shape2D& a, const Shape2D& b);
    // Distance along the unit direction `dir` at which the ray enters the shape, 0 when the
    // origin is inside; false when it misses within maxDistance. `normal` is the entered face's
    // outward normal (-dir when starting inside).
    bool Raycast(Vec2 origin, Vec2 dir, float maxDistance, float& distance, Vec2& normal) const;

private:
    void FinishBounds();
};

}  // namespace kv
