#pragma once
// Unit 06, the Fire: a steady stream of flame puffs with no shot animation of its own, so it fires
// whenever its countdown ends, whatever it is showing; once upgraded, two puffs a shot.
#include "battle/unit_controller.hpp"

class Unit06 : public UnitController {
    KV_COMPONENT(Unit06)
  public:
    void Shoot() override;
};
