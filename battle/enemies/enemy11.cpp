/*
 * Registers this enemy on top of EnemyThrower, which holds all its behaviour.
 */
#include "battle/enemies/enemy11.hpp"

KV_REGISTER_TYPE(Enemy11, EnemyThrower) {}
