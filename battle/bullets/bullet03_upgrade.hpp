#pragma once
// The upgraded shot of unit 03: a piercing line shot 70 % weaker after each enemy it passes.
// It does no damage on contact.
#include "battle/bullets/bullet_controller.hpp"

class Bullet03Upgrade : public BulletController {
    KV_COMPONENT(Bullet03Upgrade)
  public:
    float decreasePercentDamageAfterEnemy = 70.0f;

    void SendHitToEnemy();

    void OnStart() override;
    void CollisionController(kv::GameObject* obj) override;
};
