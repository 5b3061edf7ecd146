// The boost, free-gift and reward-received dialogs on a bare screen with the shipped templates:
// each button's effect on the store, the feedback of a press that can do nothing, and the parts
// the reward-received dialog leaves out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "battle/level_data_controller.hpp"
#include "core/pref_keys.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/platform/timed_rewards.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/scene/transform.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "progression/boost_exp_controller.hpp"
#include "progression/free_reward_controller.hpp"
#include "progression/push_notification_controller.hpp"
#include "progression/stats_controller.hpp"
#include "screens/dialogs/buy_boost_exp_dialog.hpp"
#include "screens/dialogs/free_reward_dialog.hpp"
#include "screens/dialogs/got_reward_dialog.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens_fixture.hpp"

namespace kv::testing {
namespace {

// Each test boots a fresh bare screen, opens a dialog by template name through the screen
// controller, calls the button handlers directly, and reads the outcome from the preference store,
// the wallet, the labels and the list of showing dialogs. Nothing moves unless frames are stepped,
// so Open runs half a second for the dialog to come in, and the tests step 0.6 s after a press
// before they count dialogs. The boot in SetUp has to come first, because the helpers dereference
// services and controllers without a null check.
class RewardDialogs : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        BootScreen(KORVANE_TEST_DATA);
    }
    template <class D>
    D* Open(const char* name, std::vector<std::string> args = {}, std::function<void()> onClose = nullptr,
            DialogController::ShowDialogType type = DialogController::ShowDialogType::FromTop) {
        // A dialog that fails to open is recorded with EXPECT, since ASSERT cannot be used in a
        // function that returns a value. The result is null then, and also when the dialog lacks a
        // D component, so callers that use it assert on it first.
        GameObject* obj = Master::UI->ShowDialog(name, std::move(args), nullptr, std::move(onClose), type);
        EXPECT_NE(obj, nullptr) << name;
        StepSeconds(0.5);
        return obj ? obj->GetComponent<D>() : nullptr;
    }
    // With KORVANE_SHOTS set, saves the screen there for a look.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("KORVANE_SHOTS");
        if (!dir) return;
        OffscreenTarget target(*world().Service<AssetCache>());
        target.Draw(world());
        target.SavePng(std::string(dir) + "/" + name + ".png");
    }
    std::string LabelText(GameObject* root, const char* name) {
        GameObject* o = Master::GetChildByName(root, name);
        auto* l = o ? o->GetComponent<Label>() : nullptr;
        return l ? l->text() : "<none>";
    }
    PreferenceStore& prefs() { return *world().Service<PreferenceStore>(); }
    StatsController& stats() { return *Master::Stats.Get(); }
    // The cast to int lets the count be compared with plain literals without a signed/unsigned
    // mismatch.
    static int Showing() { return static_cast<int>(UIController::DialogsShowing().size()); }
};

TEST_F(RewardDialogs, EachBoostButtonStartsItsFactorForADayAndCloses) {
    struct Case {
        void (BuyBoostEXPDialog::*press)();
        int boostType;
    };
    for (const Case& c : {Case{&BuyBoostEXPDialog::BuyX2Boost_OnClick, 1},
                          Case{&BuyBoostEXPDialog::BuyX3Boost_OnClick, 2},
                          Case{&BuyBoostEXPDialog::BuyX4Boost_OnClick, 3}}) {
        SCOPED_TRACE(c.boostType);
        auto* dialog = Open<BuyBoostEXPDialog>("BuyBoostEXPDialog");
        ASSERT_NE(dialog, nullptr);
        if (c.boostType == 1) Shot("buy_boost_exp_dialog");
        (dialog->*c.press)();
        EXPECT_TRUE(Played("snd_buy"));
        EXPECT_EQ(prefs().GetInt(PrefKeys::BoostEXPType), c.boostType);
        // The factor is the stored type plus one: type 1 doubles experience and type 3 quadruples
        // it.
        EXPECT_EQ(BoostEXPController::ExpFactor(), c.boostType + 1);
        // A full day is 24 * 3600 = 86400 s, read before another frame is stepped. The store is
        // not reset between passes, so the second and third also show that a new boost restarts
        // the day instead of adding to the time left.
        EXPECT_EQ(BoostEXPController::Instance()->TimeRemaining(), 86400.0f);
        // A second tap during the slide out changes nothing.
        dialog->BuyX4Boost_OnClick();
        // In the first two passes an accepted second press would have stored 3, so finding 1 or 2
        // here shows it was ignored.
        EXPECT_EQ(prefs().GetInt(PrefKeys::BoostEXPType), c.boostType);
        StepSeconds(0.6);
        EXPECT_EQ(Showing(), 0);
    }
}

