/*
 * Registers this enemy on top of EnemyController, with no fields of its own.
 */
#include "battle/enemies/enemy01.hpp"

KV_REGISTER_TYPE(Enemy01, EnemyController) {}
