#pragma once
// Unit 04, the Rogue: one fan of knives a shot, gone after 4 s.
#include "battle/unit_controller.hpp"

class Unit04 : public UnitController {
    KV_COMPONENT(Unit04)
  public:
    void Shoot() override;
};