TEST_F(RewardDialogs, TheRewardDialogShowsOnlyThePartsWorthSomething) {
    struct Case {
        std::vector<std::string> args;
        bool gem, star;
    };
    // Arguments are gems first, then stars. Zero, a negative amount, text that is not a number and
    // a missing argument all count as nothing to show.
    const Case cases[] = {{{"0", "25"}, false, true}, {{"3", "0"}, true, false}, {{"2", "40"}, true, true},
                          {{"-1", "x"}, false, false}, {{}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("no arguments") : c.args[0] + "/" + c.args[1]);
        int closed = 0;
        auto* dialog = Open<GotRewardDialog>("GotRewardDialog", c.args, [&closed] { ++closed; },
                                             DialogController::ShowDialogType::Center);
        ASSERT_NE(dialog, nullptr);
        GameObject* root = dialog->gameObject();
        // The lookup also finds inactive children, as the ShareFacebook check in the gift test
        // relies on, so a part that is merely hidden would fail here: it has to be gone from the
        // dialog.
        EXPECT_EQ(Master::GetChildByName(root, "Gem") != nullptr, c.gem);
        EXPECT_EQ(Master::GetChildByName(root, "Star") != nullptr, c.star);
        if (c.star) {
            EXPECT_EQ(LabelText(root, "StarValueLabel"), c.args[1]);
        }
        if (c.gem) {
            EXPECT_EQ(LabelText(root, "GemValueLabel"), c.args[0]);
        }
        EXPECT_TRUE(Played("snd_getReward"));
        if (c.gem && c.star) Shot("got_reward_dialog");
        // Two presses in the same frame must still run the close callback once.
        dialog->GotItButton_OnClick();
        dialog->GotItButton_OnClick();
        // The callback holds a reference to this pass's counter, so the dialog has to finish
        // closing before the pass ends.
        StepSeconds(0.6);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(Showing(), 0);
    }
}

TEST_F(RewardDialogs, TheGiftButtonPaysOnceThenCountsDownTheGate) {
    Master::LevelData->lastLevel = 5;
    // Stored before the dialog opens so that the amounts are known: "2-55" shows as 2 gems and 55
    // stars.
    prefs().SetString(PrefKeys::CurrentWatchVideoReward, "2-55");
    auto* dialog = Open<FreeRewardDialog>("FreeRewardDialog");
    ASSERT_NE(dialog, nullptr);
    GameObject* root = dialog->gameObject();
    EXPECT_EQ(LabelText(root, "WatchVideoGemLabel"), "2");
    EXPECT_EQ(LabelText(root, "WatchVideoStarLabel"), "55");
    EXPECT_EQ(LabelText(root, "WatchVideoButtonLabel"), "Get");
    EXPECT_FALSE(Master::GetChildByName(root, "ShareFacebook")->activeSelf());
    Shot("free_reward_dialog");

    const int gems = stats().Gem();
    const int stars = stats().Star();
    dialog->GetRandomReward_OnClick();
    EXPECT_EQ(stats().Gem(), gems + 2);
    EXPECT_EQ(stats().Star(), stars + 55);
    EXPECT_EQ(FreeRewardController::TimeRemainingWatchVideo(), 900);
    StepSeconds(0.6);
    // The gift dialog stays open beneath the reward dialog, which is the last in the list because
    // it opened last.
    ASSERT_EQ(Showing(), 2);
    GameObject* got = UIController::DialogsShowing().back().Get();
    EXPECT_EQ(LabelText(got, "StarValueLabel"), "55");
    // The gate starts at 900 s, and 0.6 s later about 899.4 s remain. Whole seconds are rounded
    // down, giving 14:59 and not 15:00.
    EXPECT_EQ(LabelText(root, "WatchVideoButtonLabel"), "14:59");
    EXPECT_EQ(Master::GetChildByName(root, FreeRewardDialog::kGetRewardButton)->GetComponent<SpriteWidget>()->sprite(),
              FreeRewardDialog::kButtonWaiting);

    // Shut: a press only clicks.
    dialog->GetRandomReward_OnClick();
    EXPECT_EQ(stats().Gem(), gems + 2);
    EXPECT_TRUE(Played("snd_click"));
}

