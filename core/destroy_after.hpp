#pragma once
// Removes its object a set time after it appears, on game time: for one-off markers and
// effects made from templates that nothing else would clear away.
#include "engine/scene/behaviour.hpp"

class DestroyAfter : public kv::Behaviour {
    KV_COMPONENT(DestroyAfter)
  public:
    // Seconds of game time; 0 or less removes the object on the next frame.
    float delay = 1.0f;

    void Awake() override;
};
