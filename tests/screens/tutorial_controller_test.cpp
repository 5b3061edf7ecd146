/*
 * Tests the lesson controller against a small overlay built in code, without the game's own
 * content. A lesson is started, moved through its steps and then finished, which stores it as
 * done, or stopped, which does not; the tests read the controller's public fields, the overlay
 * objects and the stored preferences after each move. One lesson runs at a time, and the checked
 * calls refuse what does not fit the running lesson, while StartTutorial ignores the done mark.
 * Boot must come first in each test, since it registers the overlay and scenes before the game
 * starts.
 */
#include "screens/tutorial_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "support/game_fixture.hpp"

namespace kv::testing {
namespace {

using Index = TutorialController::TutorialsIndex;

// A small overlay of the test's own: lesson 0 has six steps (step 4 glides), lesson 9 three
// (step 1 glides), the rest two; every step has a pointer.
std::string Overlay() {
    // Lesson and step names carry their index, which lets the tests predict what is shown: step 3
    // of lesson 0 is "S3" under "Tutorial_0".
    std::string text = R"(<Template format="1"><Object layer="Overlay"><Object name="Tutorials">)";
    for (int i = 0; i <= 12; ++i) {
        const int stepCount = i == 0 ? 6 : i == 9 ? 3 : 2;
        text += "<Object name=\"Tutorial_" + std::to_string(i) + "\">";
        for (int s = 0; s < stepCount; ++s) {
            text +=
                "<Object name=\"S" + std::to_string(s) + "\"><Object name=\"Arrows\" position=\"10,20\"/>";
            // Only these two steps get a glide target. It lies at 110,20 against the pointer's
            // 10,20, so a glide moves along x alone, by 100 units.
            if ((i == 0 && s == 4) || (i == 9 && s == 1))
                text += R"(<Object name="ToUnitBuildPos" position="110,20"/>)";
            text += "</Object>";
        }
        text += "</Object>";
    }
    return text + "</Object></Object></Template>";
}

class TutorialControllerTest : public GameFixture {
  protected:
    // Hides the fixture's Boot and calls it after adding the content. Pass false when a test has
    // registered its own template under the same path, which would otherwise be replaced. The
    // returned reference points at the controller held by Master, so it must not be used after
    // TearDown.
    TutorialController& Boot(bool withOverlay = true) {
        if (withOverlay) AddResource("Prefabs/Tutorials/Tutorial Root.xml", Overlay());
        AddScene("A", "");
        AddScene("B", "");
        GameFixture::Boot();
        EXPECT_TRUE(LoadScene("A"));
        Step();
        TutorialController* t = Master::Tutorial.Get();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    PreferenceStore& prefs() { return *world().Service<PreferenceStore>(); }
    // Gives null when no overlay exists, which the tests read as the sign that no lesson is on
    // screen.
    GameObject* Root() { return Master::GetChildByName(nullptr, TutorialController::kRootName); }
    // Turns seconds into frames at 60 a second. The added 0.5 rounds to the nearest frame, so 0.4
    // s is 24 frames even if the product lands just under 24.
    void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    // Names of the active lessons and of the active steps of the running lesson.
    std::vector<std::string> Shown(TutorialController& t) {
        // Lessons come before steps and both keep their index order, so a test can compare the
        // whole list and catch a second lesson or step left visible.
        std::vector<std::string> names;
        for (const auto& l : t.listTutorialsGO)
            if (l && l->activeSelf()) names.push_back(l->name());
        for (const auto& s : t.steps)
            if (s && s->activeSelf()) names.push_back(s->name());
        return names;
    }
};

TEST_F(TutorialControllerTest, StartShowsOnlyThatLessonAndItsFirstStepAndTheChecksRefuseWhileItRuns) {
    TutorialController& t = Boot();
    EXPECT_TRUE(t.CheckAndStartTutorial(Index::GetFreeReward));
    ASSERT_NE(Root(), nullptr);
    EXPECT_TRUE(t.isDoingTutorial);
    EXPECT_EQ(t.currentTutorialIndex, Index::GetFreeReward);
    EXPECT_EQ(Shown(t), (std::vector<std::string>{"Tutorial_5", "S0"}));
    // The pointer is the "Arrows" child of the step now shown, so it changes with the step.
    EXPECT_EQ(t.GetArrow(), Master::GetChildByName(t.steps[0].Get(), "Arrows"));

    // One lesson at a time: neither another nor the same one starts over it.
    EXPECT_FALSE(t.CheckAndStartTutorial(Index::UpgradeSkill));
    EXPECT_FALSE(t.CheckAndStartTutorial(Index::GetFreeReward));
    EXPECT_EQ(t.currentTutorialIndex, Index::GetFreeReward);
}

TEST_F(TutorialControllerTest, ADoneLessonNeverStartsThroughTheChecksButStartTutorialStillRunsIt) {
    TutorialController& t = Boot();
    // Writes the done mark straight into the preferences, as if an earlier session had finished
    // the lesson.
    prefs().SetInt(PrefKeys::isTutorialDone(Index::ReturnToMenu), 1);
    EXPECT_TRUE(t.IsTutorialDone(Index::ReturnToMenu));
    EXPECT_FALSE(t.IsTutorialDone(Index::UseSkill));
    EXPECT_FALSE(t.CheckAndStartTutorial(Index::ReturnToMenu));
    EXPECT_FALSE(t.CheckAndStartTutorial(Index::ReturnToMenu, {1, 1, 0}, true, 1));
    EXPECT_FALSE(t.isDoingTutorial);
    // A refused start must not even build the overlay.
    EXPECT_EQ(Root(), nullptr);

    t.StartTutorial(Index::ReturnToMenu);
    EXPECT_TRUE(t.IsDoing(Index::ReturnToMenu));
    EXPECT_NE(Root(), nullptr);
}

TEST_F(TutorialControllerTest, FinishAppliesToTheRunningLessonOrToAnyWithMinusOne) {
    struct Case {
        int finishIndex;
        bool finishes;
    };
    // -1 matches whatever runs, the second case names the running lesson, and the third names
    // another one and must be refused.
    for (const Case c :
         {Case{-1, true}, Case{Index::UpgradeUnitInGameplay, true}, Case{Index::RemoveUnit, false}}) {
        SCOPED_TRACE(c.finishIndex);
        TutorialController& t = Boot();
        t.StartTutorial(Index::UpgradeUnitInGameplay);
        // Leaving step 0 first makes the later checks meaningful: finishing must reset the index
        // from 1 to 0, and a refused finish must keep it at 1.
        t.SetActiveStep(1);
        EXPECT_EQ(t.CheckAndFinishTutorial(c.finishIndex), c.finishes);
        Step();
        EXPECT_EQ(t.IsTutorialDone(Index::UpgradeUnitInGameplay), c.finishes);
        // A refused finish must not mark the lesson it named as done either.
        EXPECT_FALSE(t.IsTutorialDone(Index::RemoveUnit));
        EXPECT_EQ(t.isDoingTutorial, !c.finishes);
        EXPECT_EQ(Root() == nullptr, c.finishes);
        if (c.finishes) {
            EXPECT_EQ(t.currentTutorialIndex, -1);
            EXPECT_EQ(t.currentStepIndex, 0);
            EXPECT_EQ(t.currentStepGO.Get(), nullptr);
            EXPECT_EQ(t.GetArrow(), nullptr);
            // Nothing runs now, so nothing more finishes.
            EXPECT_FALSE(t.CheckAndFinishTutorial(-1));
        } else {
            EXPECT_EQ(t.currentStepIndex, 1);
        }
        TearDown();
        SetUp();
    }
}

// Stopping drops the running lesson as finishing does, but stores nothing: the checks start it
// again. The battle stop takes only the lessons of one battle that wait for the player, the menu
// stop only the headquarters' lessons that wait on a panel.
TEST_F(TutorialControllerTest, StopEndsTheRunningLessonWithoutStoringItSoItStartsAgain) {
    enum class Stop { Running, Battle, Menu };
    struct Case {
        int running;
        Stop stop;
        bool stops;
    };
    // Each row pairs a running lesson with a kind of stop and says whether the lesson must go. The
    // false rows matter as much as the true ones: the build lesson outlives a battle stop, and the
    // free reward lesson a menu stop.
    for (const Case c :
         {Case{Index::UseSkill, Stop::Running, true}, Case{Index::UseSkill, Stop::Battle, true},
          Case{Index::RemoveUnit, Stop::Battle, true}, Case{Index::ReturnToMenu, Stop::Battle, true},
          Case{Index::BuildUnitInGameplay, Stop::Battle, false},
          Case{Index::UpgradeSkill, Stop::Battle, false}, Case{Index::UpgradeStatsOfUnit, Stop::Menu, true},
          Case{Index::GetRewardOfQuest, Stop::Menu, true}, Case{Index::UpgradeSkill, Stop::Menu, true},
          Case{Index::GetFreeReward, Stop::Menu, false}, Case{Index::UseSkill, Stop::Menu, false}}) {
        SCOPED_TRACE(c.running);
        TutorialController& t = Boot();
        // A stopped lesson's pending auto-finish must not store it later either.
        ASSERT_TRUE(t.CheckAndStartTutorial(c.running, {}, true, 1));
        switch (c.stop) {
            case Stop::Running: EXPECT_TRUE(t.CheckAndStopTutorial(-1)); break;
            case Stop::Battle: t.StopBattleLessons(); break;
            case Stop::Menu: t.StopMenuLessons(); break;
        }
        EXPECT_EQ(t.isDoingTutorial, !c.stops);
        EXPECT_EQ(Root() == nullptr, c.stops);
        if (c.stops) {
            EXPECT_EQ(t.currentTutorialIndex, -1);
            EXPECT_EQ(t.currentStepGO.Get(), nullptr);
            // Two seconds run past the one-second auto-finish asked for at the start, so a timer
            // left alive would have stored the lesson by now.
            StepSeconds(2);
            EXPECT_FALSE(t.IsTutorialDone(c.running));
            // The checked start succeeds only for a lesson not marked done, which confirms that
            // stopping stored nothing.
            EXPECT_TRUE(t.CheckAndStartTutorial(c.running));
        }
        TearDown();
        SetUp();
    }
    // Another lesson than the running one is left alone.
    TutorialController& t = Boot();
    t.StartTutorial(Index::UseSkill);
    EXPECT_FALSE(t.CheckAndStopTutorial(Index::RemoveUnit));
    EXPECT_TRUE(t.IsDoing(Index::UseSkill));
}

TEST_F(TutorialControllerTest, AutoFinishEndsItsOwnRunOnlyAndNeverALaterLesson) {
    TutorialController& t = Boot();
    // Left alone it finishes by itself on time.
    EXPECT_TRUE(t.CheckAndStartTutorial(Index::SaveTheScientist, {}, true, 5));
    // The two checks fall at 4.5 s and 5.5 s, either side of the five-second limit.
    StepSeconds(4.5);
    EXPECT_TRUE(t.IsDoing(Index::SaveTheScientist));
    StepSeconds(1);
    EXPECT_FALSE(t.isDoingTutorial);
    EXPECT_TRUE(t.IsTutorialDone(Index::SaveTheScientist));

    // Finished early by the player; a later run, of another lesson or the same one started
    // anew, outlives the first run's five seconds.
    for (const int later : {Index::UpgradeSkill, Index::UpgradeUnitInGameplay}) {
        SCOPED_TRACE(later);
        EXPECT_TRUE(t.CheckAndStartTutorial(Index::UpgradeUnitInGameplay, {}, true, 5));
        StepSeconds(1);
        EXPECT_TRUE(t.CheckAndFinishTutorial(Index::UpgradeUnitInGameplay));
        // The unchecked start is needed because the lesson just finished is stored as done, and
        // the check would refuse to run it again.
        t.StartTutorial(later);
        StepSeconds(6);
        EXPECT_TRUE(t.IsDoing(later));
        t.CheckAndFinishTutorial(-1);
        // Clears the done mark so that the next pass can begin with a checked start.
        prefs().SetInt(PrefKeys::isTutorialDone(Index::UpgradeUnitInGameplay), 0);
    }
}

TEST_F(TutorialControllerTest, StartWithAPointMovesTheFirstPointerThereUnlessItIsTheOrigin) {
    TutorialController& t = Boot();
    // The point is a world position for the first step's pointer. The false leaves auto-finish
    // off.
    ASSERT_TRUE(t.CheckAndStartTutorial(Index::UpgradeStatsOfUnit, {0.5f, -0.25f, 0}, false, 0));
    ASSERT_NE(t.GetArrow(), nullptr);
    EXPECT_FLOAT_EQ(t.GetArrow()->transform().position().x, 0.5f);
    EXPECT_FLOAT_EQ(t.GetArrow()->transform().position().y, -0.25f);
    // The running lesson must end first, or the next checked start would be refused.
    t.CheckAndFinishTutorial(-1);

    ASSERT_TRUE(t.CheckAndStartTutorial(Index::GetRewardOfQuest, {0, 0, 0}, false, 0));
    // A point at the origin counts as no point given, so the pointer keeps the 10,20 of the
    // overlay.
    EXPECT_FLOAT_EQ(t.GetArrow()->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(t.GetArrow()->transform().position().y, 20.0f);
    StepSeconds(2);
    EXPECT_TRUE(t.isDoingTutorial) << "no auto-finish was asked";
}

TEST_F(TutorialControllerTest, StepsMoveForwardBackAndToAnIndexAndAStepTheContentLacksChangesNothing) {
    TutorialController& t = Boot();
    t.StartTutorial(Index::BuildUnitInGameplay);
    struct Move {
        const char* op;
        int arg;
        int expected;
    };
    // The moves build on one another, so their order matters. For next and previous, -1 means one
    // step and any other number is a target index: 0 goes to 1, 2, 5, 4, then 3. Step 6 does not
    // exist and set -1 names no step, so both stay at 3; after set 0, previous has nowhere to go
    // and stays at 0.
    const std::vector<Move> moves = {
        {"next", -1, 1}, {"next", -1, 2}, {"next", 5, 5}, {"previous", -1, 4}, {"previous", 3, 3},
        {"next", 6, 3},  {"set", -1, 3},  {"set", 0, 0},  {"previous", -1, 0},
    };
    std::string log;
    Log::SetCapture(&log);
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.op) + " " + std::to_string(m.arg));
        if (std::string(m.op) == "next") t.GoToNextStep(m.arg);
        if (std::string(m.op) == "previous") t.GoToPreviousStep(m.arg);
        if (std::string(m.op) == "set") t.SetActiveStep(m.arg);
        EXPECT_EQ(t.currentStepIndex, m.expected);
        EXPECT_EQ(Shown(t), (std::vector<std::string>{"Tutorial_0", "S" + std::to_string(m.expected)}));
        // The index, the visible objects and the current step reference must agree after each
        // move, including those that change nothing.
        EXPECT_EQ(t.currentStepGO.Get(), t.steps[static_cast<size_t>(m.expected)].Get());
    }
    Log::SetCapture(nullptr);
    // A move to a step that does not exist must leave a log line naming it.
    EXPECT_NE(log.find("has no step 6"), std::string::npos) << log;

