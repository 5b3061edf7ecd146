/*
 * Forwards a tap on a unit button to the enchanting panel, which works out the unit from the
 * object passed. With no such panel on the hub, only the click sound plays.
 */
#include "screens/panels/enchanting_unit_select_button_controller.hpp"

#include "core/master.hpp"
#include "screens/panels/gear_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(EnchantingUnitSelectButtonController, kv::Behaviour) {
    t.Method("OnClick", &EnchantingUnitSelectButtonController::OnClick);
}

void EnchantingUnitSelectButtonController::OnClick() {
    Master::PlaySoundButtonClick();
    if (GearPanelController* panel = GearPanelController::OnHubPanel(UIControllerMenu::kPanelEnchanting))
        panel->UnitSelect_OnClick(gameObject());
}
