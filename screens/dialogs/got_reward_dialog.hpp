#pragma once
// Announces a received reward: a gem amount and a star amount, opened with the two as texts
// [gems, stars]. A part whose amount is 0 or less (or not a number) is left out and the rest
// is centred again. The got-it button closes at the centre and runs the opener's close action.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "screens/dialogs/dialog_controller.hpp"

namespace kv {
class GameObject;
class Grid;
class Label;
}  // namespace kv

class GotRewardDialog : public DialogController {
    KV_COMPONENT(GotRewardDialog)
  public:
    static constexpr const char* kRewardSound = "snd_getReward";
    static constexpr const char* kEffect = "Effect_Star";
    static constexpr float kEffectTime = 2.0f;

    kv::Ref<kv::Grid> reward;
    kv::Ref<kv::GameObject> gem;
    kv::Ref<kv::GameObject> star;
    kv::Ref<kv::Label> gemValueLabel;
    kv::Ref<kv::Label> starValueLabel;

    // Whole amount of an argument; 0 when it is not a number.
    static int Amount(const std::string& text);

    void GotItButton_OnClick();

    void AssignObjects() override;
    void OnAwake() override;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
};
