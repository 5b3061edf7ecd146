/*
 * Registers this enemy on top of EnemyThrower, which holds all its behaviour.
 */
#include "battle/enemies/enemy08.hpp"

KV_REGISTER_TYPE(Enemy08, EnemyThrower) {}
