#pragma once
// Unit 08, the Lightning: a spark bolt a shot; once upgraded, its chain reaches enemies in
// other lanes up to 1.4 x its range over 0.7 (2 world units for a range of 100).
#include "battle/units/chain_shot_unit.hpp"

class Unit08 : public ChainShotUnit {
    KV_COMPONENT(Unit08)
  public:
    static constexpr float chainFactor = 70.0f;

  protected:
    float ChainFactor() const override { return chainFactor; }
};
