/*
 * Exposes a panel reference and a tap method that inverts the panel's own active flag, so a second
 * tap restores the first state.
 */
#include "screens/panels/bio_panel_toggle.hpp"

#include "engine/scene/game_object.hpp"

KV_REGISTER_TYPE(BioPanelToggle, kv::Behaviour) {
    t.Field("Panel", &BioPanelToggle::Panel).Method("OpenPanel", &BioPanelToggle::OpenPanel);
}

void BioPanelToggle::OpenPanel() {
    if (kv::GameObject* panel = Panel.Get()) panel->SetActive(!panel->activeSelf());
}
