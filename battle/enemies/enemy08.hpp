/*
 * Supplies the pictures that EnemyThrower::Throw asks for through its three virtual methods;
 * timing, slide and hit area stay in the base.
 */
#pragma once
// Enemy 08, the Rock Thrower: throws rocks.
#include "battle/enemies/enemy_thrower.hpp"

class Enemy08 : public EnemyThrower {
    KV_COMPONENT(Enemy08)
  public:
    static constexpr const char* kFirstPicture = "Textures/Characters/Enemies/Enemy_08/Attack/Rocks/1";
    static constexpr const char* kFrames = "Textures/Characters/Enemies/Enemy_08/Attack/Rocks";
    // Counted from 0 and inclusive: Throw plays 0 to 5, six frames.
    static constexpr int kLastFrame = 5;

  protected:
    const char* ThrownFirstPicture() const override { return kFirstPicture; }
    const char* ThrownFrames() const override { return kFrames; }
    int ThrownLastFrame() const override { return kLastFrame; }
};
