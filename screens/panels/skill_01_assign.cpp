/*
 * Adds the damage label to the shared skill widgets; the base AssignObject runs first because
 * LabelNamed searches below the group it finds.
 */
#include "screens/panels/skill_01_assign.hpp"

#include "engine/ui/label.hpp"
#include "progression/skill_data_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"

void Skill_01_Assign::AssignObject(kv::GameObject* panel) {
    Skill_Assign::AssignObject(panel);
    damageLabel = LabelNamed("DamageValueLabel");
}

void Skill_01_Assign::SetValues(const SkillDataController& skills) const {
    if (kv::Label* l = damageLabel.Get())
        l->SetText(UnitPanelController::FormatNumber(skills.skill_01_data.Damage));
}
