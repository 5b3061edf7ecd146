#pragma once
// Unit 13, the Elite: one rifle shot a shot.
#include "battle/unit_controller.hpp"

class Unit13 : public UnitController {
    KV_COMPONENT(Unit13)
  public:
    void Shoot() override;
};
