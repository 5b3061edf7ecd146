#pragma once
// Tap handler on a unit button of the biography panel: the button's root (its parent) carries
// the unit's name "Unit_<id>_<state>". The tap reaches the biography panel of menu hub panel 8.
#include "engine/scene/behaviour.hpp"

class BioUnitSelectButtonController : public kv::Behaviour {
    KV_COMPONENT(BioUnitSelectButtonController)
  public:
    // Plays the click sound and hands this object to the biography panel.
    void OnClick();
};
