/*
 * Casts a one-time freeze over a circle. OnStart scales the picture and Set sizes the physics
 * query from the same Raridus, so a change of that value moves both. Set first gathers the
 * enemies, then counts the cast for the quest, sends the messages and destroys the skill.
 */
#include "battle/skills/skill_02.hpp"

#include <algorithm>
#include <vector>

#include "core/master.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/skill_data_controller.hpp"

KV_REGISTER_TYPE(Skill_02, SkillController) {}

namespace {

Skill_02_Data FreezeValues() {
    if (const SkillDataController* skills = Master::SkillData.Get()) return skills->skill_02_data;
    return Skill_02_Data{};
}

}  // namespace

float Skill_02::WorldRadius(float raridus) {
    // A Raridus of 150 gives 150 / 100 - 0.08 = 1.42 world units; below 8 the result is negative.
    return raridus / kRadiusUnit - kRadiusInset;
}

void Skill_02::OnStart() {
    const float r = FreezeValues().Raridus;
    if (kv::GameObject* root = Root()) root->transform().SetLocalScale({r, r, 0});
}

void Skill_02::OnChoosingPosition() {
    MoveToPointer();
}

bool Skill_02::Set() {
    const Skill_02_Data values = FreezeValues();
    kv::GameObject* root = Root();
    kv::PhysicsWorld* physics = world().Service<kv::PhysicsWorld>();
    if (root && physics) {
        const int layer = kv::Layers::NameToLayer(kGameplayLayer);
        // A negative layer cannot be used as a shift, so an unknown layer name widens the query to
        // all layers; the tag test below still picks out the enemies.
        const uint32_t mask = layer >= 0 ? (1u << layer) : kv::PhysicsWorld::kAllLayers;
        std::vector<kv::GameObject*> frozen;
        for (kv::Collider2D* c : physics->OverlapCircleAll(root->transform().position().xy(),
                                                           WorldRadius(values.Raridus), mask)) {
            kv::GameObject* obj = c->gameObject();
            if (!obj || obj->tag() != kEnemyTag) continue;
            // An enemy with two colliders is frozen once.
            if (std::find(frozen.begin(), frozen.end(), obj) != frozen.end()) continue;
            frozen.push_back(obj);
        }
        if (QuestDataController* quests = Master::QuestData.Get()) quests->IncreaseProgressValue(kQuestFreezeCast, 1, true);
        // Sent after the query results have been walked, so a handler that changes colliders
        // cannot disturb that loop.
        for (kv::GameObject* obj : frozen) kv::World::SendMessage(obj, kFreezeMessage, values.FreezeTime);
    }
    DestroySkill();
    return true;
}
