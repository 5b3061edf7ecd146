#pragma once
// A bar showing a value: health bars, progress and experience bars.
//
// The value is not clamped (a quest bar reads 1.4 when the counter passed its goal); the bar
// shows it clamped to 0..1. The foreground widget follows the value: an image widget with a
// fill gets the value as its fill amount, any other widget is resized along the slider's
// direction to value * fullSize (fullSize defaults to the foreground's size when first seen).
//
// Foreground: the `foreground` field, else the first widget on this object, else the first
// widget on a direct child.
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handler.hpp"

namespace kv {

class GameObject;
class Widget;
class ImageWidget;

class Slider : public Behaviour {
    KV_COMPONENT(Slider)
public:
    enum Direction : int { Horizontal = 0, Vertical = 1 };

    float value() const { return value_; }
    // Shows the value at once; runs onChange when it changed.
    void SetValue(float v);
    Direction direction() const { return static_cast<Direction>(direction_); }
    // Restores the old axis to its full size and measures the new one.
    void SetDirection(Direction d);
    void SetForeground(GameObject* fg);

    Widget* foregroundWidget() const;
    // The foreground as an image widget (to change its picture), or null.
    ImageWidget* foregroundImage() const;

    // Writes the value into the foreground (SetValue does it; call after changing the
    // foreground or its fill type).
    void Refresh();

    void Awake() override { Refresh(); }

    // Fields settable from templates.
    float value_ = 1;
    Ref<GameObject> foreground_;
    int direction_ = Horizontal;
    float fullSize_ = 0;  // bar length at value 1, local units; 0: the foreground's own size
    HandlerList onChange_;

private:
    bool refreshed_ = false;  // the value has been written into a foreground
};

}  // namespace kv
