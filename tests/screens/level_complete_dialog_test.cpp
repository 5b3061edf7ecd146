// The results screen in the battle scene: it opens two seconds after the decision and stops the
// game; a victory rates and shows the stars, credits the rewards once, records the level and
// fills the experience rows; a defeat gives nothing; the buttons leave for the menu, the next
// level or a replay, or open the energy refill first when there is no energy left.
#include "screens/dialogs/level_complete_dialog.hpp"

#include <string>
#include <vector>

#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "screens/battle_screens_fixture.hpp"
#include "screens/unit_level_exp.hpp"

using battle_test::LevelRow;
using battle_test::SequenceRow;
using battle_screens_test::BattleScreensFixture;

namespace {

// The size of the catalogue that Start writes and also its last level. The tests start at level 2
// when they need a following level, since 3 still exists, and at kLevels when they need none.
constexpr int kLevels = 4;
// The star rating works on the share of units lost, so with five allowed one death is 20 % and
// gives two stars, and three deaths are 60 % and give one.
constexpr int kAllowedDead = 5;

// Each test starts a battle, sets counters such as unitsDead or expOfUnits on the gameplay
// controller, and then forces the decision through the fixture, which hands back the opened
// dialog. The counters have to be set before the decision, because the result is worked out from
// them.
class ResultsTest : public BattleScreensFixture {
  protected:
    // Brings a normal battle past its title. The assertion at the end is fatal for this helper but
    // does not stop the calling test, which carries on after Start returns.
    void Start(int level) {
        std::vector<LevelRow> levels;
        // The levels differ in nothing but their number, so a difference between two tests comes
        // from the level index or the counters and not from the content.
        for (int i = 1; i <= kLevels; ++i)
            levels.push_back({i, 3, 5, kAllowedDead, 100, {{SequenceRow{1000, {{"01", 1}}}}}});
        WriteScreens(levels);
        StartBattle(level);
        // These battles start after their title: the level-2 skill lesson, which holds the
        // waves back until a cast, is behind the player.
        world().Service<kv::PreferenceStore>()->SetInt(PrefKeys::isTutorialDone(9), 1);
        Run(2.0);  // the level title
        ASSERT_TRUE(Master::isGameStart);
    }

    // Counts the stars switched on so far, which lets a test sample the reveal while it is
    // running. Empty references are skipped, and a star counts by its own active flag whatever its
    // parents' state.
    int StarsShown(LevelCompleteDialog& d) {
        int n = 0;
        for (const auto& s : d.stars)
            if (s && s->activeSelf()) ++n;
        return n;
    }
    // A missing label reads as "(none)", so a comparison fails with a readable text instead of
    // following an empty reference.
    std::string Label(const kv::Ref<kv::Label>& l) { return l ? l->text() : "(none)"; }
    // Finds a row by unit id, as the order of the list is not relied on. The result is null when
    // no row carries the id.
    UnitLevelExp* Row(LevelCompleteDialog& d, const std::string& id) {
        for (const auto& r : d.listUnitLevelExp)
            if (r && r->unitID == id) return r.Get();
        return nullptr;
    }
};

TEST_F(ResultsTest, OpensTwoSecondsAfterTheDecisionAndStopsTheGame) {
    Start(1);
    // The battle is lost and checked by hand here, without the fixture's shortcut, so that the
    // moment of the decision is known and the delay can be measured from it.
    gameplay().InstantLost();
    gameplay().CheckLevelComplete();
    const double decided = Now();
    const double opened = RunUntil([&] { return Results() != nullptr; });
    // The dialog can be noticed only at a frame boundary, so the measured delay may miss the
    // constant by about a frame; one and a half frames leave room for that.
    EXPECT_NEAR(opened - decided, GameplayController::kResultsDelay, 1.5 * battle_test::kFrame);
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"LevelCompleteDialog"});
    Step();
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 0.0f);
}

