/*
 * Forwards a tap on a unit button to the jewel panel as the gear panel's base type. The sound
 * comes first and plays even when the hub has no such panel.
 */
#include "screens/panels/jewel_crafting_unit_select_button_controller.hpp"

#include "core/master.hpp"
#include "screens/panels/gear_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(JewelCraftingUnitSelectButtonController, kv::Behaviour) {
    t.Method("OnClick", &JewelCraftingUnitSelectButtonController::OnClick);
}

void JewelCraftingUnitSelectButtonController::OnClick() {
    Master::PlaySoundButtonClick();
    if (GearPanelController* panel = GearPanelController::OnHubPanel(UIControllerMenu::kPanelJewelCrafting))
        panel->UnitSelect_OnClick(gameObject());
}
