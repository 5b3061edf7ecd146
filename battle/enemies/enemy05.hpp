#pragma once
// Enemy 05, the Bomber: at its first attack it blows itself up. The weapon child is the blast's
// reach: it stays out through the "Dead" clip, so every unit it touches is hurt once, and the
// Bomber still counts as killed (gold, kill quest).
#include "battle/enemy_controller.hpp"

class Enemy05 : public EnemyController {
    KV_COMPONENT(Enemy05)
  public:
    static constexpr const char* kBlastTemplate = "Effects/Effect_Explosition";
    static constexpr float kBlastLife = 0.5f;
    static constexpr float kAnimatorSpeed = 0.7f;
    static constexpr const char* kExplosionSound = "snd_explosion";
    static constexpr float kShakeAmount = 3.0f;
    static constexpr float kShakeDecrease = 1.0f;
    static constexpr float kShakeTime = 0.2f;

    void OnStart() override;
    void Attack() override;
    void Dead() override;
};
