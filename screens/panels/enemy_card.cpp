/*
 * Plays the click sound, then passes the tapped object to the library; in a scene without one
 * nothing more happens.
 */
#include "screens/panels/enemy_card.hpp"

#include "core/master.hpp"
#include "screens/panels/library_panel_controller.hpp"

KV_REGISTER_TYPE(EnemyCard, kv::Behaviour) {
    t.Method("OnClick", &EnemyCard::OnClick);
}

void EnemyCard::OnClick() {
    Master::PlaySoundButtonClick();
    if (LibraryPanelController* library = LibraryPanelController::OfScene())
        library->Card_OnClick(gameObject());
}
