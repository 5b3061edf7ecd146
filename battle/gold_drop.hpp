#pragma once
// A gold coin dropped by a killed enemy: jumps up, falls a little below where it appeared, and
// is collected when the pointer passes over it, flying to the HUD's gold counter.
//
// The coin moves to the "UI" layer under "UI Root" (the HUD's root) keeping its place; without
// that root it stays where it was created. It is picked through the battle camera, so without a
// battle controller (or its camera) nothing collects it. It flies to the HUD's gold label
// "TotalGoldValue", or without one to kFallbackTarget near the top-left corner.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class Collider2D;
class Rigidbody2D;
}  // namespace kv

class GoldDrop : public kv::Behaviour {
    KV_COMPONENT(GoldDrop)
  public:
    static constexpr float kFlyTime = 0.7f;
    static constexpr const char* kUIRoot = "UI Root";
    static constexpr const char* kGoldLabel = "TotalGoldValue";
    static constexpr const char* kGetGoldSound = "snd_getGold";
    // World point of virtual pixel (100, 40) from the top-left corner of the screen.
    static constexpr kv::Vec2 kFallbackTarget{-16.0f / 9.0f + 100.0f / 360.0f, 1.0f - 40.0f / 360.0f};
    static constexpr float kForceX[6] = {-20.0f, -18.0f, -16.0f, 16.0f, 18.0f, 20.0f};
    static constexpr int kForceYMin = 60;
    static constexpr int kForceYMax = 69;

    kv::Ref<kv::Rigidbody2D> rgBody2d;
    float firstY = 0.0f;
    bool isMoving = false;

    void SetMove();
    // Collects the coin once; later calls do nothing.
    void GotGold();
    // Whether the pointer, seen through the battle camera, is over this coin.
    bool IsUnderPointer() const;

    void Start() override;
    void Update() override;

  private:
    kv::Ref<kv::Collider2D> collider_;
};
