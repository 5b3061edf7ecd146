/*
 * Builds world-space shapes and tests them against points, rays and one another. Box and Circle
 * map local geometry into the world, return kind None for degenerate input, and otherwise finish
 * by computing the bounds that Overlap uses as a cheap first rejection. Box makes parallelograms
 * with counter-clockwise corners: the containment and ray tests rely on that winding, and the
 * separation test on the parallel sides.
 */
#include "engine/physics/shape2d.hpp"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// Positive when b lies counter-clockwise of a. The sign gives the winding in Box and the side of
// an edge in Contains.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool Finite(float v) { return std::isfinite(v); }

// Projection of a quad on an axis.
void Project(const Shape2D& s, Vec2 axis, float& lo, float& hi) {
    lo = hi = s.corners[0].Dot(axis);
    for (int i = 1; i < 4; ++i) {
        float d = s.corners[i].Dot(axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// True when some edge normal of `s` separates it from `o`.
bool Separates(const Shape2D& s, const Shape2D& o) {
    // Two edges are enough because opposite sides are parallel. The axis needs no normalising,
    // since both projections scale by the same length.
    for (int i = 0; i < 2; ++i) {
        Vec2 e = s.corners[i + 1] - s.corners[i];
        Vec2 axis{e.y, -e.x};
        float alo, ahi, blo, bhi;
        Project(s, axis, alo, ahi);
        Project(o, axis, blo, bhi);
        if (ahi < blo || bhi < alo) return true;
    }
    return false;
}

float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.Dot(ab);
    // Clamping measures points beyond an end to that end; a zero-length edge uses t = 0 and so
    // avoids a division by zero.
    float t = len2 > 0 ? std::clamp((p - a).Dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 q = a + ab * t;
    Vec2 d = p - q;
    return d.Dot(d);
}

bool QuadCircle(const Shape2D& q, const Shape2D& c) {
    // A small circle deep inside the quad reaches no edge, so its centre is tested first. The edge
    // distances below also catch a circle that encloses the whole quad.
    if (q.Contains(c.center)) return true;
    float r2 = c.radius * c.radius;
    for (int i = 0; i < 4; ++i)
        if (SegmentDistanceSq(c.center, q.corners[i], q.corners[(i + 1) % 4]) <= r2) return true;
    return false;
}

}  // namespace

Shape2D Shape2D::Box(const Affine2& m, Vec2 c, Vec2 h) {
    Shape2D s;
    h = {std::fabs(h.x), std::fabs(h.y)};
    // Written as !(x > 0) so that NaN is rejected along with zero.
    if (!(h.x > 0) || !(h.y > 0) || m.Determinant() == 0) return s;
    s.corners[0] = m.Apply({c.x - h.x, c.y - h.y});
    s.corners[1] = m.Apply({c.x + h.x, c.y - h.y});
    s.corners[2] = m.Apply({c.x + h.x, c.y + h.y});
    s.corners[3] = m.Apply({c.x - h.x, c.y + h.y});
    float area = Cross(s.corners[1] - s.corners[0], s.corners[3] - s.corners[0]);
    // A scale too small for floats can still collapse the quad.
    if (area == 0 || !Finite(area)) return s;
    // Exchanging two opposite corners reverses the order: 0, 1, 2, 3 becomes 0, 3, 2, 1.
    if (area < 0) std::swap(s.corners[1], s.corners[3]);  // a mirrored map
    s.kind = Kind::Quad;
    s.axisAligned = m.b == 0 && m.c == 0;
    s.FinishBounds();
    return s;
}

Shape2D Shape2D::Circle(const Affine2& m, Vec2 c, float r) {
    Shape2D s;
    if (!(r > 0) || m.Determinant() == 0) return s;
    // Lengths of the mapped unit axes. A scale of 2 by 3 turns radius 1 into 3.
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    s.center = m.Apply(c);
    s.radius = r * std::max(sx, sy);
    if (!(s.radius > 0) || !Finite(s.radius) || !Finite(s.center.x) || !Finite(s.center.y)) return s;
    s.kind = Kind::Circle;
    s.FinishBounds();
    return s;
}

Shape2D Shape2D::WorldCircle(Vec2 center, float radius) {
    Shape2D s;
    // Unlike Circle this accepts 0, while a negative or NaN radius leaves kind None.
    if (!(radius >= 0)) return s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    s.FinishBounds();
    return s;
}

void Shape2D::FinishBounds() {
    if (kind == Kind::Circle) {
        minX = center.x - radius;
        maxX = center.x + radius;
        minY = center.y - radius;
        maxY = center.y + radius;
        return;
    }
    minX = maxX = corners[0].x;
    minY = maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
}

bool Shape2D::Contains(Vec2 p) const {
    switch (kind) {
        case Kind::None:
            return false;
        case Kind::Circle: {
            Vec2 d = p - center;
            return d.Dot(d) <= radius * radius;
        }
        case Kind::Quad:
            // A point is inside when it is on or to the left of all four edges; a zero cross
            // product means it is on the edge's line.
            for (int i = 0; i < 4; ++i)
                if (Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]) < 0) return false;
            return true;
    }
    return false;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
    if (a.kind == Kind::None || b.kind == Kind::None) return false;
    if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) return false;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        Vec2 d = a.center - b.center;
        float r = a.radius + b.radius;
        return d.Dot(d) <= r * r;
    }
    if (a.kind == Kind::Quad && b.kind == Kind::Quad) {
        // Two aligned quads that pass the bounds test overlap: each edge axis projects their
        // corners through one product by a fixed factor, which keeps the order of the bounds.
        if (a.axisAligned && b.axisAligned) return true;
        return !Separates(a, b) && !Separates(b, a);
    }
    return a.kind == Kind::Quad ? QuadCircle(a, b) : QuadCircle(b, a);
}

