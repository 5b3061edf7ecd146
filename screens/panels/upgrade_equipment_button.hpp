#pragma once
// Tap handler on a gear row's upgrade button of the equipment panel. The row (the button's
// great-grandparent) is named after its item; the tap reaches the panel of menu hub panel 7.
#include "engine/scene/behaviour.hpp"

class UpgradeEquipmentButton : public kv::Behaviour {
    KV_COMPONENT(UpgradeEquipmentButton)
  public:
    // Plays the buying sound and hands this object to the equipment panel.
    void OnClick();
};
