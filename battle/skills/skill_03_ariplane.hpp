#pragma once
// The air strike's airplane: enters at the battlefield's left edge at the marker's height, flies
// right at speedMove world units a second (game time) and, while it is over the marked stretch
// (its x between each drop point's x less 0.4), drops a rocket at once and then every
// timePerDropRocket. At the right edge marker it takes the hidden marker and itself away.
#include <array>

#include "core/object_template.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}

class Skill_03_Ariplane : public kv::Behaviour {
    KV_COMPONENT(Skill_03_Ariplane)
  public:
    static constexpr const char* kRocketTemplate = "Skills/Skill_03_Rocket";
    static constexpr const char* kFlySound = "snd_unitShoot_06";
    static constexpr float kFlyVolume = 0.8f;
    static constexpr const char* kOutOfScreenRight = "OutOfScreenRight";
    // The stretch starts and ends this far (world units) before each drop point: a rocket lands
    // about that far right of where it was dropped.
    static constexpr float kDropLead = 0.4f;
    // A rocket's target, from the airplane's x and the marker's y (local pixels).
    static constexpr float kRocketReachX = 150.0f;
    static constexpr float kRocketDropBelowMarker = 20.0f;

    kv::Vec3 setSkillPosition;
    float damage = 0;
    float speedMove = 5;
    ObjectTemplate pf_rocket;
    kv::Ref<kv::GameObject> skill_03;
    bool isStartDropRocket = false;
    std::array<kv::Ref<kv::GameObject>, 2> dropRocketPoints;
    bool isCanDropRocket = false;
    float timePerDropRocket = 0.08f;

    // The marker's local position, its drop points, each rocket's damage and the marker; places
    // the airplane at the left edge marker's local x and the marker's y.
    void SetAttributes(kv::Vec3 skillPosition, const std::array<kv::Ref<kv::GameObject>, 2>& points,
                       float rocketDamage, kv::GameObject* marker);
    void DropRocket();
    void OnTriggerEnter2D(kv::GameObject* other);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
