/*
 * Replaces the base freeze with a marker shown for a fixed time; status.IsFreezing is never set
 * here, so walking and attacking simply go on.
 */
#include "battle/enemies/enemy03.hpp"

#include <string>

#include "core/master.hpp"
#include "engine/scene/game_object.hpp"

KV_REGISTER_TYPE(Enemy03, EnemyController) {}

void Enemy03::OnAwake() {
    canNotEffectSkill2 = Master::GetChildByName(gameObject(), kMarkerChild);
    if (kv::GameObject* marker = canNotEffectSkill2.Get())
        marker->SetActive(false);
    else
        WarnMissing(std::string("child \"") + kMarkerChild + "\"");
}

void Enemy03::GetFreeze(float /*timeFreeze*/) {
    kv::GameObject* marker = canNotEffectSkill2.Get();
    if (!marker) return;
    marker->SetActive(true);
    // Each freeze books its own hide, so the earliest wins: freezes at 0 s and 1.5 s hide the
    // marker at 2 s.
    Master::WaitAndDo(
        kMarkerTime,
        [this] {
            if (kv::GameObject* m = canNotEffectSkill2.Get()) m->SetActive(false);
        },
        this, false);
}
