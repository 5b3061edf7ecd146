// A new player through the real executable (KORVANE_BINARY): every lesson they can meet, met
// where it is due, done as its hint asks, and stored as done; and the places where a player
// leaves a lesson half done without being left stuck in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

std::string ScriptPath(const std::string& name) {
    return std::string(KORVANE_TEST_DATA) + "/scripts/first_time_" + name + ".txt";
}

class FirstTimePlayer : public KorvaneProcessTest {
  protected:
    // Plays tests/data/scripts/first_time_<name>.txt (plus `tail`, when given) on the test's store.
    ProcessResult Play(const std::string& name, const std::string& flags = "", const std::string& tail = "") {
        std::string script = ScriptPath(name);
        if (!tail.empty()) script = Script(name + ".txt", ReadText(script) + tail);
        WorkingFolder here(dir());
        return Korvane("--seed 1 " + flags + " --input-script " + script);
    }
    void Store(const std::string& lines) { WriteText(dir() / "data" / "prefs.txt", "# Korvane preferences\n" + lines); }
    bool Done(int lesson) const {
        return Prefs().find("i isTutorialDone_" + std::to_string(lesson) + " 1\n") != std::string::npos;
    }
    // The lessons stored as done, in index order.
    std::vector<int> DoneLessons() const {
        std::vector<int> done;
        for (int lesson = 0; lesson <= 12; ++lesson)
            if (Done(lesson)) done.push_back(lesson);
        return done;
    }
};

// One store from the title screen on: each leg is what a new player does next, and names the
// lessons stored as done once it is over. Lessons 1 and 2 have no occasion at all.
TEST_F(FirstTimePlayer, MeetsEveryLessonOnTheRoadFromTheFirstBattleToTheRewards) {
    struct Leg {
        const char* script;
        std::vector<int> doneAfter;
    };
    const Leg legs[] = {
        {"level1", {0, 3, 6}},
        {"level2", {0, 3, 4, 6, 7, 9, 10}},
        // The free-gift lesson outlives its dialog, quietly, until the next results.
        {"rewards", {0, 3, 4, 6, 7, 9, 10, 11, 12}},
        {"level4", {0, 3, 4, 5, 6, 7, 9, 10, 11, 12}},
    };
    for (const Leg& leg : legs) {
        const ProcessResult r = Play(leg.script);
        ASSERT_EQ(r.exitCode, 0) << leg.script << "\n" << r.output;
        // A step the content lacks, or a pointer with nothing to point at, is a warning.
        EXPECT_EQ(r.output.find("warning"), std::string::npos) << leg.script << "\n" << r.output;
        EXPECT_EQ(DoneLessons(), leg.doneAfter) << leg.script << "\n" << Prefs();
    }
    for (const char* shot : {"first_time_05_drop.png", "first_time_16_stat_upgrade.png", "first_time_26_gift_taken.png"})
        EXPECT_TRUE(fs::exists(dir() / shot)) << shot;
}

TEST_F(FirstTimePlayer, TheFirstScientistIsPointedOutAndTheLessonEndsByItself) {
    Store("i LastLevel 5\ni isTutorialDone_0 1\ni isTutorialDone_9 1\ni isTutorialDone_10 1\n");
    const ProcessResult r = Play("scientist", "--level 6");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Done(8)) << Prefs();
}

// Left mid-battle, the skill lesson neither follows the player home (where it would hold back
// the headquarters' lessons and cover its Battle button) nor counts as learnt.
TEST_F(FirstTimePlayer, LeavingTheSkillLessonThroughThePauseMenuFreesTheHeadquartersLessons) {
    Store("i LastLevel 1\ni Star 200\ni isTutorialDone_0 1\n");
    const ProcessResult r = Play("leave_skill_lesson", "--level 2");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(Done(9)) << Prefs();
}

