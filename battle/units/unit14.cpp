#include "battle/units/unit14.hpp"

KV_REGISTER_TYPE(Unit14, UnitController) {}

void Unit14::Shoot() {
    if (!IsReadyToShoot(true)) return;
    BeginShot(0.4f);
    // The upgraded shot strikes along its line at once and must not linger.
    CreateBullet(status.IsUpgraded ? 0.25f : -1.0f, 0.3f);
}
