/*
 * Registers the type; the shot itself is inherited from the chaining base.
 */
#include "battle/units/unit08.hpp"

KV_REGISTER_TYPE(Unit08, ChainShotUnit) {}
