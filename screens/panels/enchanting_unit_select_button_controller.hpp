#pragma once
// Tap handler on a unit button of the enchanting panel: the button's root (its parent) carries
// the unit's name "Unit_<id>_<state>". The tap reaches the panel of menu hub panel 10.
#include "engine/scene/behaviour.hpp"

class EnchantingUnitSelectButtonController : public kv::Behaviour {
    KV_COMPONENT(EnchantingUnitSelectButtonController)
  public:
    // Plays the click sound and hands this object to the enchanting panel.
    void OnClick();
};
