#pragma once
// One rocket of the air strike: falls from its start towards its target, turned -45 degrees,
// a fixed distance per frame (so its flight time follows the frame rate). On arrival it opens
// its blast: every enemy inside the blast collider is hit once, the cameras shake, and the blast
// frames play before the rocket goes.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace kv

class Skill_03_Rocket : public kv::Behaviour {
    KV_COMPONENT(Skill_03_Rocket)
  public:
    static constexpr const char* kAnimationFolder = "Textures/Skills/Skill_03/SkillAnimation";
    static constexpr int kFlyFirstFrame = 0;
    static constexpr int kFlyLastFrame = 3;
    static constexpr float kFlyFrameDelay = 0.1f;
    static constexpr int kBlastFirstFrame = 5;
    static constexpr int kBlastLastFrame = 16;
    static constexpr float kBlastFrameDelay = 0.015f;
    static constexpr float kFlyRotation = -45.0f;
    static constexpr float kArrivedDistance = 0.1f;
    static constexpr const char* kEnemyTag = "Enemy";
    static constexpr const char* kExplosionSound = "snd_explosion";

    kv::Vec3 startPos;
    kv::Vec3 endPos;
    float speed = 5;
    float damage = 0;
    bool isCanMove = true;

    // Stores the flight and places the rocket at its start (local points).
    void SetAttributes(kv::Vec3 start, kv::Vec3 end, float blastDamage);
    void OnTriggerEnter2D(kv::GameObject* other);

    void Start() override;
    void Update() override;

  private:
    void Explode();

    kv::Ref<kv::Collider2D> collider_;
    kv::Ref<kv::SpriteRenderer> sprite_;
};
