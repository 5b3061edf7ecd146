/*
 * Exposes the lane number as a named field of the registered type.
 */
#include "battle/build_position.hpp"

KV_REGISTER_TYPE(BuildPosition, kv::Behaviour) {
    t.Field("lane", &BuildPosition::lane);
}
