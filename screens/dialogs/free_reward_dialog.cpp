/*
 * Shows the free gift and the timed supply drop, pays them on a press and keeps their countdowns
 * current. Whether a reward is open is asked of FreeRewardController and the TimedRewards service
 * each time, so the dialog stores no gate of its own. Refresh redraws everything from those two
 * sources: on opening, at a fixed period and right after a successful claim. OnShowComplete, Close
 * and HideLessonStep keep the free-reward lesson in step with the gift button.
 */
#include "screens/dialogs/free_reward_dialog.hpp"

#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/platform/timed_rewards.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "progression/free_reward_controller.hpp"
#include "progression/timed_rewards_manager.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller.hpp"

KV_REGISTER_TYPE(FreeRewardDialog, DialogController) {
    // OnOpen schedules Refresh by its name as text, so the name registered here and the one used
    // there must stay the same.
    t.Method("GetRandomReward_OnClick", &FreeRewardDialog::GetRandomReward_OnClick)
        .Method("ClaimTimedReward_OnClick", &FreeRewardDialog::ClaimTimedReward_OnClick)
        .Method("Refresh", &FreeRewardDialog::Refresh);
}

namespace {
// With required set, a missing child is warned about once per name; otherwise null comes back
// silently. Every user of the result handles null.
kv::GameObject* Find(kv::GameObject* root, const std::string& name, bool required) {
    kv::GameObject* child = Master::GetChildByName(root, name);
    if (!child && required)
        kv::Log::WarningOnce("FreeRewardDialog:" + name, "FreeRewardDialog lacks the child \"" + name + "\"");
    return child;
}

kv::Label* LabelOf(kv::GameObject* o) {
    return o ? o->GetComponent<kv::Label>() : nullptr;
}
}  // namespace

