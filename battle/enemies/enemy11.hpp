/*
 * Supplies the pictures for EnemyThrower::Throw, which does everything else.
 */
#pragma once
// Enemy 11, the Boulder: throws rocks.
#include "battle/enemies/enemy_thrower.hpp"

class Enemy11 : public EnemyThrower {
    KV_COMPONENT(Enemy11)
  public:
    // These three values repeat those of Enemy08 and point into its folder, so moving or renaming
    // those pictures affects both enemies.
    static constexpr const char* kFirstPicture = "Textures/Characters/Enemies/Enemy_08/Attack/Rocks/1";
    static constexpr const char* kFrames = "Textures/Characters/Enemies/Enemy_08/Attack/Rocks";
    static constexpr int kLastFrame = 5;

  protected:
    const char* ThrownFirstPicture() const override { return kFirstPicture; }
    const char* ThrownFrames() const override { return kFrames; }
    int ThrownLastFrame() const override { return kLastFrame; }
};
