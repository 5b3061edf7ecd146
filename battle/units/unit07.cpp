/*
 * Fires one bullet 0.2 s into the shot, passing -1 as lifetime.
 */
#include "battle/units/unit07.hpp"

KV_REGISTER_TYPE(Unit07, UnitController) {}

void Unit07::Shoot() {
    if (!IsReadyToShoot(true)) return;
    BeginShot(0.4f);
    CreateBullet(-1.0f, 0.2f);
}
