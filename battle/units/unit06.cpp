/*
 * Fires one puff at once; an upgraded unit adds another 0.3 s later.
 */
#include "battle/units/unit06.hpp"

KV_REGISTER_TYPE(Unit06, UnitController) {}

void Unit06::Shoot() {
    if (!IsReadyToShoot(false)) return;
    BeginShot(1.0f, false);
    CreateBullet(0.4f, 0.0f);
    if (status.IsUpgraded) CreateBullet(0.4f, 0.3f);
}