TEST_F(ResultsTest, AVictoryShowsItsStarsOneByOneAndCreditsTheRewardsOnce) {
    struct Case {
        int dead, stars;
    };
    // With five deaths allowed, 0 % lost gives three stars, 20 % two and 60 % one. The cases share
    // one test body, so the statics are reset before each new battle.
    for (Case k : {Case{0, 3}, Case{1, 2}, Case{3, 1}}) {
        SCOPED_TRACE(std::to_string(k.dead) + " lost");
        Master::ResetStatics();
        UIController::ResetStatics();
        Start(1);
        gameplay().unitsDead = k.dead;
        // The totals are compared as differences from here, because stars, gems and completions
        // earned in an earlier case may still be in the store.
        const int star0 = stats().Star();
        const int gem0 = stats().Gem();
        const int completed0 = stats().TimesLevelComplete();
        LevelCompleteDialog* d = DecideAndOpenResults(true);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVictory);
        EXPECT_EQ(d->star, k.stars);
        // Credited when the dialog opened, shown after the stars.
        EXPECT_EQ(stats().Star() - star0, d->starRewardValue);
        // Compared with the dialog's own value and not with a fixed number: level 1 counts as a
        // replay once it has been won, and a replay pays half.
        EXPECT_EQ(stats().Gem() - gem0, d->gemRewardValue);
        EXPECT_GT(d->starRewardValue, 0);
        EXPECT_EQ(Label(d->starRewardLabel), "--");
        EXPECT_EQ(StarsShown(*d), 0);
        // The checks sample the sequence at growing times: one star after 0.15 s, all the earned
        // ones a second later, and the reward numbers in place of the dashes after another 1.5 s.
        Run(0.15);
        EXPECT_EQ(StarsShown(*d), 1);
        Run(1.0);
        EXPECT_EQ(StarsShown(*d), k.stars);
        Run(1.5);
        EXPECT_EQ(Label(d->starRewardLabel), std::to_string(d->starRewardValue));
        EXPECT_EQ(Label(d->gemRewardLabel), std::to_string(d->gemRewardValue));

        RunUntilButtons(*d);
        ASSERT_TRUE(d->isCanClick);
        // Checked a second time after the whole sequence, since the step that shows the numbers
        // must not add them to the totals again.
        EXPECT_EQ(stats().Star() - star0, d->starRewardValue) << "credited once";
        EXPECT_EQ(stats().TimesLevelComplete(), completed0 + 1);
        EXPECT_EQ(levels().lastLevel, 1);
        // The latest rating replaces the stored one, even a better one, so the value follows the
        // cases down from 3 to 2 to 1.
        EXPECT_EQ(prefs().GetInt(PrefKeys::StarAtLevel(1), 0), k.stars);
        ASSERT_TRUE(gameplay().lastResult.has_value());
        EXPECT_TRUE(gameplay().lastResult->isVictory);
        EXPECT_EQ(gameplay().lastResult->star, k.stars);
    }
}

TEST_F(ResultsTest, ADefeatGivesNothingAndOffersOnlyMenuAndReplay) {
    Start(2);
    // Experience is earned before the defeat so that the zero at the end of the test means it was
    // withheld, not that there was none to give.
    gameplay().expOfUnits["01"] = 50.0f;
    const int star0 = stats().Star();
    LevelCompleteDialog* d = DecideAndOpenResults(false);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isVictory);
    EXPECT_EQ(d->star, 0);
    ASSERT_TRUE(gameplay().lastResult.has_value()) << "a defeat is recorded when the dialog opens";
    EXPECT_FALSE(gameplay().lastResult->isVictory);
    EXPECT_EQ(Label(d->starRewardLabel), "0");
    EXPECT_EQ(Label(d->gemRewardLabel), "0");
    // Both the dialog's reference and the object itself have to be gone; a button that was merely
    // hidden would still be found by name.
    EXPECT_FALSE(d->nextButton);
    EXPECT_EQ(Master::GetChildByName(d->gameObject(), "NextButton"), nullptr);
    EXPECT_FALSE(d->shareButtons->activeSelf());
    // The wait is bounded, so the flag is checked again afterwards. A defeat has no stars to
    // reveal, and none may have appeared by then.
    RunUntil([&] { return d->isCanClick; }, 120);
    EXPECT_TRUE(d->isCanClick) << "the buttons come straight after the slide";
    EXPECT_EQ(StarsShown(*d), 0);
    EXPECT_EQ(stats().Star(), star0);
    EXPECT_EQ(stats().TimesLevelComplete(), 0);
    EXPECT_EQ(units().GetUnitDataWithUpgradeByID("01")->Exp, 0.0f) << "no experience on a defeat";
}

