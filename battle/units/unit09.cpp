#include "battle/units/unit09.hpp"

KV_REGISTER_TYPE(Unit09, UnitController) {}

void Unit09::Shoot() {
    if (!IsReadyToShoot(true)) return;
    // The throw leaves before the counters move.
    CreateBullet(-1.0f, 0.0f);
    BeginShot(0.5f);
}
