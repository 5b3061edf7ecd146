#pragma once
// "Leave the game?" on the title screen. On its first frame the reminders are scheduled, so they
// are set whichever way the player leaves; "Button_Yes" quits one second (game time) later, any
// other button closes the dialog.
#include "screens/dialogs/dialog_controller.hpp"

class ExitGameDialog : public DialogController {
    KV_COMPONENT(ExitGameDialog)
  public:
    static constexpr const char* kYesButton = "Button_Yes";
    static constexpr float kQuitDelay = 1.0f;

    void Button_Onclick(kv::GameObject* go);
    bool isQuitting() const { return quitting_; }

    void OnStart() override;

  private:
    bool quitting_ = false;
};
