#pragma once
// The base behaviour of the three battle skills. A skill's template puts this behaviour on a
// child of the template's root: moving or destroying "the skill" means its root (Root()).
//
// The skill card creates the skill under the battle controller's "Skills", calls
// OnChoosingPosition while the finger drags it and Set at the release; Set answers whether the
// skill took effect. Contacts of the behaviour's own object go to CollisionController.
#include <string>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/skill_data.hpp"

namespace kv {
class GameObject;
class SpriteRenderer;
}  // namespace kv

class SkillController : public kv::Behaviour {
    KV_COMPONENT(SkillController)
  public:
    // Set in the skill's template.
    std::string skillID;
    // The catalogue row of skillID, looked up on the first frame.
    SkillData data;
    kv::Ref<kv::SpriteRenderer> spriteRenderer;

    // Hooks.
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    // Operations, in slot order.
    virtual bool Set() { return true; }
    virtual void OnChoosingPosition() {}
    virtual void CollisionController(kv::GameObject* obj) {}

    // The root of the skill's template instance; the behaviour's own object when it sits on that
    // root itself (no parent, or the parent is the battle's "Skills").
    kv::GameObject* Root() const;
    // Moves the root to the touch dispatcher's battle-camera point (keeping its z).
    void MoveToPointer();
    void DestroySkill();
    // Contact callback (trigger or collision alike).
    void OnTriggerEnter2D(kv::GameObject* other);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  protected:
    // The first sprite renderer on the behaviour's object or below it.
    kv::SpriteRenderer* FindSprite();
    // One warning per skill template and missing part.
    void WarnMissing(const std::string& what) const;
};
