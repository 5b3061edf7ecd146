#pragma once
// Tap handler on a unit button of the unit panel: the button's root (its parent) carries the
// unit's name "Unit_<id>_<state>". The tap reaches the unit panel of menu hub panel 1.
#include "engine/scene/behaviour.hpp"

class UnitSelectButtonController : public kv::Behaviour {
    KV_COMPONENT(UnitSelectButtonController)
  public:
    // Plays the click sound and hands this object to the unit panel.
    void OnClick();
};
