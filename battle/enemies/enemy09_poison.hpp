#pragma once
// The poison cloud the Spitter and the Plague leave. Its child "PoisonEnemy" is the poisoning
// hit area: hidden at first, out from kOpenTime until the cloud goes at kLifeTime. A unit that
// touches it is poisoned with the cloud's damage, length and rhythm (the unit reads the three
// fields), and the poison goes on after the cloud is gone.
//
// A template without "PoisonEnemy" warns once and the cloud poisons nobody.
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}  // namespace kv

class Enemy09_Poison : public kv::Behaviour {
    KV_COMPONENT(Enemy09_Poison)
  public:
    static constexpr const char* kHitAreaChild = "PoisonEnemy";
    static constexpr float kLifeTime = 2.0f;
    static constexpr float kOpenTime = 0.8f;
    static constexpr const char* kOpenSound = "snd_enemy09_attack";
    static constexpr float kOpenVolume = 1.0f;

    kv::Ref<kv::GameObject> weaponCollider;
    float damage = 0.0f;
    float timeEffect = 0.0f;
    float timePerDamage = 0.0f;

    void Awake() override;
    void Start() override;
};
