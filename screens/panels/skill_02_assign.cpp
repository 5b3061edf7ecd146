/*
 * Adds the freeze time and radius labels to the shared skill widgets and writes their values from
 * skill_02_data.
 */
#include "screens/panels/skill_02_assign.hpp"

#include "engine/ui/label.hpp"
#include "progression/skill_data_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"

void Skill_02_Assign::AssignObject(kv::GameObject* panel) {
    Skill_Assign::AssignObject(panel);
    // The base call above has to come first: until skillPanel is set, LabelNamed returns null
    // without a warning.
    freezeTimeLabel = LabelNamed("FreezeTimeValueLabel");
    radiusEffectLabel = LabelNamed("RadiusEffectValueLabel");
}

void Skill_02_Assign::SetValues(const SkillDataController& skills) const {
    if (kv::Label* l = freezeTimeLabel.Get())
        l->SetText(UnitPanelController::FormatNumber(skills.skill_02_data.FreezeTime));
    if (kv::Label* l = radiusEffectLabel.Get())
        l->SetText(UnitPanelController::FormatNumber(skills.skill_02_data.Raridus));
}
