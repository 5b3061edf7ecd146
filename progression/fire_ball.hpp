#pragma once
// The fireball item: one heavy blast.
#include "progression/item_data.hpp"

class FireBall : public ItemData {
  public:
    static constexpr float kDamage = 10000;

    float Damage = kDamage;

    FireBall() : ItemData("03", "Fireball Scroll", 60, 50) {}
};
