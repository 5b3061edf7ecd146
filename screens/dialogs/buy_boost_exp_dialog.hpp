#pragma once
// The player picks an experience boost: twice, three or four times the battle experience for
// one day. Each choice replaces whatever boost runs and closes the dialog.
#include "screens/dialogs/dialog_controller.hpp"

class BuyBoostEXPDialog : public DialogController {
    KV_COMPONENT(BuyBoostEXPDialog)
  public:
    static constexpr const char* kBuySound = "snd_buy";
    static constexpr int kBoostDays = 1;

    void BuyX2Boost_OnClick();
    void BuyX3Boost_OnClick();
    void BuyX4Boost_OnClick();

    // No lesson is about this dialog: a running one's hint would lie across its choices.
    void OnAwake() override { HideLessonWhileOpen(); }

  private:
    // boostType 1, 2 or 3 for the factors 2, 3 and 4.
    void Buy(int boostType);
};
