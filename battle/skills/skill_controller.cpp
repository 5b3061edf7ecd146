/*
 * Gives the battle skills their common frame: the engine callbacks do the shared work and then
 * hand control to virtual hooks for a subclass to override. Start fills data from the catalogue
 * before it calls OnStart, so OnStart can read the row, while OnAwake comes too early for that.
 * Moving and destroying go through Root, because the behaviour may sit below the object that
 * stands for the skill.
 */
#include "battle/skills/skill_controller.hpp"

#include "battle/gameplay_controller.hpp"
#include "core/master.hpp"
#include "core/touch_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "progression/skill_data_controller.hpp"

KV_REGISTER_TYPE(SkillController, kv::Behaviour) {
    t.Field("skillID", &SkillController::skillID)
        .Method("OnChoosingPosition", &SkillController::OnChoosingPosition)
        .Method("OnTriggerEnter2D", &SkillController::OnTriggerEnter2D);
}

kv::GameObject* SkillController::Root() const {
    kv::GameObject* self = gameObject();
    if (!self) return nullptr;
    kv::GameObject* parent = self->parent();
    // A template that puts the behaviour on its root: the skill is that root, never "Skills".
    const GameplayController* battle = Master::Gameplay.Get();
    // Without the comparison, a behaviour on its template's root would yield the shared container,
    // and DestroySkill would take down the other skills in it too.
    if (!parent || (battle && parent == battle->skillsRoot.Get())) return self;
    return parent;
}

void SkillController::MoveToPointer() {
    kv::GameObject* root = Root();
    const TouchController* touch = Master::Touch.Get();
    if (!root || !touch) return;
    kv::Vec3 p = root->transform().position();
    p.x = touch->mousePositionGameplay.x;
    p.y = touch->mousePositionGameplay.y;
    root->transform().SetPosition(p);
}

void SkillController::DestroySkill() {
    if (kv::GameObject* root = Root()) world().Destroy(root);
}

void SkillController::OnTriggerEnter2D(kv::GameObject* other) {
    if (other) CollisionController(other);
}

kv::SpriteRenderer* SkillController::FindSprite() {
    kv::GameObject* self = gameObject();
    if (!self) return nullptr;
    if (auto* own = self->GetComponent<kv::SpriteRenderer>()) return own;
    return self->GetComponentInChildren<kv::SpriteRenderer>(true);
}

void SkillController::WarnMissing(const std::string& what) const {
    const kv::GameObject* root = Root();
    const std::string name = root ? root->name() : std::string("skill");
    const std::string message = "Skill \"" + name + "\": " + what;
    kv::Log::WarningOnce(message, message);
}

// A subclass that overrides an engine callback itself, rather than its hook, has to call the base
// version, or the shared work is skipped.
void SkillController::Awake() {
    OnAwake();
}

void SkillController::Start() {
    // An ID that the catalogue lacks leaves data at its defaults, and OnStart still runs.
    if (const SkillDataController* skills = Master::SkillData.Get())
        if (const SkillData* row = skills->GetSkillDataByID(skillID)) data = *row;
    OnStart();
}

void SkillController::Update() {
    OnUpdate();
}

void SkillController::LateUpdate() {
    OnLateUpdate();
}

void SkillController::OnDestroy() {
    CancelInvoke();
}
