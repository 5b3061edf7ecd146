/*
 * Runs a projectile from start to removal and gives derived shots their hooks. Start settles
 * damage and the battle root before calling OnStart; Update tests the boundary, moves, calls
 * OnUpdate and then polls the animation watches. A contact arrives through OnTriggerEnter2D and
 * goes to the virtual CollisionController. The flag isHitEnemy links the two paths, since a
 * contact sets it and Update then stops the base flight.
 */
#include "battle/bullets/bullet_controller.hpp"

#include <algorithm>

#include "battle/enemy_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/animation/animator.hpp"
#include "engine/content/field_parsers.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_CONTENT_ENUM(BulletController::Movement);

KV_REGISTER_TYPE(BulletController, kv::Behaviour) {
    t.Field("isChild", &BulletController::isChild)
        .Field("autoPlayAnimation", &BulletController::autoPlayAnimation)
        .Field("animationName", &BulletController::animationName)
        .Field("playAnimationWhenHitZombie", &BulletController::playAnimationWhenHitZombie)
        .Field("animationNameWhenHitZombie", &BulletController::animationNameWhenHitZombie)
        .Field("movement", &BulletController::movement)
        .Field("moveSpeed", &BulletController::moveSpeed)
        .Field("isPlaySoundWhenHitEnemy", &BulletController::isPlaySoundWhenHitEnemy)
        .Field("soundName", &BulletController::soundName)
        .Method("OnTriggerEnter2D", &BulletController::OnTriggerEnter2D);
}

// The object's own animator wins; only without one are the children searched.
void BulletController::Awake() {
    animator = gameObject()->GetComponent<kv::Animator>();
    if (!animator) animator = gameObject()->GetComponentInChildren<kv::Animator>(true);
}

void BulletController::Start() {
    if (autoPlayAnimation)
        if (kv::Animator* a = animator.Get()) a->Play(animationName);
    if (isChild) {
        // A part of a bigger shot takes the damage of the bullet it is nested in; without one it
        // keeps its own.
        kv::GameObject* parent = gameObject()->parent();
        if (const auto* whole = parent ? parent->GetComponent<BulletController>() : nullptr)
            damage = whole->damage;
    }
    if (const GameplayController* battle = Master::Gameplay.Get()) battleRoot_ = battle->gameplayRoot;
    // Comes last so that a derived shot sees the final damage, for example when it passes it on to
    // its parts.
    OnStart();
}

void BulletController::Update() {
    kv::Transform& t = transform();
    const kv::GameObject* root = battleRoot_.Get();
    const kv::GameObject* parent = gameObject()->parent();
    // The limit is in the battle root's units. Directly below the root the local position already
    // is that; a nested bullet's local position is relative to its parent, so its world position
    // is converted. Without a root the local position is used as it is.
    const float x = !root || parent == root ? t.localPosition().x
                                            : root->transform().InverseTransformPoint(t.position()).x;
    // Tests the position reached in earlier frames, before this frame's move. At exactly 1280 the
    // bullet stays; beyond it the bullet goes.
    if (x > kOutOfScreenX) {
        world().Destroy(gameObject());
        return;
    }
    if (movement == Movement::Move && !isHitEnemy)
        t.TranslateAlongRight(moveSpeed * world().time().DeltaTime());
    OnUpdate();
    // OnUpdate is overridable and may destroy the bullet, in which case no watch may run on it.
    if (IsDestroyed()) return;
    watches_.Run(world().time().GameTime(), animator.Get(), *this);
}

// Completion callbacks still waiting are dropped, so none fires for a hit animation begun before
// the bullet was disabled.
void BulletController::OnDisable() {
    watches_.Clear();
}

void BulletController::OnTriggerEnter2D(kv::GameObject* other) {
    CollisionController(other);
}

void BulletController::CollisionController(kv::GameObject* obj) {
    if (!obj || obj->tag() != kEnemyTag) return;
    isHitEnemy = true;
    // Without its colliders the bullet touches nothing more, also later in this contact pass.
    for (kv::Collider2D* c : gameObject()->GetComponents<kv::Collider2D>()) gameObject()->RemoveComponent(c);
    // The collider may sit on a child of the enemy, so the controller is searched upwards from the
    // touched object.
    if (EnemyController* enemy = obj->GetComponentInParent<EnemyController>()) enemy->GetHit(damage, isCrit);
    if (IsDestroyed()) return;
    // Sound and removal both hang on the hit animation: with this setting off, neither happens
    // here.
    if (playAnimationWhenHitZombie) {
        if (isPlaySoundWhenHitEnemy)
            if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(soundName);
        // The callback runs in a later frame, so it holds a reference it can test and not a bare
        // pointer to an object that may be gone.
        kv::Ref<kv::GameObject> self(gameObject());
        PlayAnimation(animationNameWhenHitZombie, [self] {
            if (kv::GameObject* o = self.Get()) o->world().Destroy(o);
        });
    }
}

// The callback is not called from here. It waits in the watches until Update polls them, so it
// depends on the bullet staying enabled.
void BulletController::PlayAnimation(const std::string& name, std::function<void()> onComplete) {
    if (kv::Animator* a = animator.Get()) a->Play(name);
    if (onComplete) watches_.Add(world().time().GameTime(), std::move(onComplete));
}

void BulletController::SendLineHit(float decreasePercent) {
    const kv::PhysicsWorld* physics = world().Service<kv::PhysicsWorld>();
    if (!physics) return;
    // The share of damage that is kept: a decrease of 20 gives 0.8, one of 70 gives 0.3.
    const float factor = (100.0f - decreasePercent) / 100.0f;
    const std::vector<kv::RaycastHit2D> hits =
        physics->RaycastAll(transform().position().xy(), {1.0f, 0.0f}, kLineShotLength);
    // Holds the enemies already hit, which serves two ends: skipping repeats and telling the first
    // hit from later ones.
    std::vector<const kv::GameObject*> struck;
    float hit = damage;
    for (const kv::RaycastHit2D& h : hits) {
        const kv::GameObject* obj = h.gameObject;
        if (!obj || obj->IsDestroyed() || obj->tag() != kEnemyTag) continue;
        // An enemy with two colliders on the line is still one enemy.
        if (std::find(struck.begin(), struck.end(), obj) != struck.end()) continue;
        EnemyController* enemy = obj->GetComponentInParent<EnemyController>();
        if (!enemy) continue;
        // Weakening follows the order in which the ray returns its hits. Damage 50 with factor 0.8
        // deals 50, 40 and 32. Objects skipped above do not weaken the shot.
        if (!struck.empty()) hit = hit * factor;
        struck.push_back(obj);
        enemy->GetHit(hit, isCrit);
    }
}
