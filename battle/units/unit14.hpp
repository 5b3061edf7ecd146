#pragma once
// Unit 14, the Light: one ray a shot; once upgraded, a piercing beam that lasts a quarter of a
// second.
#include "battle/unit_controller.hpp"

class Unit14 : public UnitController {
    KV_COMPONENT(Unit14)
  public:
    void Shoot() override;
};
