#pragma once
// A clickable widget. Hits are collider-based: the button's object needs a collider (enabled,
// object active) for WidgetInput to find it. A click (press and release on the same hit) runs
// onClick and then WidgetInput sends "OnClick" to the object.
//
// isEnabled: the button's own flag and, when the object has a collider, that collider's enabled
// flag (the game dims a button by switching its collider off). A disabled button still takes
// the press (nothing under it gets it) but never clicks, and shows its disabled look.
//
// Looks, on the target (the `target` field, else this object): the first widget's colour is its
// normal colour times the state's tint; a state sprite name, when set, goes to the first sprite
// widget. The normal colour and sprite are read from the target when the button wakes; a colour
// or sprite set on the target by game code while the button shows its normal look becomes the
// new normal one. With scaleBounce, the target's local scale glides (real time) towards its
// resting scale times hoverScale / pressedScale.
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handler.hpp"

namespace kv {

class GameObject;

class Button : public Behaviour {
    KV_COMPONENT(Button)
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    bool isEnabled() const;
    void SetIsEnabled(bool on);
    State state() const { return shown_; }
    GameObject* target() const;
    // Changes the target and re-reads its resting look.
    void SetTarget(GameObject* t);

    // Pointer state, from WidgetInput.
    void SetPressed(bool on);
    void SetHovered(bool on);
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    // Runs the click list (WidgetInput calls it on a click of an enabled button).
    void Click() { onClick_.Invoke(); }

    // Re-reads the resting colour, sprite and scale from the target.
    void CaptureDefaults();
    // Shows the current state's look now.
    void Refresh();

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override;

    // Fields settable from templates.
    bool isEnabled_ = true;
    Ref<GameObject> target_;
    bool useColors_ = true;
    Color hoverTint_{1, 1, 1, 1};
    Color pressedTint_{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint_{0.6f, 0.6f, 0.6f, 1};
    std::string normalSprite_;  // empty: the target's sprite when the button woke
    std::string hoverSprite_;
    std::string pressedSprite_;
    std::string disabledSprite_;
    bool scaleBounce_ = false;
    Vec3 hoverScale_{1, 1, 1};
    Vec3 pressedScale_{1.1f, 1.1f, 1};
    float scaleDuration_ = 0.15f;  // seconds of real time for a full step
    HandlerList onClick_;

private:
    State Wanted() const;
    void ApplyLook(State s);
    void StepScale(float dt);

    bool pressed_ = false;
    bool hovered_ = false;
    bool captured_ = false;
    State shown_ = State::Normal;
    Color normalColor_ = Color::White();
    Color written_ = Color::White();  // the colour the button last put on the target
    std::string writtenSprite_;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace kv
