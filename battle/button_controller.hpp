#pragma once
// A touchable scene object (with a collider) that the touch dispatcher reaches: the one named
// "Button_GoToLevel" loads the battle scene.
#include "engine/scene/behaviour.hpp"

class ButtonController : public kv::Behaviour {
    KV_COMPONENT(ButtonController)
  public:
    static constexpr const char* kGoToLevelName = "Button_GoToLevel";
    static constexpr const char* kPlayScene = "Play";

    void OnTouchIn();
};
