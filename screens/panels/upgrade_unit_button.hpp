#pragma once
// Tap handler on a stat row's upgrade button. The row (the button's great-grandparent) is named
// after its stat; the tap reaches the unit panel of menu hub panel 1.
#include "engine/scene/behaviour.hpp"

class UpgradeUnitButton : public kv::Behaviour {
    KV_COMPONENT(UpgradeUnitButton)
  public:
    // Plays the buying sound and hands this object to the unit panel.
    void OnClick();
};
