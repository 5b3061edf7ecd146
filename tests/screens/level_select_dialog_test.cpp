// The level select dialog: what it shows for a level, the energy and hard-mode checks of its
// start buttons, and the start itself, which loads "Play" with the chosen level and mode.
#include "screens/dialogs/level_select_dialog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/gameplay_controller.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "menu_fixture.hpp"
#include "screens/panels/level_button.hpp"
#include "screens/transition.hpp"
#include "screens/tutorial_controller.hpp"

namespace {

using menu_test::Progress;

// Each test opens the map, taps a level through Select and works on the dialog that comes up. The
// dialog ignores its buttons until it has settled, so most tests wait before pressing one. The
// reference Select returns belongs to the current menu world; tests that call TearDown and SetUp
// between cases have to select again.
class LevelSelectDialogTest : public menu_test::MenuFixture {
  protected:
    // The map of a catalogue of `levelCount` levels with `progress`, then a tap on `level`.
    LevelSelectDialog& Select(int level, const Progress& progress, int levelCount = 8,
                              const std::map<int, std::vector<std::string>>& enemiesAt = {}) {
        // The catalogue is written before the menu opens, so that the map has its buttons for
        // these levels.
        WriteLevels(levelCount, enemiesAt);
        OpenMenu(progress, 0);
        kv::GameObject* button = Find("LevelSelect_" + std::to_string(level));
        // Non-fatal, because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_NE(button, nullptr);
        button->GetComponent<LevelButton>()->onClick();
        EXPECT_EQ(TopDialog(), "LevelSelected");
        // The dialog opened last is at the back of the list, which makes it the one the tap has
        // just brought up.
        kv::GameObject* dialog = UIController::DialogsShowing().back().Get();
        return *dialog->GetComponent<LevelSelectDialog>();
    }
    // Past the slide-in (0.5 s) and the half second before the buttons answer.
    void UntilClickable() { StepSeconds(1.1); }
    kv::GameObject* Child(LevelSelectDialog& d, const std::string& name) {
        return Master::GetChildByName(d.gameObject(), name);
    }
};

TEST_F(LevelSelectDialogTest, ShowsTheLevelItsStarsUnitsAndEnemies) {
    // Normal progress up to level 3 with two stars there, and no hard progress. The enemy list
    // names "02" twice and out of order, so three sorted icons show that duplicates are dropped.
    LevelSelectDialog& d = Select(3, Progress(3, 0, {{3, 2}}), 8, {{3, {"02", "01", "02", "03"}}});
    EXPECT_EQ(d.levelIndex, 3);
    EXPECT_EQ(d.levelTitleLabel->text(), "Level 3");
    EXPECT_EQ(d.bgLevel->texture(), "Textures/UI/Dialog/LevelSelect/1");
    // All the star objects exist whatever the rating; the rating decides which of them are active.
    EXPECT_TRUE(Child(d, "Star_1")->activeSelf());
    EXPECT_TRUE(Child(d, "Star_2")->activeSelf());
    EXPECT_FALSE(Child(d, "Star_3")->activeSelf());
    // Distinct enemy types, each with its icon.
    kv::GameObject* enemies = Child(d, "ListEnemies");
    ASSERT_EQ(enemies->children().size(), 3u);
    std::vector<std::string> icons;
    for (kv::GameObject* icon : enemies->children()) icons.push_back(icon->GetComponent<kv::TextureWidget>()->texture());
    EXPECT_EQ(icons, (std::vector<std::string>{"Textures/Characters/Enemies/Enemy_01/Icon",
                                               "Textures/Characters/Enemies/Enemy_02/Icon",
                                               "Textures/Characters/Enemies/Enemy_03/Icon"}));
    // The units unlocked by level 3 of the shipped unit catalogue.
    kv::GameObject* units = Child(d, "ListUnits");
    ASSERT_FALSE(units->children().empty());
    EXPECT_EQ(units->children().front()->GetComponent<kv::TextureWidget>()->texture(),
              "Textures/Characters/Units/Unit_01/Icon");
    EXPECT_EQ(units->children().front()->GetComponent<kv::TextureWidget>()->depth(), LevelSelectDialog::kIconDepth);
    // Hard mode is not open yet.
    EXPECT_TRUE(Child(d, "HardLockIcon")->activeSelf());
}

TEST_F(LevelSelectDialogTest, NineEnemyTypesShrinkTheIconsOntoLinesOfFive) {
    // Eight types are the most that keep the normal layout, so eight and nine lie on the two sides
    // of the limit.
    const std::vector<std::string> eight = {"01", "02", "03", "04", "05", "06", "07", "08"};
    std::vector<std::string> nine = eight;
    nine.push_back("09");
    struct Case {
        std::vector<std::string> ids;
        bool shrunk;
    };
    for (const Case& k : {Case{eight, false}, Case{nine, true}}) {
        SCOPED_TRACE(k.ids.size());
        // Ends the current world and builds a fresh one for the next case. The calls have to come
        // as a pair in this order, since the framework has already run SetUp and will run TearDown
        // once more at the end.
        TearDown();
        SetUp();
        LevelSelectDialog& d = Select(1, Progress(), 8, {{1, k.ids}});
        kv::GameObject* list = Child(d, "ListEnemies");
        ASSERT_EQ(list->children().size(), k.ids.size());
        const kv::Grid* grid = list->GetComponent<kv::Grid>();
        const kv::Vec2 size = list->children().front()->GetComponent<kv::TextureWidget>()->size();
        if (k.shrunk) {
            EXPECT_EQ(size, (kv::Vec2{76, 88}));
            EXPECT_EQ(grid->cellWidth(), 70.0f);
            EXPECT_EQ(grid->maxPerLine(), 5);
        } else {
            // The ordinary size and spacing come from the dialog's own layout, so they are checked
            // only for not being the shrunk ones. A maxPerLine of 0 goes with that layout.
            EXPECT_NE(size, (kv::Vec2{76, 88}));
            EXPECT_NE(grid->cellWidth(), 70.0f);
            EXPECT_EQ(grid->maxPerLine(), 0);
        }
    }
}

TEST_F(LevelSelectDialogTest, ThePictureFollowsTheStageOfTheLevel) {
    // The pairs sit on the edges of the stages. Plain steps of seven levels do not fit: (49 - 1) /
    // 7 + 1 is 7, but level 49 already shows picture 8, which then lasts up to level 56.
    const std::pair<int, int> cases[] = {{7, 1}, {8, 2}, {48, 7}, {49, 8}, {56, 8}};
    for (auto [level, picture] : cases) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        LevelSelectDialog& d = Select(level, Progress(56), 56);
        EXPECT_EQ(d.bgLevel->texture(), "Textures/UI/Dialog/LevelSelect/" + std::to_string(picture));
    }
}

