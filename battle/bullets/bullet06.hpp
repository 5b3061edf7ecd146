#pragma once
// The flame puff: the base shot under a name of its own, for templates.
#include "battle/bullets/bullet_controller.hpp"

class Bullet06 : public BulletController {
    KV_COMPONENT(Bullet06)
};
