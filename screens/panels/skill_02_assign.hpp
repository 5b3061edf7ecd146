#pragma once
// The freeze area: how long it holds and how far it reaches.
#include "screens/panels/skill_assign.hpp"

class Skill_02_Assign : public Skill_Assign {
  public:
    Skill_02_Assign() : Skill_Assign("02") {}

    static inline kv::Ref<kv::Label> freezeTimeLabel;
    static inline kv::Ref<kv::Label> radiusEffectLabel;

    void AssignObject(kv::GameObject* panel) override;
    void SetValues(const SkillDataController& skills) const override;
};
