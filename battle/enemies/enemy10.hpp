#pragma once
// Enemy 10, the Jammer: it walks until its local x is kJamPostX or less and then stands there,
// jamming every unit card (the battle's isBlockUnitSelectByEnemy) with its signal showing on the
// weapon's sprite and its own sound source looping. It never attacks. Frozen it stops jamming;
// dead, or gone from the battle any other way, it lifts the block at once.
//
// A template without a sound source warns once and the Jammer jams in silence.
#include "battle/enemy_controller.hpp"

namespace kv {
class AudioSource;
}  // namespace kv

class Enemy10 : public EnemyController {
    KV_COMPONENT(Enemy10)
  public:
    static constexpr float kJamPostX = 490.0f;
    static constexpr const char* kSignalFrames = "Textures/Characters/Enemies/Enemy_10/Wifi";
    static constexpr int kLastSignalFrame = 9;
    static constexpr float kSignalFrameTime = 0.05f;

    bool isPlayedSound = false;
    kv::Ref<kv::AudioSource> audioSource;

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void AttackController() override;
    void Dead() override;
    void OnDestroy() override;

  private:
    void StopSound();
    void SetBlock(bool isBlock);

    // The last block this Jammer set: only a Jammer that still jams lifts it when it goes.
    bool isBlocking_ = false;
};
