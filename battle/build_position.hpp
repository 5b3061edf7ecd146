#pragma once
// A build position of the lane grid: a scene object (tagged "UnitPosition") on which a unit, a
// scientist or the first skill's object can stand. It remembers the lane it belongs to, set when
// the lane is laid out.
#include "engine/scene/behaviour.hpp"

class BuildPosition : public kv::Behaviour {
    KV_COMPONENT(BuildPosition)
  public:
    int lane = 0;
};
