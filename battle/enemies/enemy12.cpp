/*
 * Registers this enemy on top of Enemy09, whose spit it inherits unchanged.
 */
#include "battle/enemies/enemy12.hpp"

KV_REGISTER_TYPE(Enemy12, Enemy09) {}
