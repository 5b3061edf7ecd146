#pragma once
// Base of every drawn widget: depth among the widgets of its panel, colour (its alpha is the
// widget's own alpha), size in local units and a pivot (0..1 on each axis: (0.5, 0.5) centres
// the rectangle on the object, (0, 1) hangs it from its top left corner).
//
// A widget belongs to the nearest Panel on its object or above it; the panel's alpha multiplies
// into the widget's (FinalAlpha). A plain Widget draws nothing: it is a sized container that
// scroll views count into their bounds.
#include <array>

#include "engine/core/math.hpp"
#include "engine/render/fadable.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/rect2.hpp"

namespace kv {

class Panel;

class Widget : public Component, public Fadable {
    KV_COMPONENT(Widget)
public:
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float GetAlpha() const override { return color_.a; }
    void SetAlpha(float a) override { color_.a = a; }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }

    // The nearest panel on this object or its ancestors; null when there is none.
    Panel* panel() const;
    // Own alpha times the panel's final alpha.
    float FinalAlpha() const;
    // The colour to draw with: own colour, alpha multiplied by the panels'.
    Color FinalColor() const;

    // The rectangle in this object's local units.
    Rect2 LocalRect() const;
    // Its corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> WorldCorners() const;

    // Fields settable from templates.
    int depth_ = 0;
    Color color_ = Color::White();
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace kv
