#include "screens/dialogs/exit_game_dialog.hpp"

#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(ExitGameDialog, DialogController) {
    t.Method("Button_Onclick", &ExitGameDialog::Button_Onclick);
}

void ExitGameDialog::OnStart() {
    // The notification scheduler sits on the registry object; a message reaches it there without
    // this dialog depending on it, and nothing happens while it is absent.
    if (Master* registry = Master::instance.Get())
        kv::World::SendMessage(registry->gameObject(), "SetAllNotification");
}

void ExitGameDialog::Button_Onclick(kv::GameObject* go) {
    if (isClosing || quitting_) return;
    Master::PlaySoundButtonClick();
    if (go && go->name() == kYesButton) {
        quitting_ = true;
        Master::WaitAndDo(kQuitDelay, [this] { world().RequestQuit(); }, this);
        return;
    }
    Close();
}
