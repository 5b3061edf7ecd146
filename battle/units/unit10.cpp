/*
 * Fires one bullet with a 0.3 s delay and 4 s lifetime.
 */
#include "battle/units/unit10.hpp"

KV_REGISTER_TYPE(Unit10, UnitController) {}

void Unit10::Shoot() {
    if (!IsReadyToShoot(true)) return;
    BeginShot(0.3f);
    CreateBullet(4.0f, 0.3f);
}
