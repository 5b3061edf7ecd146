#pragma once
// An on/off switch on a clickable object (it needs a collider, like a button). A click flips
// it; toggles sharing a non-zero group are exclusive: switching one on switches the others of
// the group off, and clicking the one that is on leaves it on unless optionCanBeNone.
//
// The checkmark object, when set, is shown while the value is on. onChange runs after every
// change (Toggle::current is the toggle that changed, for the duration of the call).
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handler.hpp"

namespace kv {

class GameObject;

class Toggle : public Behaviour {
    KV_COMPONENT(Toggle)
public:
    bool value() const { return value_; }
    void SetValue(bool on);
    int group() const { return group_; }
    void SetGroup(int g) { group_ = g; }
    // What a click does (WidgetInput calls it).
    void OnClickedByInput();

    void Awake() override;

    // The toggle whose onChange is running; null otherwise.
    static Toggle* current;

    // Fields settable from templates.
    bool value_ = false;
    int group_ = 0;
    bool optionCanBeNone_ = false;
    Ref<GameObject> checkmark_;
    HandlerList onChange_;

private:
    void ShowCheckmark();
};

}  // namespace kv
