/*
 * Tests the small pop-up dialogs: pause, exit, rating, energy refill, unlock notices and the
 * connection notice. Each test boots the screen scene, opens a dialog by template name or through
 * the game check that raises it, then steps the world and reads back what changed. Closing takes
 * time, so several tests look shortly after a button press and again once the dialog is gone,
 * which pins down the effects that must wait for the close. Much of the state is global, in Master
 * and the list of showing dialogs, so loops that need a fresh world rebuild the fixture between
 * passes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/audio_controller.hpp"
#include "core/pref_keys.hpp"
#include "engine/platform/internet_probe.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/texture_widget.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/dialogs/exit_game_dialog.hpp"
#include "screens/dialogs/fill_energy_dialog.hpp"
#include "screens/dialogs/new_skill_unlock_dialog.hpp"
#include "screens/dialogs/new_unit_unlock_dialog.hpp"
#include "screens/dialogs/pause_game_dialog.hpp"
#include "screens/dialogs/rating_dialog.hpp"
#include "screens_fixture.hpp"

namespace kv::testing {
namespace {

using Dialogs = UIController::Dialog::ListDialogs;

class SmallDialogsTest : public ScreensFixture {
  protected:
    UIController& Screen() { return BootScreen(KORVANE_TEST_DATA); }

    // Shows the named dialog and returns its behaviour of type D. A null object is reported here
    // as a failure and gives null; an object without a D gives null with no failure of its own, so
    // a caller in doubt asserts on the result.
    template <class D>
    D* Open(const char* name, std::vector<std::string> args = {}, std::function<void()> onClose = nullptr) {
        GameObject* obj = Master::UI->ShowDialog(name, std::move(args), nullptr, std::move(onClose));
        EXPECT_NE(obj, nullptr) << name;
        return obj ? obj->GetComponent<D>() : nullptr;
    }

    // The screen point (virtual pixels, y down) over a child of an opened dialog.
    static Vec2 ScreenPointOf(GameObject* obj) {
        const Vec3 w = obj->transform().position();
        // One world unit spans 360 pixels around the centre at 640,360, and y is flipped because
        // the screen counts downwards. A child at world (0.5, 0.25) gives 640 + 180 = 820 and 360
        // - 90 = 270.
        return {640.0f + w.x * 360.0f, 360.0f - w.y * 360.0f};
    }
};

TEST_F(SmallDialogsTest, EveryDialogTemplateCarriesItsBehaviourAndTheChildrenItBinds) {
    Screen();
    struct Case {
        const char* name;
        std::vector<const char*> children;
    };
    const std::vector<Case> cases = {
        {"PauseGame", {"StatusSoundLabel", "StatusMusicLabel", "BGSoundButton", "BGMusicButton"}},
        {"ExitGameDialog", {"Button_Yes"}},
        {"RatingDialog", {}},
        {"NewUnitUnlockDialog", {"Unit"}},
        {"NewSkillUnlockDialog", {"Skill"}},
        {"FillEnergyDialog", {"GemValuePerEnergy", "GemValueFullEnergy"}},
        {"CheckInternetConnection", {}},
    };
    std::string log;
    Log::SetCapture(&log);
    for (const Case& c : cases) {
        GameObject* d = Master::UI->ShowDialog(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_NE(d->GetComponent<DialogController>(), nullptr) << c.name;
        EXPECT_NE(d->GetComponent<Panel>(), nullptr) << c.name;
        for (const char* child : c.children) EXPECT_NE(Master::GetChildByName(d, child), nullptr) << c.name << " " << child;
    }
    // These frames let start-up and update code run as well, so a complaint logged after opening
    // still lands in the capture. A single captured line fails the test.
    Step(30);
    Log::SetCapture(nullptr);
    EXPECT_EQ(log, "");
}

TEST_F(SmallDialogsTest, PauseDialogShowsTheMusicSwitchAndATapTurnsMusicOn) {
    Screen();
    // Music goes off before the dialog opens, because the labels must reflect the settings found
    // at opening. Sound stays on, so the two labels have to differ.
    Master::Audio->TurnOffBackgroundMusic();
    auto* pause = Open<PauseGameDialog>(Dialogs::PauseGame);
    ASSERT_NE(pause, nullptr);
    StepSeconds(0.5);
    EXPECT_FALSE(pause->statusMusicLabel->activeSelf());
    EXPECT_TRUE(pause->statusSoundLabel->activeSelf());

    // The tap goes through scripted input at the button's computed position, so the hit area is
    // tested along with the handler.
    script().Tap(ScreenPointOf(Master::GetChildByName(pause->gameObject(), "BGMusicButton")));
    RunScript();
    EXPECT_TRUE(Master::Audio->isBackgroundMusicOn);
    EXPECT_TRUE(pause->statusMusicLabel->activeSelf());
    EXPECT_TRUE(Played(Master::kClickSound));

    // Here the handler is called directly with the pressed button as its argument, and the sound
    // button must turn both the sound setting and its label off.
    pause->ChangeStatusAudioButton_OnClick(Master::GetChildByName(pause->gameObject(), "BGSoundButton"));
    EXPECT_FALSE(Master::Audio->isSoundOn);
    EXPECT_FALSE(pause->statusSoundLabel->activeSelf());
}

TEST_F(SmallDialogsTest, PauseResumeHandsTheBattleBackOnlyOnceClosed) {
    Screen();
    auto* battle = world().CreateObject("GameplayController")->AddComponent<GameplayController>();
    Step();  // its first frame sets the battle's speed
    battle->PauseGame();
    auto* pause = Open<PauseGameDialog>(Dialogs::PauseGame);
    StepSeconds(0.5);
    pause->ResumeButton_OnClick();
    StepSeconds(0.2);
    // At 0.2 s the battle must still be frozen, and by 0.5 s it runs again. The close itself has
    // to make progress while the time scale is 0, or the battle would never resume.
    EXPECT_EQ(world().time().TimeScale(), 0.0f);
    StepSeconds(0.3);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
}

TEST_F(SmallDialogsTest, PauseReplayRestartsWithEnergyAndOffersTheRefillWithout) {
    for (int energy : {3, 0}) {
        SCOPED_TRACE(energy);
        Screen();
        auto* battle = world().CreateObject("GameplayController")->AddComponent<GameplayController>();
        Step();
        Master::Stats->Energy(energy);
        battle->PauseGame();
        auto* pause = Open<PauseGameDialog>(Dialogs::PauseGame);
        StepSeconds(0.5);
        // The reference turns empty when the object is destroyed, so it tells a reloaded scene
        // from one left in place.
        Ref<GameObject> oldRoot(world().FindByName("UI Root"));
        pause->ReplayButton_OnClick();
        StepSeconds(1.5);
        if (energy > 0) {
            EXPECT_FALSE(oldRoot) << "the battle scene was loaded again";
            EXPECT_EQ(world().time().TimeScale(), 1.0f);
        } else {
            EXPECT_TRUE(oldRoot);
            ASSERT_EQ(UIController::DialogsShowing().size(), 1u);
            auto* refill = UIController::DialogsShowing()[0]->GetComponent<FillEnergyDialog>();
            ASSERT_NE(refill, nullptr);
            // Without energy the old scene stays and the refill opens with kReplayScene as its
            // only argument.
            EXPECT_EQ(refill->agruments, std::vector<std::string>{FillEnergyDialog::kReplayScene});
        }
        // The framework runs SetUp and TearDown only once around the whole body, so each pass
        // rebuilds the world by hand. The last SetUp leaves a live fixture for the framework's own
        // TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(SmallDialogsTest, ExitYesQuitsAfterOneSecondAndAnyOtherButtonOnlyCloses) {
    for (const char* button : {"Button_Yes", "Button_No"}) {
        SCOPED_TRACE(button);
        Screen();
        auto* exitDialog = Open<ExitGameDialog>(Dialogs::ExitGameDialog);
        StepSeconds(0.5);
        Ref<GameObject> obj(exitDialog->gameObject());
        exitDialog->Button_Onclick(Master::GetChildByName(obj.Get(), button));
        // The two checks straddle the one-second delay, at 0.9 s and 1.1 s after the press.
        StepSeconds(0.9);
        EXPECT_FALSE(world().quitRequested());
        StepSeconds(0.2);
        const bool yes = std::string(button) == "Button_Yes";
        EXPECT_EQ(world().quitRequested(), yes);
        // After Yes the dialog still stands when the quit is requested; after the other button it
        // has closed and been destroyed.
        EXPECT_EQ(static_cast<bool>(obj), yes);
        TearDown();
        SetUp();
    }
}

TEST_F(SmallDialogsTest, RatingPromptFollowsThePeriodAndNeverReturnsOnceAcceptedAcrossARestart) {
    Screen();
    std::vector<std::string> opened;
    // Replaces the real opener with one that records the address and reports success, so no
    // browser starts.
    world().Service<UrlOpener>()->SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Master::instance->linkGooglePlay = "https://example.org/korvane";
    StatsController* stats = Master::Stats.Get();
    int carriedOn = 0;
    // For these counts no prompt is due, and the callback must run at once, without waiting for a
    // dialog.
    for (int times : {4, 6, 9}) {
        stats->TimesLevelComplete(times);
        Master::instance->CheckShowRatingDialog([&] { ++carriedOn; });
        EXPECT_TRUE(UIController::DialogsShowing().empty()) << times;
    }
    EXPECT_EQ(carriedOn, 3);

    stats->TimesLevelComplete(10);
    Master::instance->CheckShowRatingDialog([&] { ++carriedOn; });
    ASSERT_EQ(UIController::DialogsShowing().size(), 1u);
    auto* rating = UIController::DialogsShowing()[0]->GetComponent<RatingDialog>();
    ASSERT_NE(rating, nullptr);
    Step();
    EXPECT_TRUE(Played(RatingDialog::kSound));
    StepSeconds(0.4);
    rating->YesButton_OnClick();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/korvane"});
    EXPECT_EQ(carriedOn, 3);  // only once the dialog has closed
    StepSeconds(0.5);
    EXPECT_EQ(carriedOn, 4);
    EXPECT_TRUE(stats->isClickedRating);

    // A new process on the same data folder.
    world().SendApplicationQuit();
    // Static values outlive the world within one test process. Clearing them leaves the stored
    // preferences as the only way the acceptance can reach the second run.
    ResetClassWideValues();
    UIController::ResetStatics();
    Boot();
    ASSERT_TRUE(LoadScene("ScreensTest"));
    Step();
    EXPECT_EQ(world().Service<PreferenceStore>()->GetInt(PrefKeys::isClickedRating, 0), 1);
    // The count is a multiple of five, as 10 was, so the stored acceptance is what must hold the
    // prompt back. Stats is fetched anew because the earlier pointer belongs to the first run.
    Master::Stats->TimesLevelComplete(15);
    Master::instance->CheckShowRatingDialog([&] { ++carriedOn; });
    EXPECT_TRUE(UIController::DialogsShowing().empty());
    EXPECT_EQ(carriedOn, 5);
}

TEST_F(SmallDialogsTest, RatingDeclineStillCarriesOn) {
    Screen();
    bool carriedOn = false;
    auto* rating = Open<RatingDialog>(Dialogs::RatingDialog, {}, [&] { carriedOn = true; });
    StepSeconds(0.4);
    rating->NoButton_OnClick();
    StepSeconds(0.5);
    EXPECT_TRUE(carriedOn);
    EXPECT_FALSE(Master::Stats->isClickedRating);
}

TEST_F(SmallDialogsTest, UnitNoticeShowsOnlyTheFirstOfSeveralUnitsAndAnimatesWhilePaused) {
    Screen();
    // With scaled time stopped, the idle frames can only advance on unscaled time or by frame
    // count.
    world().time().SetTimeScale(0.0f);
    // The argument is a list of ids, each followed by a dash; from "03-07-" the notice takes "03"
    // and leaves "07" unshown.
    auto* notice = Open<NewUnitUnlockDialog>(Dialogs::NewUnitUnlockDialog, {"03-07-"});
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->unitID, "03");
    const std::string folder = "Textures/Characters/Units/Unit_03/Normal/Idle/";
    EXPECT_EQ(notice->unitTexture->texture(), folder + "1");
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        Step();
        // A texture is recorded only when it differs from the last one, so three entries mean the
        // picture changed at least twice in the 40 frames.
        if (shown.empty() || shown.back() != notice->unitTexture->texture()) shown.push_back(notice->unitTexture->texture());
    }
    EXPECT_GE(shown.size(), 3u);
    // Finding the folder at position 0 is a starts-with test: each frame must come from unit 03's
    // idle folder.
    for (const auto& frame : shown) EXPECT_EQ(frame.rfind(folder, 0), 0u) << frame;
    EXPECT_TRUE(Played(NewUnitUnlockDialog::kSound));
}

TEST_F(SmallDialogsTest, SkillNoticeShowsTheFirstSkillsIcon) {
    Screen();
    auto* notice = Open<NewSkillUnlockDialog>(Dialogs::NewSkillUnlockDialog, {"02-03-"});
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->skillTexture->texture(), "Textures/Skills/Skill_02/Skill_02_Icon");
}

TEST_F(SmallDialogsTest, UnitUnlockCheckOpensTheNoticeAndCarriesOnWhenItCloses) {
    Screen();
    UnitDataController* units = Master::UnitData.Get();
    ASSERT_NE(units, nullptr);
    // The search takes the first unlocking level from the shipped data instead of fixing a number,
    // so the test survives changes to the catalogue.
    int level = 2;
    while (level < 100 && !units->GetUnlockUnitAtLevel(level)) ++level;
    ASSERT_LT(level, 100) << "the shipped catalogue unlocks no unit after level 1";
    auto* prefs = world().Service<PreferenceStore>();
    // The check looks one level past the stored one: if the first unlock is at level 3, LastLevel
    // becomes 2 and the notice must show the unit of level 3.
    prefs->SetInt(PrefKeys::LastLevel, level - 1);

    bool carriedOn = false;
    units->CheckUnitUnlock([&] { carriedOn = true; });
    ASSERT_EQ(UIController::DialogsShowing().size(), 1u);
    auto* notice = UIController::DialogsShowing()[0]->GetComponent<NewUnitUnlockDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->unitID, units->GetUnlockUnitAtLevel(level)->front().UnitID);
    EXPECT_FALSE(carriedOn);
    StepSeconds(0.4);
    notice->CloseButton_OnClick();
    StepSeconds(0.5);
    EXPECT_TRUE(carriedOn);
}

TEST_F(SmallDialogsTest, InternetNoticeOpensOnlyWhenTheProbeFails) {
    Screen();
    EXPECT_TRUE(Master::instance->CheckInternetConnection());
    EXPECT_TRUE(UIController::DialogsShowing().empty());

    auto* probe = world().Service<InternetProbe>();
    probe->SetAddress("http://probe.invalid");
    // The replaced request fails without touching the network.
    probe->SetRequest([](const std::string&) { return false; }, false);
    probe->IsConnected();  // the first answer comes before any request has finished
    EXPECT_FALSE(Master::instance->CheckInternetConnection());
    ASSERT_EQ(UIController::DialogsShowing().size(), 1u);
    EXPECT_EQ(UIController::DialogsShowing()[0]->name(), "CheckInternetConnection");
}

}  // namespace
}  // namespace kv::testing
