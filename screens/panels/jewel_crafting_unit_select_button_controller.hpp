#pragma once
// Tap handler on a unit button of the jewel panel: the button's root (its parent) carries
// the unit's name "Unit_<id>_<state>". The tap reaches the panel of menu hub panel 9.
#include "engine/scene/behaviour.hpp"

class JewelCraftingUnitSelectButtonController : public kv::Behaviour {
    KV_COMPONENT(JewelCraftingUnitSelectButtonController)
  public:
    // Plays the click sound and hands this object to the jewel panel.
    void OnClick();
};
