#pragma once
// Unit 09, the Flame: one fire bomb a shot, thrown at once.
#include "battle/unit_controller.hpp"

class Unit09 : public UnitController {
    KV_COMPONENT(Unit09)
  public:
    void Shoot() override;
};
