/*
 * Fires one bullet with no delay and a 0.5 s lifetime.
 */
#include "battle/units/unit02.hpp"

KV_REGISTER_TYPE(Unit02, UnitController) {}

void Unit02::Shoot() {
    if (!IsReadyToShoot(true)) return;
    BeginShot(0.5f);
    CreateBullet(0.5f, 0.0f);
}
