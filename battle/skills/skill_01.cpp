/*
 * Carries the mine from the drag to the blast. Set claims a build position for Root(), notes its
 * lane and enables the collider that Prepare switched off; CollisionController takes the first
 * fitting contact, gives the position back and ends in DestroySkill after the blast frames. Both
 * share isBuildInPosition, which is true only from the placement to that contact. The claim and
 * its release must name the same object, Root().
 */
#include "battle/skills/skill_01.hpp"

#include <vector>

#include "battle/build_position.hpp"
#include "battle/enemy_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/unit_select.hpp"
#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "core/touch_controller.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/skill_data_controller.hpp"

KV_REGISTER_TYPE(Skill_01, SkillController) {
    t.Field("damage", &Skill_01::damage);
}

namespace {

// The lane a build position belongs to: its own record, else the lane object's name.
int LaneOfPosition(kv::GameObject* position) {
    // A recorded lane of 0 or less counts as not set. When the parent's name is no help either,
    // the result is 0, and the mine then answers only enemies whose CurrentLane is 0.
    if (const auto* b = position->GetComponent<BuildPosition>(); b && b->lane > 0) return b->lane;
    const kv::GameObject* laneObject = position->parent();
    return laneObject ? UnitSelect::LaneOfName(laneObject->name()) : 0;
}

}  // namespace

void Skill_01::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    spriteRenderer = FindSprite();
    boxCollider = gameObject()->GetComponent<kv::BoxCollider>();
    if (!boxCollider) WarnMissing("no box collider: the mine cannot be touched");
    // Off during the drag, so the mine can pass over enemies; Set switches it on after a
    // placement.
    if (kv::BoxCollider* c = boxCollider.Get()) c->SetEnabled(false);
}

void Skill_01::OnStart() {
    Prepare();
    if (spriteRenderer)
        Master::PlayAnimation(spriteRenderer.Get(), kAnimationFolder, kIdleFirstFrame, kIdleLastFrame, kFrameDelay,
                              true, nullptr, this);
    if (const SkillDataController* skills = Master::SkillData.Get()) damage = skills->skill_01_data.Damage;
}

void Skill_01::OnChoosingPosition() {
    MoveToPointer();
    if (LaneController* lanes = Master::Lane.Get()) lanes->ChangeColorPosition();
}

bool Skill_01::Set() {
    Prepare();
    LaneController* lanes = Master::Lane.Get();
    kv::GameObject* root = Root();
    if (const TouchController* touch = Master::Touch.Get(); touch && root) {
        // A copy, so nothing called inside the loop can change the list being walked.
        const std::vector<kv::Ref<kv::GameObject>> under = touch->listObjectsAtMousePosition;
        for (const auto& entry : under) {
            kv::GameObject* position = entry.Get();
            if (!position || position->tag() != kUnitPositionTag) continue;
            // One mine on one free position.
            if (lanes && lanes->GetUnitAtPosition(position)) continue;
            isBuildInPosition = true;
            if (lanes) lanes->SetUnitAtPosition(position, root);
            // The slide takes 0.3 seconds, but the lane and the collider are set in this same
            // pass, so an enemy can set the mine off while it is still moving.
            kv::Tweens::Move(root, position->transform().position(), kPlaceMoveTime);
            lane = LaneOfPosition(position);
            if (QuestDataController* quests = Master::QuestData.Get())
                quests->IncreaseProgressValue(kQuestMinePlaced, 1, true);
            if (kv::BoxCollider* c = boxCollider.Get()) c->SetEnabled(true);
            break;
        }
    }
    // Runs whether or not a position was taken, so the positions shown by the drag do not stay on
    // screen.
    if (lanes) lanes->HideUnitPosition();
    if (!isBuildInPosition) DestroySkill();
    return isBuildInPosition;
}

void Skill_01::CollisionController(kv::GameObject* obj) {
    if (!isBuildInPosition || !obj || obj->tag() != kEnemyTag) return;
    EnemyController* enemy = obj->GetComponent<EnemyController>();
    // Leaves before the disarming below, so an enemy of another lane does not use the mine up.
    if (!enemy || enemy->status.CurrentLane != lane) return;
    // Disarmed at once: a second enemy in the same contact pass finds no collider.
    isBuildInPosition = false;
    // Released before the blast animation starts, so the position is free again while the frames
    // still play.
    if (LaneController* lanes = Master::Lane.Get()) lanes->RemoveObjectAtPosition(Root());
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kExplosionSound);
    if (kv::BoxCollider* c = boxCollider.Get()) gameObject()->RemoveComponent(c);
    boxCollider.Reset();
    const SkillDataController* skills = Master::SkillData.Get();
    // The damage is read again at the blast; the field filled in OnStart serves only when there is
    // no skill data controller.
    enemy->GetHit(skills ? skills->skill_01_data.Damage : damage, false);
    if (EffectController* effects = Master::Effect.Get())
        effects->ShakeCamera(EffectController::kShakeAll, 0.3f, 3.0f, 1.0f);
    // The callback can run many frames later. It holds a reference and checks it, so a mine
    // already gone by then is skipped.
    kv::Ref<Skill_01> self(this);
    auto done = [self] {
        if (Skill_01* mine = self.Get()) mine->DestroySkill();
    };
    if (kv::SpriteRenderer* sprite = spriteRenderer.Get())
        Master::PlayAnimation(sprite, kAnimationFolder, kBlastFirstFrame, kBlastLastFrame, kFrameDelay, false,
                              done, this);
    else
        done();
}
