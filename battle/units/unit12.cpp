/*
 * Registers the type; its shooting code is all in the chaining base.
 */
#include "battle/units/unit12.hpp"

KV_REGISTER_TYPE(Unit12, ChainShotUnit) {}
