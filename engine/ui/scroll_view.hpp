#pragma once
// A scrolling area: sits on an object with a Panel and moves that object (the content rides
// along as its children) while shifting the panel's clip offset the opposite way, so the view
// stays fixed on screen.
//
// Dragging (driven by WidgetInput): a press on the view or on anything below it arms a drag;
// once the pointer has moved dragThreshold virtual pixels from the press point the drag begins,
// the press no longer clicks, and the content follows the pointer along the view's axis. On
// release the drag ends with the pointer's recent speed as momentum, which dies away on real
// time; then a view pushed past its bounds springs back inside. Begin- and end-drag handler
// lists run at those moments; an end-drag handler may set the position (a page snap), which
// cancels the momentum.
//
// Bounds: the union of the rectangles of the active widgets below this object (not on it), in
// its local units; the view is the panel's clip region. The normalized position is 0 when the
// view's left (top) edge meets the content's left (top) edge and 1 when its right (bottom)
// edges do; it reads 0 along an axis where the content fits inside the view.
//
// Spring: SpringTo moves the object's local position towards a target, covering the fraction
// 1 - exp(-strength * dt) of the way left each frame, dt being the real (unscaled) step, so it
// runs while the game is paused; within kArriveDistance it snaps there and stops. Momentum and
// springs advance in the Tweens phase (WidgetInput::Install).
#include <functional>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handler.hpp"
#include "engine/ui/rect2.hpp"

namespace kv {

class Panel;

class ScrollView : public Behaviour {
    KV_COMPONENT(ScrollView)
public:
    enum Movement : int { Horizontal = 0, Vertical = 1, Unrestricted = 2 };
    static constexpr float kArriveDistance = 0.5f;
    static constexpr float kRestrictStrength = 13;

    Movement movement() const { return static_cast<Movement>(movement_); }
    void SetMovement(Movement m) { movement_ = m; }
    float dragThreshold() const { return dragThreshold_; }
    Panel* panel() const;

    // Moves the content by `delta` in the parent's units: the object moves by it and the clip
    // offset by the opposite amount in the object's own units. Ignores the movement axis.
    void MoveRelative(Vec2 delta);
    // Moves the object to a local position (x, y) the same way.
    void MoveTo(Vec2 localPosition);

    Rect2 Bounds() const;
    // Whether there are widgets to bound the view.
    bool HasBounds() const;
    Vec2 NormalizedPosition() const;
    // Moves along the view's axes only; stops any spring and momentum.
    void SetNormalizedPosition(Vec2 p);
    void SetHorizontalNormalized(float x);
    void SetVerticalNormalized(float y);

    // Spring to a local position (x and y; z is left).
    void SpringTo(Vec3 localTarget, float strength);
    void StopSpring() { springing_ = false; }
    bool IsSpringing() const { return springing_; }
    Vec3 springTarget() const { return springTarget_; }
    // Runs each time a spring arrives; it may destroy the view.
    std::function<void()> onSpringFinished;

    // Brings the view back inside the bounds: with a spring, or at once. False when it was
    // already inside (or there are no bounds).
    bool RestrictWithinBounds(bool instant = false);

    Vec2 momentum() const { return momentum_; }
    bool isPressed() const { return pressed_; }
    bool isDragging() const { return dragging_; }

    // Pointer events, from WidgetInput. `worldDelta` is the pointer's movement in world units.
    void OnPointerPress();
    void OnPointerBeginDrag();
    void OnPointerDrag(Vec2 worldDelta);
    void OnPointerRelease();
    // One frame of momentum and spring on real time; WidgetInput's Tweens hook calls it.
    void StepFrame(float dt);

    // Fields settable from templates.
    int movement_ = Horizontal;
    float dragThreshold_ = 20;  // virtual pixels
    float momentumAmount_ = 1;  // share of the release speed kept as momentum
    float dampenStrength_ = 9;  // momentum decays as exp(-dampenStrength * t)
    bool restrictWithinBounds_ = true;
    HandlerList onDragStarted_;
    HandlerList onDragFinished_;

private:
    Vec2 AxisMask(Vec2 v) const;
    // How far the view must move (own units) to sit inside the bounds.
    Vec2 OutOfBounds() const;
    void StepSpring(float dt);

    bool pressed_ = false;
    bool dragging_ = false;
    bool draggedThisFrame_ = false;
    Vec2 momentum_;  // parent units per second
    bool springing_ = false;
    Vec3 springTarget_;
    float springStrength_ = 0;
};

}  // namespace kv
