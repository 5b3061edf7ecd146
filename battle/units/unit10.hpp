#pragma once
// Unit 10, the Ninja: one spread of shuriken a shot, gone after 4 s.
#include "battle/unit_controller.hpp"

class Unit10 : public UnitController {
    KV_COMPONENT(Unit10)
  public:
    void Shoot() override;
};
