#pragma once
// A widget panel: the group its widgets draw in. Its depth orders it among the panels of one
// camera (absolute, not relative to a parent panel); its alpha multiplies into every widget
// below it and into nested panels; an optional clipping rectangle hides (and makes untouchable)
// whatever lies outside it.
//
// The clip region is a rectangle in this object's local units, centred on clipCenter +
// clipOffset. A scroll view moves the panel's object and shifts clipOffset the opposite way, so
// the region stays put on screen while the content slides beneath it.
#include "engine/core/math.hpp"
#include "engine/render/fadable.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/rect2.hpp"

namespace kv {

class GameObject;

class Panel : public Component, public Fadable {
    KV_COMPONENT(Panel)
public:
    // Stored as an int so templates set it as a number.
    enum Clipping : int {
        NoClip = 0,
        ClipRect = 1,  // hide and ignore touches outside the clip region
    };

    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }

    // Own alpha, 0..1.
    float GetAlpha() const override { return alpha_; }
    void SetAlpha(float a) override;
    // Own alpha times the alpha of every enclosing panel.
    float FinalAlpha() const;

    bool clips() const { return clipping_ == ClipRect; }
    void SetClipping(Clipping c) { clipping_ = c; }
    Vec2 clipCenter() const { return clipCenter_; }
    void SetClipCenter(Vec2 c) { clipCenter_ = c; }
    Vec2 clipSize() const { return clipSize_; }
    void SetClipSize(Vec2 s) { clipSize_ = s; }
    Vec2 clipOffset() const { return clipOffset_; }
    void SetClipOffset(Vec2 o) { clipOffset_ = o; }

    // The clip region in this object's local units (offset applied). Defined whether or not
    // the panel clips: a scroll view uses it as its view.
    Rect2 ClipRegion() const { return Rect2::FromCenter(clipCenter_ + clipOffset_, clipSize_); }
    // Whether a world point survives this panel's clipping and that of every enclosing panel.
    bool IsVisible(Vec2 worldPoint) const;

    // The panel enclosing this panel's object (searching from its parent up), or null.
    Panel* ParentPanel() const;
    // The nearest panel on the object or its ancestors, or null. Inactive objects count:
    // a hidden panel still owns its widgets.
    static Panel* Find(const GameObject* obj);
    // Whether a world point is inside the clipping of every panel enclosing `obj`.
    static bool IsPointVisible(const GameObject* obj, Vec2 worldPoint);

    // Fields settable from templates.
    int depth_ = 0;
    float alpha_ = 1;
    int clipping_ = NoClip;
    Vec2 clipCenter_{0, 0};
    Vec2 clipSize_{1280, 720};
    Vec2 clipOffset_{0, 0};
};

}  // namespace kv
