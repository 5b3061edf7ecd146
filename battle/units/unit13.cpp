/*
 * Fires one bullet after a 0.2 s delay, with lifetime argument -1.
 */
#include "battle/units/unit13.hpp"

KV_REGISTER_TYPE(Unit13, UnitController) {}

void Unit13::Shoot() {
    if (!IsReadyToShoot(true)) return;
    BeginShot(0.4f);
    CreateBullet(-1.0f, 0.2f);
}
