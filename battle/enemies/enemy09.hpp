#pragma once
// Enemy 09, the Spitter: 0.5 s into an attack, if a unit is still in reach, it spits a poison
// cloud ("Prefabs/Characters/Enemies/Enemy_09_Poison") under the battle's "Enemies" at its own
// feet, handing the cloud its Damage and the poison's length and rhythm. The attack ends 2 s
// later. That cloud template takes the place of the close-blow weapon.
//
// A missing cloud template warns once and the Spitter spits nothing.
#include "battle/enemy_controller.hpp"
#include "core/object_template.hpp"

class Enemy09 : public EnemyController {
    KV_COMPONENT(Enemy09)
  public:
    static constexpr const char* kCloudTemplate = "Characters/Enemies/Enemy_09_Poison";
    static constexpr float kSpitDelay = 0.5f;
    static constexpr float kSpitTime = 2.0f;

    // Settings of the template.
    float timeEffect = 3.0f;
    float timePerDamage = 0.5f;

    ObjectTemplate poisonCloud;

    void OnAwake() override;
    void Attack() override;

  private:
    void Spit();
};
