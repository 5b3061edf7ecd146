/*
 * Registers the type under Bullet01, whose flight and collision handling it inherits.
 */
#include "battle/bullets/bullet07.hpp"

KV_REGISTER_TYPE(Bullet07, Bullet01) {}
