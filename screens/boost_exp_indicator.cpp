/*
 * Takes a snapshot of the running boost and puts it on whichever widgets the caller has. Current
 * only reads the controller and Apply only writes widgets, so the State between them is all they
 * share.
 */
#include "screens/boost_exp_indicator.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "progression/boost_exp_controller.hpp"

BoostEXPIndicator::State BoostEXPIndicator::Current() {
    State state;
    const BoostEXPController* boost = BoostEXPController::Instance();
    if (!boost) return state;
    // One reading of the clock for all three answers, so they agree.
    const float remaining = boost->TimeRemaining();
    state.boostType = boost->BoostType();
    // Time left is not enough: the stored type must also be one that is sold.
    state.isBoosting = remaining > 0.0f && BoostEXPController::IsSoldType(state.boostType);
    // The cast drops the fraction, so 59.9 seconds becomes 59, and in its last second a boost
    // still runs while its text is made from 0.
    state.timeRemaining = BoostEXPController::TimeText(static_cast<int64_t>(remaining));
    return state;
}

std::string BoostEXPIndicator::IconOf(int boostType) {
    // Type 1 gives "Textures/UI/x2EXP" and type 3 gives "Textures/UI/x4EXP".
    return "Textures/UI/x" + std::to_string(boostType + 1) + "EXP";
}

bool BoostEXPIndicator::Apply(const State& state, kv::GameObject* boostEXPButton,
                              kv::GameObject* timeRemainingBoostingEXP, kv::Label* timeCountdownBoostingEXP,
                              kv::TextureWidget* expBoostIcon) {
    if (!state.isBoosting) {
        // The countdown group, label and picture stay as they were; the false result tells the
        // caller that no boost runs.
        if (boostEXPButton) boostEXPButton->SetActive(false);
        return false;
    }
    if (timeRemainingBoostingEXP) timeRemainingBoostingEXP->SetActive(true);
    if (timeCountdownBoostingEXP) timeCountdownBoostingEXP->SetText(state.timeRemaining);
    if (expBoostIcon) expBoostIcon->SetTexture(IconOf(state.boostType));
    if (boostEXPButton) {
        // The button only buys a boost: while one runs it is a plain picture.
        if (auto* button = boostEXPButton->GetComponent<kv::Button>()) button->SetEnabled(false);
        if (auto* collider = boostEXPButton->GetComponent<kv::Collider2D>()) collider->SetEnabled(false);
        for (auto* animator : boostEXPButton->GetComponentsInChildren<kv::Animator>(true)) animator->SetEnabled(false);
    }
    return true;
}
