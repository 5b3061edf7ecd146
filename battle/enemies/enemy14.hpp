/*
 * Supplies the pictures for EnemyThrower::Throw, which does everything else.
 */
#pragma once
// Enemy 14, the Titan: the boss of every stage; hurls a meteor.
#include "battle/enemies/enemy_thrower.hpp"

class Enemy14 : public EnemyThrower {
    KV_COMPONENT(Enemy14)
  public:
    static constexpr const char* kFirstPicture = "Textures/Characters/Enemies/Enemy_14/Attack/Meteor/1";
    static constexpr const char* kFrames = "Textures/Characters/Enemies/Enemy_14/Attack/Meteor";
    // Inclusive, so 22 frames: at 0.045 s each they take about 0.99 s, and the throw ends later
    // than one with fewer frames.
    static constexpr int kLastFrame = 21;

  protected:
    const char* ThrownFirstPicture() const override { return kFirstPicture; }
    const char* ThrownFrames() const override { return kFrames; }
    int ThrownLastFrame() const override { return kLastFrame; }
};
