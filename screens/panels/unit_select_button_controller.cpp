/*
 * Passes a tap on a unit button to the unit panel after the click sound. It hands over its own
 * object, not the button's root, and when the panel or its controller is absent the tap ends with
 * the sound.
 */
#include "screens/panels/unit_select_button_controller.hpp"

#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(UnitSelectButtonController, kv::Behaviour) {
    t.Method("OnClick", &UnitSelectButtonController::OnClick);
}

void UnitSelectButtonController::OnClick() {
    Master::PlaySoundButtonClick();
    kv::GameObject* panel = UnitPanelController::HubPanel(UIControllerMenu::kPanelUnits);
    if (UnitPanelController* units = panel ? panel->GetComponent<UnitPanelController>() : nullptr)
        units->UnitSelect_OnClick(gameObject());
}
