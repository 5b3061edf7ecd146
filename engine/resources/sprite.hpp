#pragma once
// A rectangle of a texture drawn as one picture.
//
// Size: a sprite is rect / pixelsPerUnit units wide and tall in the local units of the object
// that shows it. Every root of the game has virtual pixels as local units (world scale 1/360),
// so with the default of 1 a 120x90 picture covers 120x90 virtual pixels under any root, i.e.
// 1/3 by 1/4 of a world unit, and the picture's pixels map one to one onto the 1280x720 virtual
// screen. Pictures are therefore drawn at the size they should appear on that screen; object
// scale multiplies on top.
//
// The pivot is where the object's position lands, as a fraction of the rectangle with (0, 0) at
// the bottom left and (1, 1) at the top right (y up, like the world); the default is the centre.
// The rectangle is in texture pixels with (0, 0) at the top left (rows as stored).
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/resources/texture.hpp"

namespace kv {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

class Sprite {
public:
    // The whole texture; `name` is what animators report as the frame shown ("3").
    Sprite(std::shared_ptr<const Texture> texture, std::string name);
    // `rect` is clipped to the texture.
    Sprite(std::shared_ptr<const Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit,
           std::string name);

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    PixelRect rect() const;
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& name() const { return name_; }
    // Whether it shows a stand-in for a picture that could not be decoded.
    bool isPlaceholder() const { return texture_ && texture_->isPlaceholder(); }

    // Width and height in the showing object's local units.
    Vec2 size() const;
    // Corners relative to the object's origin (the pivot), in local units, y up.
    Vec2 localMin() const;
    Vec2 localMax() const;

private:
    std::shared_ptr<const Texture> texture_;
    // Unset means the whole texture, which follows the texture through a reload.
    bool whole_ = true;
    PixelRect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 1.0f;
    std::string name_;
};

}  // namespace kv
