#pragma once
// What the throwing enemies share (08, 11, 13 throw rocks, 14 a meteor): 0.3 s into an attack,
// if a unit is still in reach, the thrown object shows on the weapon's sprite and the hit area
// "WeaponCollier" slides kSlideDistance to the left from where the template put it. Units it
// touches take the thrower's Damage (it is tagged "WeaponEnemy" and is a child of the enemy).
// Once the object's frames and a short rest are over, the hit area goes back and the attack
// ends. The types only differ in the thrown object's pictures.
//
// A template without "WeaponCollier" warns once and its throws hurt nobody.
#include <string>

#include "battle/enemy_controller.hpp"
#include "engine/core/math.hpp"

class EnemyThrower : public EnemyController {
    KV_COMPONENT(EnemyThrower)
  public:
    static constexpr const char* kHitAreaChild = "WeaponCollier";
    static constexpr float kThrowDelay = 0.3f;
    static constexpr float kSlideDistance = 180.0f;
    static constexpr float kSlideTime = 0.7f;
    static constexpr float kFrameTime = 0.045f;
    static constexpr float kRestAfterFrames = 0.2f;
    static constexpr const char* kThrowSound = "snd_enemy08_attack";
    static constexpr float kThrowVolume = 0.2f;
    static constexpr float kShakeAmount = 3.0f;
    static constexpr float kShakeDecrease = 1.0f;
    static constexpr float kShakeTime = 0.17f;

    kv::Ref<kv::GameObject> weaponCollider;
    kv::Vec3 firstPosWeaponCollider;

    void OnAwake() override;
    void Attack() override;

  protected:
    // The thrown object: its first picture and its frame folder with the last frame played.
    virtual const char* ThrownFirstPicture() const = 0;
    virtual const char* ThrownFrames() const = 0;
    virtual int ThrownLastFrame() const = 0;

  private:
    void Throw();
    void EndThrow();
};
