#pragma once
// The heal item: restores health to the units.
#include "progression/item_data.hpp"

class RecoverHealth : public ItemData {
  public:
    static constexpr float kHealthRecover = 100;

    float HealthRecover = kHealthRecover;

    RecoverHealth() : ItemData("01", "Field Medkit", 30, 20) {}
};
