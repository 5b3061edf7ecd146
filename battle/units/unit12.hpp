#pragma once
// Unit 12, the Dark: a shadow bolt a shot; once upgraded, its chain reaches enemies in other
// lanes up to 1.4 x its range (1.4 world units for a range of 100).
#include "battle/units/chain_shot_unit.hpp"

class Unit12 : public ChainShotUnit {
    KV_COMPONENT(Unit12)
  public:
    static constexpr float chainFactor = 100.0f;

  protected:
    float ChainFactor() const override { return chainFactor; }
};