bool Shape2D::Raycast(Vec2 o, Vec2 dir, float maxDistance, float& distance, Vec2& normal) const {
    if (kind == Kind::None || !(maxDistance >= 0)) return false;
    if (Contains(o)) {
        distance = 0;
        normal = -dir;
        return true;
    }
    if (kind == Kind::Circle) {
        Vec2 m = o - center;
        // With a unit dir the hit solves t² + 2bt + c = 0, and the nearer root is the entry. From
        // (-3, 0) along (1, 0) to a unit circle at the origin, b = -3, c = 8 and disc = 1, so t =
        // 2.
        float b = m.Dot(dir);
        float c = m.Dot(m) - radius * radius;
        if (b > 0) return false;  // outside and pointing away
        float disc = b * b - c;
        if (disc < 0) return false;
        float t = std::max(0.0f, -b - std::sqrt(disc));
        if (t > maxDistance) return false;
        distance = t;
        Vec2 n = o + dir * t - center;
        float len = n.Length();
        normal = len > 0 ? n / len : -dir;
        return true;
    }
    // Clip the ray against each edge's half-plane.
    float enter = 0, exit = maxDistance;
    Vec2 enterNormal = -dir;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = corners[i];
        Vec2 e = corners[(i + 1) % 4] - a;
        Vec2 n{e.y, -e.x};  // outward for a counter-clockwise quad
        // num < 0 means the origin is outside this edge, den < 0 that the ray heads inward across
        // it. For a square from -1 to 1 and a ray from (-3, 0) along (1, 0), the left edge gives
        // entry 2 and the right edge exit 4, so the distance is 2 and the normal (-1, 0).
        float num = n.Dot(a - o);
        float den = n.Dot(dir);
        if (den == 0) {
            if (num < 0) return false;  // parallel and outside this edge
            continue;
        }
        float t = num / den;
        if (den < 0) {
            if (t > enter) {
                enter = t;
                enterNormal = n;
            }
        } else if (t < exit) {
            exit = t;
        }
        // exit starts at maxDistance, so an entry beyond the range also ends here as a miss.
        if (enter > exit) return false;
    }
    distance = enter;
    float len = enterNormal.Length();
    normal = len > 0 ? enterNormal / len : -dir;
    return true;
}

}  // namespace kv
