#pragma once
// The upgraded shot of unit 14: a piercing line shot 20 % weaker after each enemy it passes.
// It does no damage on contact.
#include "battle/bullets/bullet_controller.hpp"

class Bullet14Upgrade : public BulletController {
    KV_COMPONENT(Bullet14Upgrade)
  public:
    float decreasePercentDamageAfterEnemy = 20.0f;

    void SendHitToEnemy();

    void OnStart() override;
    void CollisionController(kv::GameObject* obj) override;
};
