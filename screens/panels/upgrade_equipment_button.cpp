/*
 * Forwards a tap to the gear panel's UpgradeButton_OnClick, with this object as the key to the
 * row. The sound comes first and does not wait for the panel's decision; an absent audio
 * controller or panel just skips its own step.
 */
#include "screens/panels/upgrade_equipment_button.hpp"

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "screens/panels/gear_panel_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(UpgradeEquipmentButton, kv::Behaviour) {
    t.Method("OnClick", &UpgradeEquipmentButton::OnClick);
}

void UpgradeEquipmentButton::OnClick() {
    if (AudioController* audio = Master::Audio.Get())
        audio->PlaySound(UnitPanelController::kBuySound, UnitPanelController::kBuyVolume);
    if (GearPanelController* panel = GearPanelController::OnHubPanel(UIControllerMenu::kPanelInventory))
        panel->UpgradeButton_OnClick(gameObject());
}
