#include "battle/units/unit05.hpp"

KV_REGISTER_TYPE(Unit05, UnitController) {}

void Unit05::Shoot() {
    if (!IsReadyToShoot(true)) return;
    // The throw leaves before the counters move.
    CreateBullet(-1.0f, 0.0f);
    BeginShot(0.5f);
}
