/*
 * Plays the buying sound and then passes a tap on a stat's upgrade button to the unit panel. The
 * panel receives this object and decides about the purchase itself; when the panel or its
 * controller is absent, the tap ends here.
 */
#include "screens/panels/upgrade_unit_button.hpp"

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(UpgradeUnitButton, kv::Behaviour) { t.Method("OnClick", &UpgradeUnitButton::OnClick); }

void UpgradeUnitButton::OnClick() {
    if (AudioController* audio = Master::Audio.Get())
        audio->PlaySound(UnitPanelController::kBuySound, UnitPanelController::kBuyVolume);
    kv::GameObject* panel = UnitPanelController::HubPanel(UIControllerMenu::kPanelUnits);
    if (UnitPanelController* units = panel ? panel->GetComponent<UnitPanelController>() : nullptr)
        units->UpgradeButton_OnClick(gameObject());
}
