#pragma once
// A spread of several bullets that share one damage: the root holds what the unit gave it and
// hands it to the bullet of every direct child when it starts.
#include "battle/bullets/bullet_controller.hpp"

class Bullet04 : public BulletController {
    KV_COMPONENT(Bullet04)
  public:
    void OnStart() override;
};
