/*
 * Adds the damage and range labels to the widgets the base class binds, and fills them from
 * skill_03_data.
 */
#include "screens/panels/skill_03_assign.hpp"

#include "engine/ui/label.hpp"
#include "progression/skill_data_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"

void Skill_03_Assign::AssignObject(kv::GameObject* panel) {
    Skill_Assign::AssignObject(panel);
    damageLabel = LabelNamed("DamageValueLabel");
    rangeLabel = LabelNamed("RangeValueLabel");
}

void Skill_03_Assign::SetValues(const SkillDataController& skills) const {
    // Each label is tested separately, so a missing one does not keep the other value from
    // showing.
    if (kv::Label* l = damageLabel.Get())
        l->SetText(UnitPanelController::FormatNumber(skills.skill_03_data.Damage));
    if (kv::Label* l = rangeLabel.Get())
        l->SetText(UnitPanelController::FormatNumber(skills.skill_03_data.Range));
}
