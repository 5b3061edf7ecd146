#pragma once
// Unit 11, the Samurai: one sword-slash wave a shot, gone after half a second.
#include "battle/unit_controller.hpp"

class Unit11 : public UnitController {
    KV_COMPONENT(Unit11)
  public:
    void Shoot() override;
};
