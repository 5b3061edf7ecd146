#pragma once
// The freeze item: holds the enemies still for a while.
#include "progression/item_data.hpp"

class Freeze : public ItemData {
  public:
    static constexpr float kTimeEffect = 5;

    float TimeEffect = kTimeEffect;  // seconds

    Freeze() : ItemData("02", "Frost Flask", 45, 30) {}
};
