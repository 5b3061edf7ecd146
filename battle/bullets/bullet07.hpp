#pragma once
// The older frost shard: as Bullet01, breaking with its own animation.
#include "battle/bullets/bullet01.hpp"

class Bullet07 : public Bullet01 {
    KV_COMPONENT(Bullet07)

  protected:
    const char* BrokenAnimation() const override { return "Bullet_07_Broken"; }
};
