/*
 * Works out which part of a texture a sprite covers and where its corners lie around the pivot.
 * Sizes and corners derive from rect() on each call, so a resized texture shows up without any
 * refresh.
 */
#include "engine/resources/sprite.hpp"

#include <algorithm>

namespace kv {

Sprite::Sprite(std::shared_ptr<const Texture> texture, std::string name)
    : texture_(std::move(texture)), name_(std::move(name)) {}

// A zero, negative or NaN pixelsPerUnit becomes 1, so size() never divides by zero.
Sprite::Sprite(std::shared_ptr<const Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit,
               std::string name)
    : texture_(std::move(texture)),
      whole_(false),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f),
      name_(std::move(name)) {}

PixelRect Sprite::rect() const {
    const int tw = texture_ ? texture_->width() : 0;
    const int th = texture_ ? texture_->height() : 0;
    if (whole_) return {0, 0, tw, th};
    // Clipped on every read: a reload may have shrunk the texture.
    const int x0 = std::clamp(rect_.x, 0, tw), y0 = std::clamp(rect_.y, 0, th);
    // With a texture 100 wide, x 90 and w 20 give 90 to 100, a width of 10.
    const int x1 = std::clamp(rect_.x + std::max(rect_.w, 0), 0, tw);
    const int y1 = std::clamp(rect_.y + std::max(rect_.h, 0), 0, th);
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 Sprite::size() const {
    const PixelRect r = rect();
    return {static_cast<float>(r.w) / pixelsPerUnit_, static_cast<float>(r.h) / pixelsPerUnit_};
}

Vec2 Sprite::localMin() const {
    // A 120x90 sprite with a centred pivot starts at (-60, -45).
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y};
}

Vec2 Sprite::localMax() const {
    const Vec2 s = size();
    return {(1.0f - pivot_.x) * s.x, (1.0f - pivot_.y) * s.y};
}

}  // namespace kv