    // Only the running lesson is advanced through the check.
    EXPECT_FALSE(t.CheckAndContinueNextStepTutorial(Index::UseSkill, 2));
    EXPECT_EQ(t.currentStepIndex, 0);
    // The check passes -1 on as "one step forward", from 0 to 1.
    EXPECT_TRUE(t.CheckAndContinueNextStepTutorial(Index::BuildUnitInGameplay, -1));
    EXPECT_EQ(t.currentStepIndex, 1);
}

TEST_F(TutorialControllerTest, TheBuildAndSkillPointersGlideToTheirTargetOnceAndComeBack) {
    struct Case {
        int lesson;
        int step;
    };
    for (const Case c : {Case{Index::BuildUnitInGameplay, 4}, Case{Index::UseSkill, 1}}) {
        SCOPED_TRACE(c.lesson);
        TutorialController& t = Boot();
        t.StartTutorial(c.lesson);
        t.SetActiveStep(c.step);
        GameObject* arrow = t.GetArrow();
        ASSERT_NE(arrow, nullptr);
        const float startX = arrow->transform().position().x;
        // The target is read before stepping, from the same step that holds the pointer.
        const float targetX =
            Master::GetChildByName(t.currentStepGO.Get(), "ToUnitBuildPos")->transform().position().x;
        StepSeconds(0.4);
        const float midX = arrow->transform().position().x;
        // With the overlay's positions the pointer must lie between 10 + 100 * 0.3 = 40 and 110 at
        // 0.4 s. The wide range proves it is under way without fixing the easing curve.
        EXPECT_GT(midX, startX + (targetX - startX) * 0.3f);
        EXPECT_LT(midX, targetX);
        StepSeconds(0.5);
        // By 0.9 s the glide is over and the pointer is back exactly where it began; the further
        // second shows that it does not start again.
        EXPECT_FLOAT_EQ(arrow->transform().position().x, startX);
        StepSeconds(1);
        EXPECT_FLOAT_EQ(arrow->transform().position().x, startX) << "glides once";
        TearDown();
        SetUp();
    }
    // Another step of the build lesson does not glide.
    TutorialController& t = Boot();
    t.StartTutorial(Index::BuildUnitInGameplay);
    // Step 3 has no target object, so its pointer must stay still.
    t.SetActiveStep(3);
    const float x = t.GetArrow()->transform().position().x;
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(t.GetArrow()->transform().position().x, x);
}

TEST_F(TutorialControllerTest, ALessonAndItsOverlaySurviveASceneLoad) {
    TutorialController& t = Boot();
    t.StartTutorial(Index::BuildUnitInGameplay);
    t.GoToNextStep(2);
    ASSERT_TRUE(LoadScene("B"));
    Step(2);
    // The controller must be the same object after the load, which also keeps the reference t
    // valid for the lines below.
    ASSERT_EQ(Master::Tutorial.Get(), &t);
    EXPECT_TRUE(t.IsDoing(Index::BuildUnitInGameplay));
    EXPECT_NE(Root(), nullptr);
    // Moving from step 2 to 3 in the new scene shows that the step references still lead to live
    // objects.
    t.GoToNextStep();
    EXPECT_EQ(Shown(t), (std::vector<std::string>{"Tutorial_0", "S3"}));
}

TEST_F(TutorialControllerTest, SetVisibleHidesAndShowsTheRunningOrANamedLesson) {
    TutorialController& t = Boot();
    t.StartTutorial(Index::UseSkill);
    // -1 stands for the running lesson. Hiding switches only the lesson's object off; the lesson
    // goes on running and can be shown again.
    t.SetVisibleTutorial(false, -1);
    EXPECT_FALSE(t.currentTutorialGO->activeSelf());
    t.SetVisibleTutorial(true, Index::UseSkill);
    EXPECT_TRUE(t.currentTutorialGO->activeSelf());
}

TEST_F(TutorialControllerTest, WithoutAnOverlayALessonStillRunsAndFinishesWithAWarning) {
    // This template has no "Tutorials" child, so there are no lessons or steps to bind. Progress
    // must then rest on the controller's own state, with a null pointer object and a log line
    // naming what was not found.
    AddResource("Prefabs/Tutorials/Tutorial Root.xml", "<Template format=\"1\"><Object/></Template>");
    std::string log;
    Log::SetCapture(&log);
    TutorialController& t = Boot(false);
    t.StartTutorial(Index::UseSkill);
    t.GoToNextStep();
    EXPECT_TRUE(t.IsDoing(Index::UseSkill));
    EXPECT_EQ(t.GetArrow(), nullptr);
    EXPECT_TRUE(t.CheckAndFinishTutorial(Index::UseSkill));
    Log::SetCapture(nullptr);
    EXPECT_NE(log.find("Tutorials"), std::string::npos) << log;
}

}  // namespace
}  // namespace kv::testing
