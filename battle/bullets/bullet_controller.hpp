#pragma once
// The base behaviour of every projectile a unit fires: flies right (or stays put), hurts the
// first enemy it touches, may play a hit animation and sound, and goes when it leaves the right
// side of the battlefield, when the unit-given lifetime ends or after its hit animation.
#include <functional>
#include <string>
#include <vector>

#include "core/animation_watches.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class Animator;
class GameObject;
}  // namespace kv

class BulletController : public kv::Behaviour {
    KV_COMPONENT(BulletController)
  public:
    enum class Movement : int { Fixed = 0, Move = 1 };

    // The right side of the battlefield, in the battle root's local units.
    static constexpr float kOutOfScreenX = 1280.0f;
    static constexpr const char* kEnemyTag = "Enemy";
    // The line shot: how far its ray reaches and when it fires after the bullet starts.
    static constexpr float kLineShotLength = 3000.0f;
    static constexpr float kLineShotDelay = 0.15f;

    float damage = 0.0f;
    bool isCrit = false;
    kv::Ref<kv::Animator> animator;
    // Settings of the template.
    bool isChild = false;
    bool autoPlayAnimation = false;
    std::string animationName;
    bool playAnimationWhenHitZombie = false;
    std::string animationNameWhenHitZombie;
    Movement movement = Movement::Move;
    float moveSpeed = 0.0f;
    bool isPlaySoundWhenHitEnemy = false;
    std::string soundName;
    bool isHitEnemy = false;

    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void CollisionController(kv::GameObject* obj);

    void PlayAnimation(const std::string& name, std::function<void()> onComplete = nullptr);
    void OnTriggerEnter2D(kv::GameObject* other);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  protected:
    // The line shot of the piercing variants: every enemy whose collider crosses the ray from the
    // bullet along +x takes damage, the first the bullet's damage and each further one the
    // previous one's times (100 - decreasePercent) / 100, all with the bullet's isCrit.
    void SendLineHit(float decreasePercent);

  private:
    AnimationWatches watches_;
    // The battle root whose frame the out-of-screen test reads (the parent, normally).
    kv::Ref<kv::GameObject> battleRoot_;
};
