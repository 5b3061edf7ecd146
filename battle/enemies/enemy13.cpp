/*
 * Registers this enemy on top of EnemyThrower, which holds all its behaviour.
 */
#include "battle/enemies/enemy13.hpp"

KV_REGISTER_TYPE(Enemy13, EnemyThrower) {}
