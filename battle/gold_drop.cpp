/*
 * Carries a coin from its drop to the gold total. Start puts it under the HUD and gives it a jump,
 * then Update ends the jump and polls the pointer until GotGold starts the flight. isMoving marks
 * that flight, and the gold is added only when it ends, just before the coin is destroyed.
 */
#include "battle/gold_drop.hpp"

#include "battle/gameplay_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "progression/stats_controller.hpp"

KV_REGISTER_TYPE(GoldDrop, kv::Behaviour) {
    t.Method("SetMove", &GoldDrop::SetMove).Method("GotGold", &GoldDrop::GotGold);
}

namespace {

void WarnOnce(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

}  // namespace

void GoldDrop::Start() {
    kv::GameObject* self = gameObject();
    self->SetLayerRecursively(kv::Layers::UI);
    if (kv::GameObject* uiRoot = Master::GetChildByName(nullptr, kUIRoot)) self->SetParent(uiRoot, true);
    rgBody2d = self->GetComponent<kv::Rigidbody2D>();
    if (!rgBody2d) WarnOnce("GoldDrop: \"" + self->name() + "\" has no Rigidbody2D; the coin does not jump");
    collider_ = self->GetComponent<kv::Collider2D>();
    if (!collider_)
        WarnOnce("GoldDrop: \"" + self->name() + "\" has no collider; the coin cannot be collected");
    // Read after the reparenting and before the push, because Update compares world heights with
    // it to tell when the jump is over.
    firstY = transform().position().y;
    SetMove();
}

void GoldDrop::SetMove() {
    kv::Rigidbody2D* body = rgBody2d.Get();
    if (!body) return;
    kv::Random& random = world().random();
    // The upper bound of Range is exclusive: 0 to 5 picks one of the six sideways forces, and the
    // + 1 below lets the upward force reach 69.
    const float x = kForceX[random.Range(0, 6)];
    const float y = static_cast<float>(random.Range(kForceYMin, kForceYMax + 1));
    body->AddForce({x, y});
}

void GoldDrop::Update() {
    // Once it has come back down past where it appeared, the coin stays where it is.
    if (kv::Rigidbody2D* body = rgBody2d.Get(); body && transform().position().y < firstY) {
        // Without a body neither gravity nor the remaining speed moves the coin. Clearing the
        // reference keeps this branch from running again.
        gameObject()->RemoveComponent(body);
        rgBody2d = nullptr;
    }
    if (!isMoving && IsUnderPointer()) GotGold();
}

bool GoldDrop::IsUnderPointer() const {
    // A ray through the battle camera hits this coin exactly when its collider holds the
    // pointer's world point; asking the coin's own collider spares a query over every collider
    // for each coin.
    const kv::Collider2D* collider = collider_.Get();
    if (!collider || !collider->enabled() || !gameObject()->activeInHierarchy()) return false;
    const GameplayController* gameplay = Master::Gameplay.Get();
    const kv::Camera* camera = gameplay ? gameplay->camera.Get() : nullptr;
    const kv::Input* input = world().Service<kv::Input>();
    if (!camera || !input) return false;
    return collider->OverlapPoint(camera->ScreenToWorld(input->PointerPosition()));
}

void GoldDrop::GotGold() {
    if (isMoving) return;
    isMoving = true;
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kGetGoldSound, -1.0f);

    // The fallback works out to about (-1.5, 0.89) in world units.
    kv::Vec3 target{kFallbackTarget.x, kFallbackTarget.y, 0.0f};
    if (kv::GameObject* label = Master::GetChildByName(nullptr, kGoldLabel))
        target = label->transform().position();
    // Keeping the coin's own depth makes the flight a move in x and y only.
    target.z = transform().position().z;

    // The reference turns null if the coin is destroyed during the flight, and the callback then
    // does nothing.
    kv::Ref<GoldDrop> self(this);
    auto collect = [self] {
        GoldDrop* coin = self.Get();
        if (!coin) return;
        if (GameplayController* gameplay = Master::Gameplay.Get())
            gameplay->gold += StatsController::GoldPerCoin;
        coin->world().Destroy(coin->gameObject());
    };
    kv::TweenHandle fly = kv::Tweens::Move(gameObject(), target, kFlyTime);
    // If no tween is running, no completion would come, so the coin pays out at once.
    if (!fly.IsActive()) {
        collect();
        return;
    }
    fly.OnComplete(std::move(collect));
}
