#pragma once
// Enemy 07, the Powder Keg: a close blow, and after its "Dead" clip a fuse, then a blast. The
// child "Explosion" carries the blast's reach (its collider and tag decide whom it hurts) and
// shows the blast frames; the enemy goes when they end.
#include "battle/enemy_controller.hpp"

class Enemy07 : public EnemyController {
    KV_COMPONENT(Enemy07)
  public:
    static constexpr const char* kExplosionChild = "Explosion";
    static constexpr const char* kFuseSound = "snd_countdownBomb";
    static constexpr float kFuseVolume = 0.25f;
    static constexpr float kFuseTime = 0.8f;
    static constexpr const char* kExplosionSound = "snd_explosion";
    static constexpr const char* kExplosionFrames = "Textures/Effects/Explosion";
    static constexpr int kLastExplosionFrame = 11;
    static constexpr float kExplosionFrameTime = 0.05f;
    static constexpr float kShakeAmount = 3.0f;
    static constexpr float kShakeDecrease = 1.0f;
    static constexpr float kShakeTime = 0.19f;

    kv::Ref<kv::GameObject> explosion;

    void OnAwake() override;
    void Dead() override;

  private:
    void LightFuse();
    void Explode();
};
