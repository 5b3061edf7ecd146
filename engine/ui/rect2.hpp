#pragma once
// An axis-aligned rectangle in some object's local units (widget extents, clip regions,
// scroll bounds).
#include <algorithm>

#include "engine/core/math.hpp"

namespace kv {

struct Rect2 {
    Vec2 min, max;

    static constexpr Rect2 FromCenter(Vec2 centre, Vec2 size) {
        return {{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f},
                {centre.x + size.x * 0.5f, centre.y + size.y * 0.5f}};
    }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vec2 size() const { return {width(), height()}; }
    constexpr Vec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // Edges count as inside, so a pointer on the border of two cells hits one of them.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    void Encapsulate(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void Encapsulate(const Rect2& o) {
        Encapsulate(o.min);
        Encapsulate(o.max);
    }
    constexpr bool operator==(const Rect2&) const = default;
};

}  // namespace kv
