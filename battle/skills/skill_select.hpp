#pragma once
// One card of the battle's skill bar: press it, drag the skill created under the finger over the
// field and release to cast it; a cast puts the card into its countdown. Skill cards cost no
// gold. A locked card shows the locked picture and never reacts.
//
// FillSkillBar makes the bar: one card per row of the skill catalogue, in catalogue order, under
// "Gameplay Root" > "SkillSelectGrid"; a card is locked while the furthest level won + 1 is below
// the skill's UnlockAtLevel.
#include "core/object_template.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/skill_data.hpp"

namespace kv {
class Component;
class GameObject;
}  // namespace kv

class GameplayController;
class SkillController;

class SkillSelect : public kv::Behaviour {
    KV_COMPONENT(SkillSelect)
  public:
    static constexpr const char* kCardTemplate = "Skills/SkillSelect";
    static constexpr const char* kGridName = "SkillSelectGrid";
    static constexpr const char* kLockedIcon = "Textures/Skills/skill_locked";
    static constexpr kv::Color kLockedIconColor{1.0f, 1.0f, 1.0f, 0.7f};
    static constexpr const char* kClickSound = "snd_click";
    static constexpr const char* kMineID = "01";

    SkillData skillData;
    kv::Ref<kv::Component> icon;
    kv::Ref<kv::Component> countdown;
    bool isCountingdown = false;
    bool isSelected = false;
    bool isCanSelect = false;
    bool isLock = false;
    ObjectTemplate pf_skill;
    kv::Ref<kv::GameObject> skill;

    // Fills the battle's skill bar from the skill catalogue (Master::SkillData); nothing
    // without it or without the grid. Returns the number of cards made.
    static int FillSkillBar(GameplayController& battle);

    void SetInfo();
    void OnTouchIn();
    void OnTouching();
    void OnTouchUp();
    void StartCountdown();
    // The countdown has run out: the card may be used again.
    void EndCountdown();

    // Whether a press on the card would take a skill now.
    bool IsUsable() const;
    // The skill behaviour of the skill being dragged; null when there is none.
    SkillController* DraggedSkill() const;

    void Start() override;
    void OnDestroy() override;

  private:
    kv::GameObject* BindChild(const char* childName);
};
