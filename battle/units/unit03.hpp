#pragma once
// Unit 03, the Ranger: one arrow a shot; once upgraded, a piercing line shot that lasts a quarter
// of a second.
#include "battle/unit_controller.hpp"

class Unit03 : public UnitController {
    KV_COMPONENT(Unit03)
  public:
    void Shoot() override;
};
