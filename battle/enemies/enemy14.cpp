/*
 * Registers this enemy on top of EnemyThrower, which holds all its behaviour.
 */
#include "battle/enemies/enemy14.hpp"

KV_REGISTER_TYPE(Enemy14, EnemyThrower) {}