TEST_F(RewardDialogs, TheSupplyDropIsClaimedFromTheDialogWhenDue) {
    auto* timed = world().Service<TimedRewards>();
    ASSERT_NE(timed, nullptr);
    auto* dialog = Open<FreeRewardDialog>("FreeRewardDialog");
    ASSERT_NE(dialog, nullptr);
    const int stars = stats().Star();
    // Not due yet: the press pays nothing and the button goes on showing the time left.
    dialog->ClaimTimedReward_OnClick();
    EXPECT_EQ(stats().Star(), stars);
    EXPECT_EQ(LabelText(dialog->gameObject(), "TimedRewardButtonLabel"), timed->TimeLeftText());

    // The clock jumps over the whole wait at once. The 66 frames stepped afterwards let the open
    // dialog refresh its label before it is read.
    world().clock().Advance(timed->SecondsLeft());
    StepSeconds(1.1);
    EXPECT_EQ(LabelText(dialog->gameObject(), "TimedRewardButtonLabel"), "Claim");
    dialog->ClaimTimedReward_OnClick();
    EXPECT_EQ(stats().Star(), stars + 1000);
    EXPECT_FALSE(timed->IsAvailable());
    StepSeconds(0.6);
    ASSERT_EQ(Showing(), 2);
    GameObject* got = UIController::DialogsShowing().back().Get();
    EXPECT_EQ(LabelText(got, "StarValueLabel"), "1000");
    // The drop pays stars alone, so the reward dialog leaves its gem part out.
    EXPECT_EQ(Master::GetChildByName(got, "Gem"), nullptr);
    EXPECT_NE(LabelText(dialog->gameObject(), "TimedRewardButtonLabel"), "Claim");
}

TEST_F(RewardDialogs, TheGiftLessonMovesOnWithItsPointerRightOfTheGiftButton) {
    TutorialController* tutorial = Master::Tutorial.Get();
    ASSERT_NE(tutorial, nullptr);
    constexpr int kLesson = TutorialController::TutorialsIndex::GetFreeReward;
    tutorial->StartTutorial(kLesson);
    Step();
    // Kept only to compare addresses once the lesson has moved on; it is not dereferenced, as the
    // step may be gone by then.
    GameObject* firstStep = tutorial->currentStepGO.Get();
    auto* dialog = Open<FreeRewardDialog>("FreeRewardDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(tutorial->IsDoing(kLesson));
    EXPECT_NE(tutorial->currentStepGO.Get(), firstStep);
    GameObject* arrows = tutorial->GetArrow();
    ASSERT_NE(arrows, nullptr);
    const Vec3 button = Master::GetChildByName(dialog->gameObject(), FreeRewardDialog::kGetRewardButton)->transform().position();
    EXPECT_NEAR(arrows->transform().position().x, button.x + 0.2f, 1e-4f);
    EXPECT_NEAR(arrows->transform().position().y, button.y, 1e-4f);
    EXPECT_TRUE(tutorial->currentTutorialGO->activeInHierarchy()) << "its own lesson stays on the gift dialog";
}

// A headquarters lesson that is not about these dialogs (here the stat upgrade, pointing at the
// Mage) would lay its hint across the gifts and the boost choices: it steps aside while one is
// open and comes back once it has closed.
TEST_F(RewardDialogs, AnotherLessonStepsAsideWhileTheGiftOrBoostDialogIsOpen) {
    TutorialController* tutorial = Master::Tutorial.Get();
    ASSERT_NE(tutorial, nullptr);
    for (const char* name : {"FreeRewardDialog", "BuyBoostEXPDialog"}) {
        SCOPED_TRACE(name);
        tutorial->StartTutorial(TutorialController::TutorialsIndex::UpgradeStatsOfUnit);
        Step();
        GameObject* lesson = tutorial->currentTutorialGO.Get();
        ASSERT_NE(lesson, nullptr);
        // The base type is enough for both dialogs, since only the shared close button is used.
        auto* dialog = Open<DialogController>(name);
        ASSERT_NE(dialog, nullptr);
        // Checked through the hierarchy, so it does not matter whether the lesson or one of its
        // parents was switched off.
        EXPECT_FALSE(lesson->activeInHierarchy());
        dialog->CloseButton_OnClick();
        StepSeconds(0.6);
        EXPECT_EQ(Showing(), 0);
        EXPECT_TRUE(lesson->activeInHierarchy());
        // Ends the lesson so that the next pass starts it afresh.
        tutorial->CheckAndStopTutorial();
    }
}

TEST_F(RewardDialogs, TheExitDialogSchedulesTheNotificationsAsItOpens) {
    auto* notifications = world().Service<Notifications>();
    ASSERT_NE(notifications, nullptr);
    // Clears anything scheduled earlier, so the pending list holds only what opening the dialog
    // adds.
    notifications->CancelAll();
    Open<DialogController>("ExitGameDialog");
    std::vector<int> ids;
    for (const Notification& n : notifications->Pending()) ids.push_back(n.id);
    // Comparing whole vectors checks the order as well, and a duplicate or extra notification
    // fails too.
    EXPECT_EQ(ids, (std::vector<int>{PushNotificationController::FullEnergy, PushNotificationController::LongTimeNoLogin}));
}

}  // namespace
}  // namespace kv::testing
