/*
 * Steps the ending's slide show through time, using a template built here with as many slides as a
 * test asks for. Start boots a small scene, sets the speed of the battle and launches the ending
 * over it. The tests then advance frames, press Next by calling its handler, and read the active
 * slides, the controller's state and the scene name. Waits around a change are built from the
 * controller's own timing constants, with a small margin on either side.
 */
#include "screens/ending_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/panel.hpp"
#include "support/game_fixture.hpp"

namespace kv::testing {
namespace {

// The ending of the test's own with `sequences` slides.
std::string Ending(int sequences) {
    // Slides are named S0, S1 and so on under "Sequences"; with 0 that parent is still there but
    // empty.
    std::string text = R"(<Template format="1"><Object><EndingController/>
      <Object name="BlackPanel"><Panel/></Object><Object name="BlockTouch"/>
      <Object name="NextSequenceButton"/><Object name="Sequences">)";
    for (int i = 0; i < sequences; ++i)
        text += "<Object name=\"S" + std::to_string(i) + "\"><Panel/></Object>";
    return text + "</Object></Object></Template>";
}

class EndingControllerTest : public GameFixture {
  protected:
    // Boots into a scene "Battle" at `timeScale` and starts the ending over it.
    EndingController& Start(int sequences, float timeScale = 1.0f) {
        AddResource("Prefabs/UI/Ending.xml", Ending(sequences));
        AddScene("Battle", "");
        // The ending loads this scene when it finishes, so it must exist.
        AddScene("FirstMenu", "");
        Boot();
        EXPECT_TRUE(LoadScene("Battle"));
        Step();
        // Set before the ending starts, so that the ending meets a battle already paused or sped
        // up.
        world().time().SetTimeScale(timeScale);
        GameObject* obj = EndingController::StartEnding();
        EXPECT_NE(obj, nullptr);
        return *obj->GetComponent<EndingController>();
    }
    void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    // Names of the slides on screen.
    static std::vector<std::string> Shown(const EndingController& e) {
        std::vector<std::string> names;
        for (const auto& p : e.listSequences)
            if (p && p->gameObject()->activeSelf()) names.push_back(p->gameObject()->name());
        return names;
    }
};

TEST_F(EndingControllerTest, SlidesFadeInOneAtATimeAndTheLastNextLeadsToTheTitle) {
    EndingController& e = Start(3);
    EXPECT_EQ(Shown(e), std::vector<std::string>{}) << "every slide starts hidden";
    EXPECT_FALSE(e.blockTouch->activeSelf());
    StepSeconds(0.5);
    // This press must be ignored: the first slide still comes next, at index 0. Its half second
    // also puts the checks below that far into the slide's fade-in.
    e.NextButton_OnClick();  // during the black fade
    StepSeconds(EndingController::kBlackFadeTime + EndingController::kSequencePause);
    EXPECT_EQ(e.currentSequenceIndex, 0);
    EXPECT_EQ(Shown(e), std::vector<std::string>{"S0"});
    EXPECT_FALSE(e.isCanClickNext) << "still fading in";
    StepSeconds(EndingController::kSequenceFadeInTime + 0.1);
    EXPECT_TRUE(e.isCanClickNext);
    EXPECT_FLOAT_EQ(e.listSequences[0]->GetAlpha(), 1.0f);

    for (int next = 1; next <= 2; ++next) {
        SCOPED_TRACE(next);
        // Two quick taps move on by one.
        e.NextButton_OnClick();
        // The first press moves the index at once, and the second must be refused although the new
        // slide is not showing yet.
        e.NextButton_OnClick();
        EXPECT_EQ(e.currentSequenceIndex, next);
        StepSeconds(EndingController::kSequencePause + EndingController::kSequenceFadeInTime + 0.1);
        EXPECT_EQ(Shown(e), std::vector<std::string>{"S" + std::to_string(next)});
    }

    // On the last slide Next leads to the title after the pause alone, checked 0.1 s before and
    // 0.1 s after it.
    e.NextButton_OnClick();
    StepSeconds(EndingController::kSequencePause - 0.1);
    EXPECT_EQ(world().sceneName(), "Battle");
    StepSeconds(0.2);
    EXPECT_EQ(world().sceneName(), "FirstMenu");
}

TEST_F(EndingControllerTest, RunsAtNormalSpeedFromAPausedOrFastBattle) {
    for (const float scale : {0.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        EndingController& e = Start(1, scale);
        Step();
        EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f);
        // At double speed the slide would be in before 4 s; paused, never.
        StepSeconds(4.0);
        EXPECT_EQ(Shown(e), std::vector<std::string>{});
        // Takes off the 4 s already run, ending about 0.2 s after the slide is fully in.
        StepSeconds(EndingController::kBlackFadeTime + EndingController::kSequencePause +
                    EndingController::kSequenceFadeInTime + 0.2 - 4.0);
        EXPECT_TRUE(e.isCanClickNext);
        // Rebuilds the fixture so the next speed starts from a fresh world; `e` must not be used
        // after this. The final SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(EndingControllerTest, WithoutSlidesTheTitleFollowsTheBlackFade) {
    Start(0);
    // No fade-in is counted here, as there is no slide to wait for.
    StepSeconds(EndingController::kBlackFadeTime + EndingController::kSequencePause - 0.1);
    EXPECT_EQ(world().sceneName(), "Battle");
    StepSeconds(0.3);
    EXPECT_EQ(world().sceneName(), "FirstMenu");
}

}  // namespace
}  // namespace kv::testing
