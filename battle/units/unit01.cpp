#include "battle/units/unit01.hpp"

KV_REGISTER_TYPE(Unit01, UnitController) {}

void Unit01::OnStart() {
    // Two bullets a shot share the record's damage; the in-battle upgrade grows the halved value.
    data.Damage /= 2.0f;
}

void Unit01::Shoot() {
    if (!IsReadyToShoot(true)) return;
    BeginShot(status.IsUpgraded ? 0.22f : 0.28f);
    CreateBullet(3.0f, 0.15f);
    CreateBullet(3.0f, 0.45f);
}
