/*
 * Schedules one line hit shortly after the start. Invoke finds SendHitToEnemy by its registered
 * name, so the strings must match. With 70 percent, a damage of 100 becomes 30, then 9.
 */
#include "battle/bullets/bullet03_upgrade.hpp"

#include "engine/scene/game_object.hpp"

KV_REGISTER_TYPE(Bullet03Upgrade, BulletController) {
    t.Field("decreasePercentDamageAfterEnemy", &Bullet03Upgrade::decreasePercentDamageAfterEnemy)
        .Method("SendHitToEnemy", &Bullet03Upgrade::SendHitToEnemy);
}

void Bullet03Upgrade::OnStart() {
    Invoke("SendHitToEnemy", kLineShotDelay);
}

void Bullet03Upgrade::SendHitToEnemy() {
    SendLineHit(decreasePercentDamageAfterEnemy);
}

// Left empty so that the base version does not stop the bullet and remove its colliders.
void Bullet03Upgrade::CollisionController(kv::GameObject*) {}
