/*
 * Combines a widget's own fields with its panel's alpha and its object's transform to give the
 * colour and corners to draw with.
 */
#include "engine/ui/widget.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/panel.hpp"

namespace kv {

KV_REGISTER_TYPE(Widget, Component) {
    t.Field("depth", &Widget::depth_)
        .Field("color", &Widget::color_)
        .Field("size", &Widget::size_)
        .Field("pivot", &Widget::pivot_);
}

Panel* Widget::panel() const { return Panel::Find(gameObject()); }

float Widget::FinalAlpha() const {
    const Panel* p = panel();
    // Without a panel the widget's own alpha counts alone.
    return color_.a * (p ? p->FinalAlpha() : 1.0f);
}

Color Widget::FinalColor() const {
    Color c = color_;
    c.a = FinalAlpha();
    return c;
}

Rect2 Widget::LocalRect() const {
    // A size of 100 by 50 with pivot (0, 1) gives min (0, -50) and max (100, 0).
    return {{-pivot_.x * size_.x, -pivot_.y * size_.y},
            {(1 - pivot_.x) * size_.x, (1 - pivot_.y) * size_.y}};
}

std::array<Vec2, 4> Widget::WorldCorners() const {
    const Affine2 m = transform().LocalToWorld();
    const Rect2 r = LocalRect();
    return {m.Apply(r.min), m.Apply({r.min.x, r.max.y}), m.Apply(r.max), m.Apply({r.max.x, r.min.y})};
}

}  // namespace kv
