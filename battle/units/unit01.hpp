#pragma once
// Unit 01, the Mage: two half-damage orbs a shot, 0.3 s apart, each gone after 3 s. Its damage is
// halved when it starts, so the pair deals the catalogue's damage.
#include "battle/unit_controller.hpp"

class Unit01 : public UnitController {
    KV_COMPONENT(Unit01)
  public:
    void Shoot() override;
    void OnStart() override;
};