TEST_F(FirstTimePlayer, ClosingTheFirstLevelsDialogPointsAtTheLevelAgain) {
    const ProcessResult r = Play("level_dialog_closed");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
}

TEST_F(FirstTimePlayer, AHeadquartersLessonWalkedAwayFromLetsTheBattleTeachItsOwn) {
    Store("i LastLevel 1\ni Star 200\ni isTutorialDone_0 1\n");
    const ProcessResult r = Play("menu_lesson_left_for_battle");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Done(9)) << Prefs();
    EXPECT_FALSE(Done(4)) << Prefs();
}

// A headquarters lesson left on its panel undone: home again, it points at its button once more,
// and the panel's step shows again on the next visit.
TEST_F(FirstTimePlayer, AHeadquartersLessonLeftUndoneStartsOverAtItsButton) {
    struct Case {
        const char* store;
        const char* lesson;  // "Tutorial_N"
        const char* button;
        const char* panelStep;
    };
    const Case cases[] = {
        {"i LastLevel 1\ni Star 200\n", "Tutorial_4", "UnitButton", "Step_2"},
        {"i LastLevel 2\ni CurrentProgressValueQuest_01 45\n", "Tutorial_11", "Quest", "Step_1"},
        {"i LastLevel 3\ni Gem 14\n", "Tutorial_12", "Skill", "Step_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        Store(std::string(c.store) + "i isTutorialDone_0 1\n");
        const std::string lesson = c.lesson;
        const std::string visit = "tap " + std::string(c.button) + "\nwait-scene Menu\nwait 0.5\nexpect-visible " +
                                  lesson + "/" + c.panelStep + "\n";
        const std::string script = "wait-scene FirstMenu\ntap Button_Play\nwait-scene Menu\n"
                                   "expect-visible " + lesson + "/Step_0\n" + visit +
                                   "tap BackButton\nwait-scene Menu\nexpect-visible " + lesson + "/Step_0\n" + visit;
        const ProcessResult r = Korvane("--seed 1 --input-script " + Script("undone.txt", script));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
    }
}

// The free-gift lesson's dialog step must not linger on the headquarters once the dialog shuts:
// an untaken gift is pointed at again, a taken one leaves nothing behind.
TEST_F(FirstTimePlayer, TheGiftLessonNeverPointsAtAClosedDialog) {
    struct Case {
        const char* name;
        const char* actions;
        const char* expectation;  // the script's last line
        int exitCode;
    };
    const Case cases[] = {
        {"closed untaken", "tap CloseButton\nwait 1.5\n", "expect-visible Tutorial_5/Step_0\n", 0},
        {"taken", "tap Button_GetRandomReward\nwait-visible GotItButton\nwait 1\ntap GotItButton\nwait 1\n"
                  "tap CloseButton\nwait 1.5\n",
         "expect-visible Tutorial_5/Step_1\n", 3},
        // Taken, then the dialog opened again: no hint to take it.
        {"taken, opened again", "tap Button_GetRandomReward\nwait-visible GotItButton\nwait 1\ntap GotItButton\n"
                                "wait 1\ntap CloseButton\nwait 1.5\ntap FreeReward\nwait-visible CloseButton\nwait 1.5\n",
         "expect-visible Tutorial_5/Step_1\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store("i LastLevel 3\ni isTutorialDone_0 1\ni isTutorialDone_4 1\ni isTutorialDone_11 1\n"
              "i isTutorialDone_12 1\n");
        const ProcessResult r = Play("gift_dialog", "", std::string(c.actions) + "expect-label TitleUpperBar Headquarters\n" +
                                                            c.expectation);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        // The lesson moves only within the steps its content has.
        EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
        if (c.exitCode != 0) {
            EXPECT_NE(r.output.find("no active object \"Tutorial_5/Step_1\""), std::string::npos) << r.output;
        }
        // Only the next results end it.
        EXPECT_FALSE(Done(5)) << Prefs();
    }
}

}  // namespace