TEST_F(LevelSelectDialogTest, StartingANormalLevelLoadsPlayWithTheLevelChosen) {
    // Hard mode is set beforehand so that the later check for Normal proves that the button has
    // changed it.
    GameplayController::gameDifficult = GameDifficult::Hard;
    LevelSelectDialog& d = Select(2, Progress(3));
    // Taps before the dialog has settled are ignored.
    d.GoToNormal();
    // Gives a wrongly started transition the time to finish, and at the same time lets the dialog
    // settle, so the second tap is accepted.
    StepTransition();
    EXPECT_EQ(world().sceneName(), "Menu");
    EXPECT_EQ(TopDialog(), "LevelSelected");

    const int energy = stats().Energy();
    d.GoToNormal();
    // The mode is set at the tap itself, but the level only with the scene change: once the dialog
    // has closed currentLevel is still 1, and it becomes 2 when "Play" loads.
    EXPECT_EQ(GameplayController::gameDifficult, GameDifficult::Normal);
    StepSeconds(0.5);  // the dialog closes
    EXPECT_TRUE(UIController::DialogsShowing().empty());
    EXPECT_EQ(levels().currentLevel, 1);
    StepTransition();
    EXPECT_EQ(world().sceneName(), "Play");
    EXPECT_EQ(levels().currentLevel, 2);
    // The battle takes the energy, not the map.
    EXPECT_EQ(stats().Energy(), energy);
}

TEST_F(LevelSelectDialogTest, WithoutEnergyTheModeButtonsOnlyClick) {
    // All eight normal levels are done, so hard mode is open for level 1 and the missing energy is
    // the one thing that holds both buttons back.
    LevelSelectDialog& d = Select(1, Progress(8));
    UntilClickable();
    stats().Energy(0);
    d.GoToNormal();
    d.GoToHard();
    EXPECT_TRUE(Played("snd_click"));
    StepTransition();
    EXPECT_EQ(world().sceneName(), "Menu");
    EXPECT_EQ(TopDialog(), "LevelSelected");
}

TEST_F(LevelSelectDialogTest, HardModeWaitsForEveryNormalLevelThenGoesInOrder) {
    struct Case {
        int level, lastLevel, lastLevelHard;
        std::string opens;  // the alert opened, or "Play"
    };
    // The catalogue has eight levels, so a furthest level of 7 leaves hard mode locked and 8 opens
    // it. After that hard level 5 needs hard level 4 done: progress of 0 brings the second alert,
    // and 4 starts the battle.
    const Case cases[] = {
        {1, 7, 5, "HardModeAlertDialog"},  // one normal level left: locked whatever the hard progress
        {1, 8, 0, "Play"},
        {5, 8, 0, "HardModeAlertDialog_2"},
        {5, 8, 4, "Play"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level) + ", last " + std::to_string(k.lastLevel) + "/" +
                     std::to_string(k.lastLevelHard));
        TearDown();
        SetUp();
        LevelSelectDialog& d = Select(k.level, Progress(k.lastLevel, k.lastLevelHard));
        // The lock is shown for both kinds of refusal, not only while hard mode as a whole is
        // closed.
        EXPECT_EQ(Child(d, "HardLockIcon")->activeSelf(), k.opens != "Play");
        UntilClickable();
        d.GoToHard();
        if (k.opens == "Play") {
            EXPECT_EQ(GameplayController::gameDifficult, GameDifficult::Hard);
            StepSeconds(0.5);
            StepTransition();
            EXPECT_EQ(world().sceneName(), "Play");
            EXPECT_EQ(levels().currentLevel, k.level);
            // The menu has been left at this point, so the alert checks below do not apply.
            continue;
        }
        // A refused tap must not leave Hard behind, or the next start that keeps the mode would
        // use it.
        EXPECT_EQ(GameplayController::gameDifficult, GameDifficult::Normal);
        EXPECT_EQ(TopDialog(), k.opens);
        ASSERT_EQ(UIController::DialogsShowing().size(), 2u);  // the level select stays behind
        if (k.opens == "HardModeAlertDialog_2") {
            kv::GameObject* value = Master::GetChildByName(UIController::DialogsShowing().back().Get(), "LevelValue");
            ASSERT_NE(value, nullptr);
            // The alert names the hard level to finish first, the one before the chosen level: 5
            // gives 4.
            EXPECT_EQ(value->GetComponent<kv::Label>()->text(), "4");
        }
    }
}

