/*
 * Registers a bullet type that adds nothing to its base's behaviour.
 */
#include "battle/bullets/bullet06.hpp"

KV_REGISTER_TYPE(Bullet06, BulletController) {}
