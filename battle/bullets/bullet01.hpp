#pragma once
// An older shot kind that flies at its own extra speed and breaks on objects tagged "Zombie",
// handing them its damage by message. It ignores objects tagged "Enemy".
#include <string>

#include "battle/bullets/bullet_controller.hpp"

class Bullet01 : public BulletController {
    KV_COMPONENT(Bullet01)
  public:
    static constexpr const char* kZombieTag = "Zombie";

    // World units a second along its own x axis, on top of the base flight.
    float speed = 0.0f;

    void OnUpdate() override;
    void CollisionController(kv::GameObject* obj) override;

  protected:
    // The state played as the shot breaks.
    virtual const char* BrokenAnimation() const { return "Bullet_01_Broken"; }
};
