#pragma once
// A gold coin dropped by a killed enemy: jumps up, falls a little below where it appeared, and
// is collected when the pointer passes over it, flying to the HUD's gold counter.
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class Rigidbody2D;
}  // namespace kv

class GoldDrop : public kv::Behaviour {
    KV_COMPONENT(GoldDrop)
  public:
    static constexpr float kFlyTime = 0.7f;

    kv::Ref<kv::Rigidbody2D> rgBody2d;
    float firstY = 0.0f;
    bool isMoving = false;

    void SetMove();
    void GotGold();

    void Start() override;
    void Update() override;
};
