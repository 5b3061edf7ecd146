/*
 * Runs the cloud's short life on two timers: Awake hides the hit area and books the removal, Start
 * books the moment the hit area comes out. The three poison values are only carried here, for the
 * unit that is touched to read.
 */
#include "battle/enemies/enemy09_poison.hpp"

#include <string>

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(Enemy09_Poison, kv::Behaviour) {
    t.Field("damage", &Enemy09_Poison::damage)
        .Field("timeEffect", &Enemy09_Poison::timeEffect)
        .Field("timePerDamage", &Enemy09_Poison::timePerDamage);
}

void Enemy09_Poison::Awake() {
    kv::GameObject* self = gameObject();
    self->SetActive(true);
    weaponCollider = Master::GetChildByName(self, kHitAreaChild);
    if (kv::GameObject* hitArea = weaponCollider.Get()) {
        hitArea->SetActive(false);
    } else {
        const std::string message = "Enemy09_Poison: \"" + self->name() + "\" has no child \"" + kHitAreaChild + "\"";
        kv::Log::WarningOnce(message, message);
    }
    // Booked at once, while the hit area opens 0.8 s after Start, so it can poison for about 2 -
    // 0.8 = 1.2 s.
    world().Destroy(self, kLifeTime);
}

void Enemy09_Poison::Start() {
    gameObject()->SetActive(true);
    Master::WaitAndDo(
        kOpenTime,
        [this] {
            // Looked up again through the handle, since the child may be gone by now; the sound
            // plays either way.
            if (kv::GameObject* hitArea = weaponCollider.Get()) hitArea->SetActive(true);
            if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kOpenSound, kOpenVolume);
        },
        this, false);
}
