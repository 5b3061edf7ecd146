#pragma once
// Tap handler on a gear row's upgrade button of the enchanting panel. The row (the button's
// great-grandparent) is named after its item; the tap reaches the panel of menu hub panel 10.
#include "engine/scene/behaviour.hpp"

class UpgradeEnchantButton : public kv::Behaviour {
    KV_COMPONENT(UpgradeEnchantButton)
  public:
    // Plays the buying sound and hands this object to the enchanting panel.
    void OnClick();
};
