#pragma once
// The air strike: its damage and its reach.
#include "screens/panels/skill_assign.hpp"

class Skill_03_Assign : public Skill_Assign {
  public:
    Skill_03_Assign() : Skill_Assign("03") {}

    static inline kv::Ref<kv::Label> damageLabel;
    static inline kv::Ref<kv::Label> rangeLabel;

    void AssignObject(kv::GameObject* panel) override;
    void SetValues(const SkillDataController& skills) const override;
};
