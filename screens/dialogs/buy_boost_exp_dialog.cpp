/*
 * Three handlers, registered by name for the dialog's buttons, pass their boost type to Buy, which
 * starts the boost and closes the dialog.
 */
#include "screens/dialogs/buy_boost_exp_dialog.hpp"

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "progression/boost_exp_controller.hpp"

KV_REGISTER_TYPE(BuyBoostEXPDialog, DialogController) {
    t.Method("BuyX2Boost_OnClick", &BuyBoostEXPDialog::BuyX2Boost_OnClick)
        .Method("BuyX3Boost_OnClick", &BuyBoostEXPDialog::BuyX3Boost_OnClick)
        .Method("BuyX4Boost_OnClick", &BuyBoostEXPDialog::BuyX4Boost_OnClick);
}

void BuyBoostEXPDialog::BuyX2Boost_OnClick() {
    Buy(1);
}

void BuyBoostEXPDialog::BuyX3Boost_OnClick() {
    Buy(2);
}

void BuyBoostEXPDialog::BuyX4Boost_OnClick() {
    Buy(3);
}

void BuyBoostEXPDialog::Buy(int boostType) {
    // A second tap while the dialog slides out would start the day again.
    if (isClosing) return;
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kBuySound);
    // Set before Close, so the boost is already in place when the close action runs. Without a
    // boost controller the dialog still closes, but nothing starts.
    if (BoostEXPController* boost = BoostEXPController::Instance()) boost->SetBoosting(boostType, kBoostDays);
    Close();
}
