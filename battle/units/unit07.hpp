#pragma once
// Unit 07, the Ice: one frost shard a shot.
#include "battle/unit_controller.hpp"

class Unit07 : public UnitController {
    KV_COMPONENT(Unit07)
  public:
    void Shoot() override;
};
