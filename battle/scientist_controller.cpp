/*
 * Runs a scientist from its idle animation to its removal. Enemy weapon contacts lower
 * currentHealth through CollisionController and GetHit, and Update drains the health bar toward
 * that value. With a bar present, death follows the bar and not the health, so it comes once the
 * bar has run empty. Died sets isDead first, which closes both Update and the contact path, and
 * leaves the report to the level and the lane until the dead frames have played.
 */
#include "battle/scientist_controller.hpp"

#include <algorithm>

#include "battle/enemy_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/unit_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/frame_animation.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"
#include "screens/tutorial_controller.hpp"

KV_REGISTER_TYPE(ScientistController, kv::Behaviour) {
    t.Field("id", &ScientistController::id)
        .Field("health", &ScientistController::health)
        .Field("currentLane", &ScientistController::currentLane)
        .Method("OnTriggerEnter2D", &ScientistController::OnTriggerEnter2D);
}

namespace {
// The lesson's pointer sits under the scientist for a few seconds.
constexpr float kTutorialArrowDrop = 0.1f;
constexpr float kTutorialTime = 5.0f;
}  // namespace

void ScientistController::Awake() {
    kv::GameObject* self = gameObject();
    sprite = Master::GetChildByName(self, "Sprite");
    if (kv::GameObject* bar = Master::GetChildByName(self, "HealthBar")) healthSlider = bar->GetComponent<kv::Slider>();
    if (!sprite) kv::Log::WarningOnce("scientist:Sprite", "the scientist template has no child \"Sprite\"");
    if (!healthSlider)
        kv::Log::WarningOnce("scientist:HealthBar", "the scientist template has no slider \"HealthBar\"");
}

void ScientistController::Start() {
    currentHealth = health;
    if (kv::GameObject* s = sprite.Get())
        FrameAnimation::PlayAnimation(s->GetComponent<kv::SpriteRenderer>(), kIdleFrames, -1, -1, kFrameDelay, true,
                                      nullptr, this);
    if (TutorialController* tutorial = Master::Tutorial.Get()) {
        kv::Vec3 arrowAt = gameObject()->transform().position();
        arrowAt.y -= kTutorialArrowDrop;
        tutorial->CheckAndStartTutorial(TutorialController::TutorialsIndex::SaveTheScientist, arrowAt, true,
                                        kTutorialTime);
    }
}

void ScientistController::Update() {
    if (isDead) return;
    kv::Slider* bar = healthSlider.Get();
    if (!bar) {
        // Without a bar the death follows the health itself.
        if (currentHealth <= 0) Died();
        return;
    }
    // The bar stays hidden until the first damage, that is, while the health is exactly full.
    bar->gameObject()->SetActive(currentHealth != health);
    // Tested before the bar moves, so the frame that empties the bar still shows it empty and the
    // death comes on the next Update.
    if (bar->value() <= 0) {
        Died();
        return;
    }
    // A share of full health, 0 when health itself is not positive. The bar falls by at most the
    // frame's delta time, so a hit of 30 out of 100 takes it from 1 to 0.7 in about 0.3 seconds; a
    // rise is shown at once.
    const float share = health > 0 ? currentHealth / health : 0.0f;
    if (bar->value() > share)
        bar->SetValue(std::max(share, bar->value() - static_cast<float>(world().time().DeltaTime())));
    else
        bar->SetValue(share);
}

void ScientistController::Died() {
    isDead = true;
    if (kv::Slider* bar = healthSlider.Get()) bar->gameObject()->SetActive(false);
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_unitDead");
    // Runs after the dead frames, so the lane keeps its entry for the scientist until then. The
    // destroy comes last because the calls before it still need the id, the lane and the object.
    auto report = [this] {
        if (LevelController* level = Master::Level.Get()) level->ScientistDead(id);
        if (LaneController* lanes = Master::Lane.Get()) lanes->RemoveCharacterAtLane(currentLane, gameObject());
        world().Destroy(gameObject());
    };
    kv::GameObject* s = sprite.Get();
    auto* renderer = s ? s->GetComponent<kv::SpriteRenderer>() : nullptr;
    if (renderer)
        FrameAnimation::PlayAnimation(renderer, kDeadFrames, -1, -1, kFrameDelay, false, report, this);
    else
        report();
}

void ScientistController::CollisionController(kv::GameObject* obj) {
    if (!obj || isDead || obj->tag() != UnitController::kWeaponEnemyTag) return;
    // The contact is with the weapon object; the damage is read from the EnemyController on its
    // parent. A weapon without such a parent does no harm.
    kv::GameObject* owner = obj->parent();
    if (EnemyController* enemy = owner ? owner->GetComponent<EnemyController>() : nullptr) GetHit(enemy->data.Damage);
}

void ScientistController::GetHit(float damage) {
    currentHealth -= damage;
}
