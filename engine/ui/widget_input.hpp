#pragma once
// Turns the pointer into widget presses, drags and clicks.
//
// Install: `WidgetInput::Install(world)` adds the service with a Widgets-phase hook (right
// after the input edges: presses, drags, releases, clicks, hover) and a Tweens-phase hook
// (scroll view momentum and springs, on real time). It needs Input and PhysicsWorld installed;
// without them it does nothing.
//
// Hits: under the pointer, through every active camera (the screen point converted by that
// camera), every enabled collider on an active object whose layer that camera renders, and
// inside the clip region of every clipping panel around it. The top-most is the hit, by
// SortKey: camera depth, then panel depth, then widget depth, then the newer object. An active
// object whose name contains "BlockTouch" and has a collider is the hit when it is on top, and
// nothing under it gets the press.
//
// Per frame:
//  - press: the hit becomes the pressed object; its Button shows pressed; it gets
//    "OnPress"(1). The nearest active scroll view on it or above it is armed for a drag.
//  - held, pointer moved: "OnDrag" to the pressed object (dragDelta() has the movement). Once
//    an armed scroll view's threshold is passed, its drag begins and the press is cancelled:
//    "OnPress"(0) at once, and no click at the release.
//  - release: "OnPress"(0) (unless cancelled); if the hit under the release point is the
//    pressed object, a click: a Button that is not enabled swallows it; otherwise its click
//    list runs, a Toggle flips, then "OnClick" goes to the object.
//  - not held: the hit under the pointer is hovered ("OnHover" 1/0 on changes).
// A pressed object destroyed or deactivated before the release gets nothing more.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/sort_key.hpp"

namespace kv {

class Camera;
class GameObject;
class ScrollView;
class World;

class WidgetInput {
public:
    static constexpr const char* kBlockTouchName = "BlockTouch";

    struct Hit {
        GameObject* object = nullptr;
        Camera* camera = nullptr;
        Vec2 worldPoint;
        SortKey key;
    };

    // Adds the service and its hooks (once per world); returns the service.
    static WidgetInput* Install(World& world);

    explicit WidgetInput(World& world) : world_(world) {}

    // Every hit under a screen point (virtual pixels), top-most first, cut after the first
    // "BlockTouch" catcher. One entry per object.
    std::vector<Hit> HitsAt(Vec2 screen) const;
    // The top-most hit; object null when there is none.
    Hit TopHitAt(Vec2 screen) const;

    GameObject* pressedObject() const { return pressed_.Get(); }
    GameObject* hoveredObject() const { return hovered_.Get(); }
    // The object clicked most recently (until the next click).
    GameObject* lastClicked() const { return lastClicked_.Get(); }
    // True from a press until its release when the press landed on a widget that handles
    // touches: a button, a toggle, something inside a scroll view, or a "BlockTouch" catcher.
    // The game's own touch dispatcher asks this to leave such presses alone.
    bool widgetHasPress() const { return pressing_ && widgetPress_; }
    bool isPressing() const { return pressing_; }
    // Whether a press that started this frame went to such a widget.
    bool widgetTookPressThisFrame() const { return pressedThisFrame_ && widgetPress_; }
    // Pointer movement this frame while pressed, virtual pixels.
    Vec2 dragDelta() const { return dragDelta_; }
    // Whether the current press was cancelled by a scroll view's drag.
    bool pressCancelled() const { return cancelled_; }

    static bool IsBlockTouch(const GameObject& obj);
    // Whether an object is one the widget kit handles (see widgetHasPress).
    static bool HandlesTouch(const GameObject& obj);

    // The two hooks (public for tests that drive frames by hand).
    void ProcessFrame();
    void StepScrollViews();

private:
    void Press(Vec2 p);
    void Move(Vec2 p);
    void Release(Vec2 p);
    void CancelPress();
    void Click(GameObject* obj);
    void UpdateHover(Vec2 p);

    World& world_;
    // Every scroll view made in this world, in creation order; the spring step walks these
    // rather than every component of the world each frame.
    std::vector<Ref<ScrollView>> scrollViews_;
    Ref<GameObject> pressed_;
    Ref<GameObject> hovered_;
    Ref<GameObject> lastClicked_;
    Ref<ScrollView> scroll_;
    Ref<Camera> pressCamera_;
    bool pressing_ = false;
    bool pressedThisFrame_ = false;
    bool widgetPress_ = false;
    bool cancelled_ = false;
    bool releaseSent_ = false;
    Vec2 pressScreen_;
    Vec2 lastScreen_;
    Vec2 dragDelta_;
};

}  // namespace kv
