/*
 * Turns the released marker into one airplane run. Prepare sets the strip's width and finds the
 * template and both drop points; Set spawns the airplane under the battle's skillsRoot and hands
 * it the marker's position, the drop points, the damage and the marker itself. OnStart and Set
 * both call Prepare, since either can come first, and prepared_ makes the second call do nothing.
 */
#include "battle/skills/skill_03.hpp"

#include "battle/gameplay_controller.hpp"
#include "battle/skills/skill_03_ariplane.hpp"
#include "core/master.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/skill_data_controller.hpp"

KV_REGISTER_TYPE(Skill_03, SkillController) {}

void Skill_03::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    spriteRenderer = FindSprite();
    const SkillDataController* skills = Master::SkillData.Get();
    const float range = skills ? skills->skill_03_data.Range : Skill_03_Data::kBaseRange;
    kv::Vec3 scale = transform().localScale();
    // Only x takes the range; y and z keep the template's scale. Without skill data the base range
    // applies.
    scale.x = range;
    transform().SetLocalScale(scale);
    pf_airplane = Master::LoadTemplate(kAirplaneTemplate);
    if (!pf_airplane) WarnMissing(std::string("no template \"Prefabs/") + kAirplaneTemplate + "\"");
    dropRocketPoints[0] = Master::GetChildByName(gameObject(), kFirstDropPoint);
    dropRocketPoints[1] = Master::GetChildByName(gameObject(), kEndDropPoint);
    if (!dropRocketPoints[0]) WarnMissing(std::string("no child \"") + kFirstDropPoint + "\"");
    if (!dropRocketPoints[1]) WarnMissing(std::string("no child \"") + kEndDropPoint + "\"");
}

void Skill_03::OnStart() {
    Prepare();
}

void Skill_03::OnChoosingPosition() {
    MoveToPointer();
}

bool Skill_03::Set() {
    Prepare();
    // Counted before the airplane is spawned, so the quest advances even when no airplane comes.
    if (QuestDataController* quests = Master::QuestData.Get()) quests->IncreaseProgressValue(kQuestAirStrikeCast, 1, true);
    kv::GameObject* root = Root();
    const GameplayController* battle = Master::Gameplay.Get();
    kv::GameObject* skillsRoot = battle ? battle->skillsRoot.Get() : nullptr;
    kv::GameObject* plane = pf_airplane.Instantiate(skillsRoot, &world());
    Skill_03_Ariplane* airplane = plane ? plane->GetComponent<Skill_03_Ariplane>() : nullptr;
    if (plane && !airplane) WarnMissing("the airplane template carries no Skill_03_Ariplane");
    const SkillDataController* skills = Master::SkillData.Get();
    if (airplane && root)
        airplane->SetAttributes(root->transform().localPosition(), dropRocketPoints,
                                skills ? skills->skill_03_data.Damage : Skill_03_Data::kBaseDamage, root);
    // Only the picture is switched off: the airplane has been given the marker and its drop
    // points, so the objects must outlive this call.
    if (kv::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetEnabled(false);
    // Without an airplane nothing would ever take the hidden marker away.
    if (!airplane) DestroySkill();
    // The cast counts as done wherever the marker is released, unlike the mine, which can be
    // refused.
    return true;
}
