/*
 * Fires one bullet 0.3 s into the shot, lasting 4 s.
 */
#include "battle/units/unit04.hpp"

KV_REGISTER_TYPE(Unit04, UnitController) {}

void Unit04::Shoot() {
    if (!IsReadyToShoot(true)) return;
    BeginShot(0.3f);
    CreateBullet(4.0f, 0.3f);
}
