#pragma once
// The running experience boost as the battle HUD and the results screen show it: a countdown
// group, its label, the factor picture and the boost button. Both screens bind the same four
// children by name and refresh them once a real second.
#include <string>

namespace kv {
class GameObject;
class Label;
class TextureWidget;
}  // namespace kv

class BoostEXPIndicator {
  public:
    struct State {
        bool isBoosting = false;
        // 1, 2 or 3 for the factors 2, 3 and 4.
        int boostType = 0;
        std::string timeRemaining;
    };

    // The boost running now, from the boost controller; without one no boost runs.
    static State Current();
    // "Textures/UI/x" + (boostType + 1) + "EXP".
    static std::string IconOf(int boostType);
    // Shows the boost on the widgets (any may be missing) and returns whether one runs. A
    // running boost shows the countdown and factor and freezes the button (no press, no
    // animation); otherwise the button is hidden.
    static bool Apply(const State& state, kv::GameObject* boostEXPButton, kv::GameObject* timeRemainingBoostingEXP,
                      kv::Label* timeCountdownBoostingEXP, kv::TextureWidget* expBoostIcon);
};
