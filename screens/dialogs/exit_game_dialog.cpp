#include "screens/dialogs/exit_game_dialog.hpp"

#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "progression/push_notification_controller.hpp"

KV_REGISTER_TYPE(ExitGameDialog, DialogController) {
    t.Method("Button_Onclick", &ExitGameDialog::Button_Onclick);
}

void ExitGameDialog::OnStart() {
    // A player about to leave is reminded of what waits for them; nothing while the scheduler is
    // absent.
    if (PushNotificationController* notifications = Master::PushNotification.Get()) notifications->SetAllNotification();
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
