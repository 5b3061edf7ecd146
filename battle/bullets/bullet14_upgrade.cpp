/*
 * Schedules one line hit shortly after the start. Invoke finds SendHitToEnemy by its registered
 * name, so the strings must match. With 20 percent, a damage of 50 becomes 40, then 32.
 */
#include "battle/bullets/bullet14_upgrade.hpp"

#include "engine/scene/game_object.hpp"

KV_REGISTER_TYPE(Bullet14Upgrade, BulletController) {
    t.Field("decreasePercentDamageAfterEnemy", &Bullet14Upgrade::decreasePercentDamageAfterEnemy)
        .Method("SendHitToEnemy", &Bullet14Upgrade::SendHitToEnemy);
}

void Bullet14Upgrade::OnStart() {
    Invoke("SendHitToEnemy", kLineShotDelay);
}

void Bullet14Upgrade::SendHitToEnemy() {
    SendLineHit(decreasePercentDamageAfterEnemy);
}

// Left empty so that the base version does not stop the bullet and remove its colliders.
void Bullet14Upgrade::CollisionController(kv::GameObject*) {}
