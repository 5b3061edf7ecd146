/*
 * Forwards a tap on a unit button to the equipment panel, looked up through the hub on each tap.
 * Without that panel, the tap ends after the click sound.
 */
#include "screens/panels/inventory_unit_select_button_controller.hpp"

#include "core/master.hpp"
#include "screens/panels/gear_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(InventoryUnitSelectButtonController, kv::Behaviour) {
    t.Method("OnClick", &InventoryUnitSelectButtonController::OnClick);
}

void InventoryUnitSelectButtonController::OnClick() {
    Master::PlaySoundButtonClick();
    if (GearPanelController* panel = GearPanelController::OnHubPanel(UIControllerMenu::kPanelInventory))
        panel->UnitSelect_OnClick(gameObject());
}
