#pragma once
// Tap handler on a gear row's upgrade button of the jewel panel. The row (the button's
// great-grandparent) is named after its item; the tap reaches the panel of menu hub panel 9.
#include "engine/scene/behaviour.hpp"

class UpgradeJewelButton : public kv::Behaviour {
    KV_COMPONENT(UpgradeJewelButton)
  public:
    // Plays the buying sound and hands this object to the jewel panel.
    void OnClick();
};
