#pragma once
// Unit 05, the Boomer: one grenade a shot, thrown at once.
#include "battle/unit_controller.hpp"

class Unit05 : public UnitController {
    KV_COMPONENT(Unit05)
  public:
    void Shoot() override;
};