// Seconds are padded to two digits and minutes are not wrapped into hours: 125 gives "2:05", 3661
// gives "61:01". A negative time reads "0:00".
std::string FreeRewardDialog::Countdown(int seconds) {
    if (seconds < 0) seconds = 0;
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// Child names are built from the prefix, so "WatchVideo" looks for "WatchVideoTitle",
// "WatchVideoValues" and so on; renaming a child in the template breaks its binding. The button
// alone has a name of its own. Title, values and labels are optional and stay null without a
// warning.
FreeRewardDialog::Section FreeRewardDialog::BindSection(const std::string& prefix, const char* buttonName) {
    kv::GameObject* self = gameObject();
    Section s;
    s.root = Find(self, prefix, true);
    s.title = LabelOf(Find(self, prefix + "Title", false));
    s.values = Find(self, prefix + "Values", false);
    s.gemLabel = LabelOf(Find(self, prefix + "GemLabel", false));
    s.starLabel = LabelOf(Find(self, prefix + "StarLabel", false));
    s.button = Find(self, buttonName, buttonName[0] != '\0');
    s.buttonLabel = LabelOf(Find(self, prefix + "ButtonLabel", false));
    return s;
}

void FreeRewardDialog::AssignObjects() {
    WatchVideo = BindSection("WatchVideo", kGetRewardButton);
    ShareFacebook = BindSection("ShareFacebook", "");
    TimedReward = BindSection("TimedReward", kClaimTimedButton);
}

void FreeRewardDialog::OnOpen(const std::vector<std::string>& args, std::function<void()> onClose) {
    DialogController::OnOpen(args, std::move(onClose));
    // Only the gift lesson has a step here; another one's hint would lie across the gifts.
    if (const TutorialController* tutorial = Master::Tutorial.Get();
        !tutorial || !tutorial->IsDoing(TutorialController::TutorialsIndex::GetFreeReward))
        HideLessonWhileOpen();
    // No sharing service: the share reward is never offered.
    if (kv::GameObject* share = ShareFacebook.root.Get()) share->SetActive(false);
    // Filled at once, since the repeating call brings its first update only after a full period.
    Refresh();
    InvokeRepeating("Refresh", kRefreshPeriod, kRefreshPeriod);
}

void FreeRewardDialog::OnShowComplete() {
    // The free-reward lesson's next step points at the gift button once the dialog is in; a gift
    // already taken has nothing to point at.
    TutorialController* tutorial = Master::Tutorial.Get();
    // The call that moves the lesson on stands last in the condition, so the lesson keeps its step
    // when the gift is still counting down.
    if (!tutorial || FreeRewardController::TimeRemainingWatchVideo() > 0 ||
        !tutorial->CheckAndContinueNextStepTutorial(TutorialController::TutorialsIndex::GetFreeReward, kLessonStep))
        return;
    kv::GameObject* arrows = tutorial->GetArrow();
    kv::GameObject* button = WatchVideo.button.Get();
    if (!arrows || !button) return;
    // The arrow takes the button's height and sits 0.2 to its right, so a button at x 1.0 puts it
    // at 1.2. It keeps its own z, so its depth does not change.
    kv::Vec3 p = button->transform().position();
    p.x += kArrowOffset;
    p.z = arrows->transform().position().z;
    arrows->transform().SetPosition(p);
}

// Acts only while the free-reward lesson is the one running, so the step of another lesson is left
// alone.
void FreeRewardDialog::HideLessonStep() {
    const TutorialController* tutorial = Master::Tutorial.Get();
    if (!tutorial || !tutorial->IsDoing(TutorialController::TutorialsIndex::GetFreeReward)) return;
    if (kv::GameObject* step = tutorial->currentStepGO.Get()) step->SetActive(false);
}

void FreeRewardDialog::Close(std::function<void()> onComplete) {
    // The lesson is adjusted on the first call only; a repeated call during the closing must not
    // move it again. The base class receives every call with its completion action.
    if (!isClosing) {
        TutorialController* tutorial = Master::Tutorial.Get();
        // Also when closed before its step came in: the gift button had hidden step 0.
        if (tutorial && tutorial->IsDoing(TutorialController::TutorialsIndex::GetFreeReward)) {
            // Time remaining means the gift has been taken; without it the lesson goes back to
            // step 0.
            if (FreeRewardController::TimeRemainingWatchVideo() > 0)
                HideLessonStep();
            else
                tutorial->GoToPreviousStep(0);
        }
    }
    DialogController::Close(std::move(onComplete));
}

// Changes only the text and the picture. A grey button can still be pressed, which is why the
// click methods check the gate themselves.
void FreeRewardDialog::ShowButton(const Section& s, bool ready, const std::string& text) {
    if (kv::Label* l = s.buttonLabel.Get()) l->SetText(text);
    kv::GameObject* button = s.button.Get();
    if (!button) return;
    if (auto* sprite = button->GetComponent<kv::SpriteWidget>()) sprite->SetSprite(ready ? kButtonReady : kButtonWaiting);
}

void FreeRewardDialog::Refresh() {
    const int videoLeft = FreeRewardController::TimeRemainingWatchVideo();
    if (videoLeft > 0) {
        if (kv::Label* t = WatchVideo.title.Get()) t->SetText("Your next free gift");
        if (kv::GameObject* v = WatchVideo.values.Get()) v->SetActive(false);
        ShowButton(WatchVideo, false, Countdown(videoLeft));
    } else {
        // The pair holds gems at index 0 and stars at index 1, in the shown gift as in the paid
        // one.
        const FreeRewardController::Pair gift = FreeRewardController::GetReward(FreeRewardController::WatchVideo);
        if (kv::Label* t = WatchVideo.title.Get()) t->SetText("Your free gift");
        if (kv::GameObject* v = WatchVideo.values.Get()) v->SetActive(true);
        if (kv::Label* l = WatchVideo.gemLabel.Get()) l->SetText(std::to_string(gift[0]));
        if (kv::Label* l = WatchVideo.starLabel.Get()) l->SetText(std::to_string(gift[1]));
        ShowButton(WatchVideo, true, "Get");
    }

    const kv::TimedRewards* timed = world().Service<kv::TimedRewards>();
    // The section is switched before the early return, so it disappears when the service is
    // absent.
    if (kv::GameObject* root = TimedReward.root.Get()) root->SetActive(timed != nullptr);
    if (!timed) return;
    if (kv::Label* l = TimedReward.starLabel.Get()) l->SetText(std::to_string(TimedRewardsManager::kStarsPerClaim));
    // Asked once, so title, picture and button text agree within one refresh.
    const bool due = timed->IsAvailable();
    if (kv::Label* t = TimedReward.title.Get()) t->SetText(due ? "Supply drop ready!" : "Next supply drop");
    ShowButton(TimedReward, due, due ? "Claim" : timed->TimeLeftText());
}

void FreeRewardDialog::GetRandomReward_OnClick() {
    if (isClosing) return;
    Master::PlaySoundButtonClick();
    // The call tests the gate and pays in one go; a pair with nothing above 0 means nothing was
    // paid. A gift of 2 gems and 0 stars is still announced.
    const FreeRewardController::Pair paid = FreeRewardController::TakeWatchVideoReward();
    if (paid[0] <= 0 && paid[1] <= 0) return;
    HideLessonStep();
    // Shows the countdown right away instead of waiting for the next periodic refresh.
    Refresh();
    if (UIController* ui = Master::UI.Get())
        ui->ShowDialog(UIController::Dialog::ListDialogs::GotRewardDialog,
                       {std::to_string(paid[0]), std::to_string(paid[1])}, nullptr, nullptr,
                       ShowDialogType::Center, true, kGotRewardDuration, true);
}

void FreeRewardDialog::ClaimTimedReward_OnClick() {
    if (isClosing) return;
    Master::PlaySoundButtonClick();
    auto* timed = world().Service<kv::TimedRewards>();
    // The manager in this dialog pays the claim as the service reports it.
    if (!timed || !timed->Claim()) return;
    Refresh();
    // The "0" stands for the gems: GotRewardDialog drops a part without an amount, so only the
    // stars are announced.
    if (UIController* ui = Master::UI.Get())
        ui->ShowDialog(UIController::Dialog::ListDialogs::GotRewardDialog,
                       {"0", std::to_string(TimedRewardsManager::kStarsPerClaim)}, nullptr, nullptr,
                       ShowDialogType::Center, true, kGotRewardDuration, true);
}
