#pragma once
// The headquarters' free gift. Its first section shows the drawn gift (gems and stars, growing
// with the player's progress) and "Button_GetRandomReward", which pays it, shuts the gift for
// 15 minutes and announces it in "GotRewardDialog"; while shut the button counts down. The
// sharing section stays hidden: this game has no sharing service. A third section claims the
// timed reward when one is due (the dialog's TimedRewardsManager pays it).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "screens/dialogs/dialog_controller.hpp"

namespace kv {
class GameObject;
class Label;
class SpriteWidget;
}  // namespace kv

class FreeRewardDialog : public DialogController {
    KV_COMPONENT(FreeRewardDialog)
  public:
    static constexpr const char* kGetRewardButton = "Button_GetRandomReward";
    static constexpr const char* kClaimTimedButton = "Button_ClaimTimedReward";
    static constexpr const char* kButtonReady = "Textures/UI/Common/Button_Green";
    static constexpr const char* kButtonWaiting = "Textures/UI/Common/Button_Grey";
    static constexpr float kGotRewardDuration = 0.5f;
    static constexpr float kArrowOffset = 0.2f;
    static constexpr float kRefreshPeriod = 1.0f;
    static constexpr int kLessonStep = 1;  // the free-reward lesson's step in this dialog

    struct Section {
        kv::Ref<kv::GameObject> root;
        kv::Ref<kv::Label> title;
        kv::Ref<kv::GameObject> values;
        kv::Ref<kv::Label> gemLabel;
        kv::Ref<kv::Label> starLabel;
        kv::Ref<kv::GameObject> button;
        kv::Ref<kv::Label> buttonLabel;
    };
    Section WatchVideo;
    Section ShareFacebook;
    Section TimedReward;

    // "m:ss" for a gate's countdown (minutes may pass 60).
    static std::string Countdown(int seconds);

    // Pays the gift when its gate is open; otherwise only the click answers.
    void GetRandomReward_OnClick();
    // Claims the timed reward when it is due and announces it; otherwise only the click answers.
    void ClaimTimedReward_OnClick();
    // Fills both sections from the gates and the timed-rewards service; once a real second.
    void Refresh();

    void AssignObjects() override;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
    void OnShowComplete() override;
    // The free-reward lesson runs on to the next results; its dialog step must not outlive the
    // dialog: back to the gift button while the gift waits, hidden once it is taken.
    void Close(std::function<void()> onComplete = nullptr) override;

  private:
    Section BindSection(const std::string& prefix, const char* buttonName);
    static void HideLessonStep();
    static void ShowButton(const Section& s, bool ready, const std::string& text);
};
