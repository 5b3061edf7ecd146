#pragma once
// Tap handler on a unit button of the equipment panel: the button's root (its parent) carries
// the unit's name "Unit_<id>_<state>". The tap reaches the panel of menu hub panel 7.
#include "engine/scene/behaviour.hpp"

class InventoryUnitSelectButtonController : public kv::Behaviour {
    KV_COMPONENT(InventoryUnitSelectButtonController)
  public:
    // Plays the click sound and hands this object to the equipment panel.
    void OnClick();
};
