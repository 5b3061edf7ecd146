/*
 * Forwards a tap on a unit button to the biography panel, which is looked up through the menu hub
 * on each tap and not held in a field. When the hub panel or its controller is absent, the tap
 * ends after the click sound.
 */
#include "screens/panels/bio_unit_select_button_controller.hpp"

#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "screens/panels/bio_panel_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(BioUnitSelectButtonController, kv::Behaviour) {
    t.Method("OnClick", &BioUnitSelectButtonController::OnClick);
}

void BioUnitSelectButtonController::OnClick() {
    Master::PlaySoundButtonClick();
    kv::GameObject* panel = UnitPanelController::HubPanel(UIControllerMenu::kPanelBio);
    if (BioPanelController* bio = panel ? panel->GetComponent<BioPanelController>() : nullptr)
        bio->UnitSelect_OnClick(gameObject());
}
