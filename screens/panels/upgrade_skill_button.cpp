/*
 * Plays the skill panel's buying sound and then passes the tap to that panel. The sound does not
 * depend on whether the upgrade goes through, since the panel is asked afterwards. Without the
 * panel or its controller nothing follows the sound.
 */
#include "screens/panels/upgrade_skill_button.hpp"

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "screens/panels/skill_panel_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(UpgradeSkillButton, kv::Behaviour) {
    t.Method("OnClick", &UpgradeSkillButton::OnClick);
}

void UpgradeSkillButton::OnClick() {
    if (AudioController* audio = Master::Audio.Get())
        audio->PlaySound(SkillPanelController::kBuySound, SkillPanelController::kBuyVolume);
    kv::GameObject* panel = UnitPanelController::HubPanel(UIControllerMenu::kPanelSkills);
    if (SkillPanelController* skills = panel ? panel->GetComponent<SkillPanelController>() : nullptr)
        skills->UpgardeSkillButton_OnClick(gameObject());
}
