#pragma once
// A scientist standing on a build position in some levels: enemies hit it like a defender, and
// when it dies the battle is lost. Placed by the wave spawner, which sets its id and lane.
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
class Slider;
}  // namespace kv

class ScientistController : public kv::Behaviour {
    KV_COMPONENT(ScientistController)
  public:
    static constexpr const char* kIdleFrames = "Textures/Characters/Units/Scientist/Idle";
    static constexpr const char* kDeadFrames = "Textures/Characters/Units/Scientist/Dead";
    static constexpr float kFrameDelay = 0.05f;

    int id = 0;
    kv::Ref<kv::GameObject> sprite;
    // Settings of the template.
    float health = 100.0f;
    float currentHealth = 0.0f;
    int currentLane = 0;
    bool isDead = false;
    kv::Ref<kv::Slider> healthSlider;

    virtual void CollisionController(kv::GameObject* obj);
    virtual void GetHit(float damage);

    void OnTriggerEnter2D(kv::GameObject* other) { CollisionController(other); }

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Died();
};