TEST_F(ResultsTest, ExperienceRowsLevelUpAndTheSequenceWaitsForThem) {
    Start(1);
    // 400 at level 1: 100 to level 2, 250 to level 3, 50 of 625 left.
    gameplay().expOfUnits["01"] = 400.0f;
    LevelCompleteDialog* d = DecideAndOpenResults(true);
    ASSERT_NE(d, nullptr);
    // There is one row for every unit of the catalogue, locked units included.
    ASSERT_EQ(d->listUnitLevelExp.size(), units().listUnitData.size());
    UnitLevelExp* row = Row(*d, "01");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->gameObject()->name(), "UnitLevelExp_01");
    EXPECT_EQ(row->unitData.Level, 1) << "the row shows the unit before this battle";

    RunUntil([&] { return row->isStartIncreaseExp; }, 5 * 60);
    ASSERT_TRUE(row->isStartIncreaseExp);
    // levelIncrease is the number of level-ups the row has to play, fixed when the filling starts,
    // while levelIncreased counts those already played. The row is finished when both are 2.
    EXPECT_EQ(row->levelIncrease, 2);
    EXPECT_FALSE(d->isCanClick);
    RunUntil([&] { return !row->isStartIncreaseExp; }, 10 * 60);
    EXPECT_EQ(row->levelIncreased, 2);
    // The bar shows the share of the current level's need: 400 - 100 - 250 leaves 50, and 50 of
    // 625 is 0.08.
    EXPECT_FLOAT_EQ(row->SliderValue(), 50.0f / 625.0f);
    EXPECT_EQ(row->levelLabel->text(), "3");
    // The saved unit must agree with what the row ended on, as the animation and the stored
    // progress are separate things.
    const auto saved = units().GetUnitDataWithUpgradeByID("01");
    EXPECT_EQ(saved->Level, 3);
    EXPECT_FLOAT_EQ(saved->Exp, 50.0f);
    RunUntilButtons(*d);
    EXPECT_TRUE(d->isCanClick);
}

TEST_F(ResultsTest, WithoutExperienceTheSequenceGoesOnAtOnce) {
    Start(1);
    LevelCompleteDialog* d = DecideAndOpenResults(true);
    ASSERT_NE(d, nullptr);
    // This flag marks the phase in which the dialog waits for the rows. With no experience earned
    // no row is filling, so the phase has to end one frame after it began.
    RunUntil([&] { return d->isStartCheckExpIncreasementFinish; }, 5 * 60);
    ASSERT_TRUE(d->isStartCheckExpIncreasementFinish);
    Step();
    EXPECT_FALSE(d->isStartCheckExpIncreasementFinish) << "the continuation ran on the next frame";
}

TEST_F(ResultsTest, ALockedUnitsRowNeverHoldsTheSequenceUp) {
    Start(1);
    // The last unit of the catalogue is taken as a locked one; the assertion below guards that
    // assumption should the catalogue change.
    const std::string locked = units().listUnitData.back().UnitID;
    ASSERT_FALSE(units().CheckUnitUnlocked(locked));
    // Experience for a locked unit is the awkward case: a sequence that waited for this row to
    // fill would never reach the buttons.
    gameplay().expOfUnits[locked] = 30.0f;
    LevelCompleteDialog* d = DecideAndOpenResults(true);
    ASSERT_NE(d, nullptr);
    RunUntilButtons(*d);
    EXPECT_TRUE(d->isCanClick);
    EXPECT_EQ(Row(*d, locked)->SliderValue(), 0.0f) << "a locked row shows no experience";
}

TEST_F(ResultsTest, NextAndReplayLeaveBehindTheDoorsForANewBattle) {
    for (bool next : {true, false}) {
        SCOPED_TRACE(next ? "next" : "replay");
        Master::ResetStatics();
        UIController::ResetStatics();
        Start(2);
        LevelCompleteDialog* d = DecideAndOpenResults(true);
        ASSERT_NE(d, nullptr);
        RunUntilButtons(*d);
        ASSERT_TRUE(d->isCanClick);
        // Read after the first battle has taken its own energy, so the difference at the end
        // belongs to the new battle alone. It must be above zero, or the buttons would open the
        // refill.
        const int energy = stats().Energy();
        ASSERT_GT(energy, 0);
        // The battle that was decided holds its result; the next one starts without.
        const auto fresh = [] { return Master::Gameplay && !Master::Gameplay->lastResult; };
        if (next)
            d->NextButton_OnClick();
        else
            d->ReplayButton_OnClick();
        Run(0.3);
        EXPECT_FALSE(fresh()) << "the scene changes once the doors have closed";
        // The dialog belongs to the battle being left, so d is not touched any more once the new
        // scene is in.
        RunUntil(fresh, 3 * 60);
        Run(0.5);
        // Next moves from level 2 to 3, and a replay stays on 2.
        EXPECT_EQ(levels().currentLevel, next ? 3 : 2);
        EXPECT_EQ(world().sceneName(), "Play");
        ASSERT_NE(Master::Gameplay.Get(), nullptr);
        EXPECT_FALSE(gameplay().lastResult.has_value()) << "a fresh battle";
        EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f);
        EXPECT_EQ(stats().Energy(), energy - 1) << "the new battle took its energy";
    }
}

