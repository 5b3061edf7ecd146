/*
 * Fires one bullet immediately, which lasts half a second.
 */
#include "battle/units/unit11.hpp"

KV_REGISTER_TYPE(Unit11, UnitController) {}

void Unit11::Shoot() {
    if (!IsReadyToShoot(true)) return;
    BeginShot(0.5f);
    CreateBullet(0.5f, 0.0f);
}
