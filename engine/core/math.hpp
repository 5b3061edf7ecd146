#pragma once
// Small value types shared by every engine module.
#include <cmath>

namespace kv {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    // Distance in the plane; z only orders drawing.
    static float Distance(Vec3 a, Vec3 b) { return Vec2::Distance(a.xy(), b.xy()); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A 2D affine map: p' = M p + t, M = [a c; b d].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // Inverse. A singular map (a zero scale on one axis) gets the inverse of the axis that is
    // left (its least-squares inverse): a point set in world space under a parent squashed flat
    // keeps its position along the surviving axis, and the lost axis reads 0. A map with both
    // axes gone yields the zero map rather than infinities.
    Affine2 Inverse() const {
        float det = Determinant();
        if (det == 0) return SingularInverse();
        float id = 1.0f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    static Affine2 TRS(Vec2 t, float rotationDeg, Vec2 s) {
        float rad = rotationDeg * 3.14159265358979323846f / 180.0f;
        float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

private:
    // In double: a float determinant can underflow to 0 for tiny but regular scales, which
    // then get their true inverse.
    Affine2 SingularInverse() const {
        const double da = a, db = b, dc = c, dd = d;
        const double det = da * dd - db * dc;
        double ia, ib, ic, id;
        if (det != 0) {
            ia = dd / det, ib = -db / det, ic = -dc / det, id = da / det;
        } else {
            // Rank one: the transpose over the squared norm inverts the one axis left.
            const double n2 = da * da + db * db + dc * dc + dd * dd;
            if (!(n2 > 0) || !std::isfinite(n2)) return {0, 0, 0, 0, 0, 0};
            ia = da / n2, ib = dc / n2, ic = db / n2, id = dd / n2;
        }
        const double itx = -(ia * tx + ic * ty), ity = -(ib * tx + id * ty);
        Affine2 r{static_cast<float>(ia), static_cast<float>(ib), static_cast<float>(ic),
                  static_cast<float>(id), static_cast<float>(itx), static_cast<float>(ity)};
        if (!std::isfinite(r.a) || !std::isfinite(r.b) || !std::isfinite(r.c) || !std::isfinite(r.d) ||
            !std::isfinite(r.tx) || !std::isfinite(r.ty))
            return {0, 0, 0, 0, 0, 0};
        return r;
    }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

}  // namespace kv
