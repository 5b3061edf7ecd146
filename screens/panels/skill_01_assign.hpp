/*
 * Binds the group "Skill_01" and keeps its damage label in a static Ref shared by all instances.
 */
#pragma once
// The mine: its damage.
#include "screens/panels/skill_assign.hpp"

class Skill_01_Assign : public Skill_Assign {
  public:
    Skill_01_Assign() : Skill_Assign("01") {}

    static inline kv::Ref<kv::Label> damageLabel;

    void AssignObject(kv::GameObject* panel) override;
    void SetValues(const SkillDataController& skills) const override;
};