TEST_F(ResultsTest, MenuLeavesForTheMenu) {
    Start(2);
    LevelCompleteDialog* d = DecideAndOpenResults(false);
    ASSERT_NE(d, nullptr);
    // Pressed while the dialog is still coming in, when isCanClick is false, so the press must
    // have no effect.
    d->MenuButton_OnClick();
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"LevelCompleteDialog"}) << "ignored before the buttons are in";
    RunUntil([&] { return d->isCanClick; });
    d->MenuButton_OnClick();
    d->MenuButton_OnClick();  // a second press while leaving does nothing
    RunUntil([&] { return world().sceneName() == "Menu"; }, 3 * 60);
    EXPECT_EQ(world().sceneName(), "Menu");
}

TEST_F(ResultsTest, WithoutEnergyNextAndReplayOpenTheRefillInstead) {
    for (bool next : {true, false}) {
        SCOPED_TRACE(next ? "next" : "replay");
        Master::ResetStatics();
        UIController::ResetStatics();
        Start(2);
        // Emptied after Start, because starting a battle takes energy itself.
        stats().Energy(0);
        LevelCompleteDialog* d = DecideAndOpenResults(true);
        ASSERT_NE(d, nullptr);
        RunUntilButtons(*d);
        ASSERT_TRUE(d->isCanClick);
        if (next)
            d->NextButton_OnClick();
        else
            d->ReplayButton_OnClick();
        // Long enough for a scene change to show itself if one had been started by mistake; the
        // level and the dialog are then checked to be the same.
        Run(1.5);
        EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"LevelCompleteDialog", "FillEnergyDialog"}));
        EXPECT_EQ(levels().currentLevel, 2);
        EXPECT_EQ(Results(), d) << "the results stay";
        EXPECT_TRUE(d->isCanClick);
    }
}

TEST_F(ResultsTest, TheLastLevelHasNoNextAndAnnouncesHardMode) {
    // The notice comes after every outcome; its words say whether hard mode is open.
    struct Case {
        bool victory;
        bool wonBefore;
        const char* title;
    };
    // In this order: the store keeps the furthest level from one case to the next.
    for (const Case& c : {Case{false, false, LevelCompleteDialog::kHardModeLockedTitle},
                          Case{true, false, "Hard mode unlocked!"}, Case{false, true, "Hard mode unlocked!"}}) {
        SCOPED_TRACE(std::string(c.victory ? "victory" : "defeat") + (c.wonBefore ? ", won before" : ""));
        Master::ResetStatics();
        UIController::ResetStatics();
        Start(kLevels);
        // The template carries the unlocked wording, so in the first case the locked title can
        // appear only if the code has replaced the text. The title is looked up by its path, which
        // ties the object names here to the code that sets it.
        AddResource("Prefabs/UI/Dialogs/UnlockedHardLevelDialog.xml",
                    "<Template format=\"1\"><Object layer=\"Dialog\"><DialogController/><Panel depth=\"100\"/>"
                    "<Object name=\"Ribbon\"><Object name=\"Title\"><Label text=\"Hard mode unlocked!\"/></Object></Object>"
                    "<Object name=\"Text\"><Label text=\"Every level again.\"/></Object></Object></Template>");
        if (c.wonBefore) levels().SetLastLevel(kLevels);
        LevelCompleteDialog* d = DecideAndOpenResults(c.victory);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Master::GetChildByName(d->gameObject(), "NextButton"), nullptr);
        RunUntilButtons(*d);
        Step();
        EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"LevelCompleteDialog", "UnlockedHardLevelDialog"}));
        // The flag is set after the locked notice too, and the later cases still expect their
        // notice, so it must not be used to hold the notice back.
        EXPECT_EQ(prefs().GetInt(PrefKeys::isShowedUnlockedHardLevel, 0), 1);
        kv::GameObject* notice = UIController::DialogsShowing().back().Get();
        ASSERT_NE(notice, nullptr);
        kv::GameObject* title = notice->FindChild("Ribbon/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<kv::Label>()->text(), c.title);
    }
}

TEST_F(ResultsTest, HardModeTintsTheStarsAndShowsItsIcon) {
    // The levels are written here because Start has no parameter for the difficulty. Level 1 also
    // needs no lesson marked as done.
    std::vector<LevelRow> rows;
    for (int i = 1; i <= kLevels; ++i) rows.push_back({i, 3, 5, kAllowedDead, 100, {{SequenceRow{1000, {{"01", 1}}}}}});
    WriteScreens(rows);
    StartBattle(1, GameDifficult::Hard);
    Run(2.0);
    LevelCompleteDialog* d = DecideAndOpenResults(true);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->hardModeIcon->activeSelf());
    const auto* picture = d->stars[0]->GetComponent<kv::SpriteWidget>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->color().g, LevelCompleteDialog::kHardStarTint.g);
    // The victory counts for hard progress, which is kept apart from the normal lastLevel.
    EXPECT_EQ(levels().lastLevelHard(), 1);
}

}  // namespace
