#pragma once
// The mine. Dragged over the field while the free build positions show; released on one, it
// takes that position (no unit can be built there), slides onto it and arms. It blows up on the
// first enemy of its own lane that touches it, hitting only that enemy, and frees the position;
// enemies of other lanes pass over it. Released anywhere else it is thrown away.
#include "battle/skills/skill_controller.hpp"

namespace kv {
class BoxCollider;
}

class Skill_01 : public SkillController {
    KV_COMPONENT(Skill_01)
  public:
    static constexpr const char* kAnimationFolder = "Textures/Skills/Skill_01/SkillAnimation";
    static constexpr int kIdleFirstFrame = 0;
    static constexpr int kIdleLastFrame = 4;
    static constexpr int kBlastFirstFrame = 5;
    static constexpr int kBlastLastFrame = 18;
    static constexpr float kFrameDelay = 0.06f;
    static constexpr float kPlaceMoveTime = 0.3f;
    static constexpr const char* kUnitPositionTag = "UnitPosition";
    static constexpr const char* kEnemyTag = "Enemy";
    static constexpr const char* kExplosionSound = "snd_explosion";
    static constexpr const char* kQuestMinePlaced = "03";

    float damage = 3;
    kv::Ref<kv::BoxCollider> boxCollider;
    int lane = 0;
    bool isBuildInPosition = false;

    void OnStart() override;
    bool Set() override;
    void OnChoosingPosition() override;
    void CollisionController(kv::GameObject* obj) override;

  private:
    // Finds the sprite and collider and disarms (once; a release in the first frame comes
    // before the first frame's start).
    void Prepare();
    bool prepared_ = false;
};
