#pragma once
// Unit 02, the Blacksmith: one hammer shock-wave a shot, gone after half a second.
#include "battle/unit_controller.hpp"

class Unit02 : public UnitController {
    KV_COMPONENT(Unit02)
  public:
    void Shoot() override;
};