// The hard-mode alerts open over the level dialog while the first-battle lesson points at its
// Normal button; the lesson's pointer and hint would lie across the alert's text. They step
// aside while the alert is open and come back once it has closed.
TEST_F(LevelSelectDialogTest, ALessonStepsAsideWhileAHardModeAlertIsOpen) {
    struct Case {
        int level, lastLevel;
        const char* alert;
    };
    for (const Case& k : {Case{1, 7, "HardModeAlertDialog"}, Case{5, 8, "HardModeAlertDialog_2"}}) {
        SCOPED_TRACE(k.alert);
        TearDown();
        SetUp();
        LevelSelectDialog& d = Select(k.level, Progress(k.lastLevel, 0));
        // A menu without a lesson controller gets one here, and the step after it gives the
        // controller a frame to register itself as Master::Tutorial.
        if (!Master::Tutorial.Get()) {
            world().CreateObject("Lessons")->AddComponent<TutorialController>();
            Step();
        }
        TutorialController* lessons = Master::Tutorial.Get();
        ASSERT_NE(lessons, nullptr);
        // The lesson is started by hand, so the test does not depend on the progress that would
        // normally bring it up.
        lessons->StartTutorial(TutorialController::TutorialsIndex::BuildUnitInGameplay);
        // The same object is checked before and after the alert, so the lesson has to be hidden
        // and shown again, not destroyed and rebuilt.
        kv::GameObject* lesson = lessons->currentTutorialGO.Get();
        ASSERT_NE(lesson, nullptr);
        UntilClickable();
        d.GoToHard();
        ASSERT_EQ(TopDialog(), k.alert);
        StepSeconds(0.5);
        EXPECT_FALSE(lesson->activeInHierarchy());
        // Closes the alert, which is the dialog on top; the level select below it stays open and
        // the lesson returns over it.
        UIController::DialogsShowing().back()->GetComponent<DialogController>()->CloseButton_OnClick();
        StepSeconds(0.6);
        EXPECT_EQ(TopDialog(), "LevelSelected");
        EXPECT_TRUE(lesson->activeInHierarchy());
    }
}

TEST_F(LevelSelectDialogTest, ASecondTapWhileLeavingStartsNothingMore) {
    LevelSelectDialog& d = Select(1, Progress());
    UntilClickable();
    d.GoToNormal();
    // The first tap has already begun to close the dialog, so neither a second tap nor the Go
    // button may start another transition.
    d.GoToNormal();
    d.GoButton_OnClick();
    StepSeconds(0.5);
    // One close and one transition.
    EXPECT_EQ(world().FindObjectsOfType<::Transition>(true).size(), 1u);
    StepTransition();
    EXPECT_EQ(world().sceneName(), "Play");
}

TEST_F(LevelSelectDialogTest, GoKeepsTheModeAndSkipsTheEnergyCheck) {
    // Set before the map opens, since this button passes on whatever mode is already chosen.
    GameplayController::gameDifficult = GameDifficult::Hard;
    // Three of eight normal levels are done, so hard mode would be refused by GoToHard; the Go
    // button starts the level without that check as well.
    LevelSelectDialog& d = Select(2, Progress(3));
    UntilClickable();
    stats().Energy(0);
    d.GoButton_OnClick();
    StepSeconds(0.3);
    StepTransition();
    EXPECT_EQ(world().sceneName(), "Play");
    EXPECT_EQ(levels().currentLevel, 2);
    EXPECT_EQ(GameplayController::gameDifficult, GameDifficult::Hard);
}

TEST_F(LevelSelectDialogTest, TheCloseButtonLeavesTheMapAsItWas) {
    // Closing has to go through the dialog's own button once it answers, and after the half second
    // for the slide out no dialog may be left and no scene change begun.
    LevelSelectDialog& d = Select(1, Progress());
    UntilClickable();
    d.CloseButton_OnClick();
    StepSeconds(0.5);
    EXPECT_TRUE(UIController::DialogsShowing().empty());
    EXPECT_EQ(world().sceneName(), "Menu");
}

}  // namespace
