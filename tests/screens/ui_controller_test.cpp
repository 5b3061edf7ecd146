/*
 * Drives UIController's dialogs and scene changes in a booted test screen, stepping time by hand
 * and checking the result between steps. The tests boot through Screen(), then open or close
 * dialogs or start a transition, and step past the animation before judging its end state. The
 * dialog layer and the list of open dialogs are static, so they are read through the class and not
 * through one controller. A closed dialog is destroyed once its animation ends, so a Ref is taken
 * before the close wherever a test asks afterwards whether the object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/core/log.hpp"
#include "screens/dialogs/dialog_controller.hpp"
#include "screens/transition.hpp"
#include "screens_fixture.hpp"

namespace kv::testing {
namespace {

using Show = DialogController::ShowDialogType;
using CloseType = DialogController::CloseDialogType;
using Layer = UIController::Dialog;

class UIControllerTest : public ScreensFixture {
  protected:
    UIController& Screen() { return BootScreen(KORVANE_TEST_DATA); }
};

// The layer must exist but stay inactive until a first dialog opens. The anchor at index 1 sits
// 720 px up, which is where a dialog shown FromTop starts its slide.
TEST_F(UIControllerTest, CreationAddsTheAnchorsAndAHiddenDialogLayer) {
    UIController& ui = Screen();
    GameObject* root = world().FindByName("UI Root");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->FindChild("PosUI"), nullptr);
    for (size_t i = 0; i < ui.pos.size(); ++i) EXPECT_TRUE(ui.pos[i]) << UIController::kPosNames[i];
    EXPECT_EQ(ui.pos[1]->transform().localPosition().y, 720.0f);
    EXPECT_TRUE(ui.camera);
    EXPECT_TRUE(ui.dialogPanel);
    EXPECT_FALSE(ui.pf_transition.IsNone());
    ASSERT_TRUE(Layer::root);
    EXPECT_EQ(Layer::root.Get(), world().FindByName("Dialog Root"));
    EXPECT_FALSE(Layer::root->activeSelf());
    EXPECT_TRUE(Layer::camera && Layer::blackPanel && Layer::blockTouch);
}

TEST_F(UIControllerTest, StackOrdersDepthsAndTheLastCloseHidesTheLayer) {
    UIController& ui = Screen();
    GameObject* first = ui.ShowDialog("TestSlideDialog");
    GameObject* second = ui.ShowDialog("TestSlideDialog", {}, nullptr, nullptr, Show::FromTop, true, 0.4f, true);
    ASSERT_TRUE(first && second);
    // Opening a second dialog pushes the first down to kDepthUnderTop, while the newcomer keeps
    // the depth written in its template.
    EXPECT_EQ(Depth(first), UIController::kDepthUnderTop);
    EXPECT_EQ(Depth(second), 100);  // the template's own
    ASSERT_EQ(UIController::DialogsShowing().size(), 2u);
    StepSeconds(0.5);

    // The raw pointer must not be read once the close has finished, so the Ref is what tells
    // whether the object still exists. The 0.5 s step outlasts the 0.4 s close.
    Ref<GameObject> secondRef(second);
    ui.CloseDialog(second, 0.4f, nullptr, CloseType::ToTop);
    StepSeconds(0.5);
    EXPECT_FALSE(secondRef);
    // With the upper dialog gone the remaining one is raised to kDepthTop, and the layer, veil and
    // touch catcher stay up because one dialog is still open.
    EXPECT_EQ(Depth(first), UIController::kDepthTop);
    EXPECT_TRUE(Shown(Layer::root));
    EXPECT_TRUE(Shown(Layer::blackPanel));
    EXPECT_TRUE(Shown(Layer::blockTouch));

    Ref<GameObject> firstRef(first);
    ui.CloseDialog(first, 0.4f, nullptr, CloseType::ToLeft);
    StepSeconds(0.5);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(UIController::DialogsShowing().empty());
    EXPECT_FALSE(Shown(Layer::root));
    EXPECT_FALSE(Shown(Layer::blackPanel));
    EXPECT_FALSE(Shown(Layer::blockTouch));
}

// A dialog left open goes with its scene; counting it would keep the next scene's veil and touch
// catcher up after its last dialog closed.
TEST_F(UIControllerTest, DialogsLeftOpenWithTheirSceneNoLongerCount) {
    Screen();
    Master::UI->ShowDialog("TestSlideDialog");
    world().LoadScene("ScreensTest");
    Step();
    // The controller is taken from Master::UI again after the load, because the one Screen()
    // returned belonged to the scene that was replaced.
    UIController& ui = *Master::UI.Get();
    EXPECT_TRUE(UIController::DialogsShowing().empty());
    GameObject* dialog = ui.ShowDialog("TestSlideDialog");
    StepSeconds(0.5);
    ui.CloseDialog(dialog, 0.4f, nullptr, CloseType::ToTop);
    StepSeconds(0.5);
    EXPECT_FALSE(Shown(Layer::root));
    EXPECT_FALSE(Shown(Layer::blockTouch));
}

// The sixth argument of ShowDialog switches the touch catcher and the eighth the black veil. The
// second call reverses both while the first dialog is still open, so the latest opener decides for
// the whole layer.
TEST_F(UIControllerTest, CatcherAndVeilFollowTheOpenersSwitches) {
    UIController& ui = Screen();
    ui.ShowDialog("TestSlideDialog", {}, nullptr, nullptr, Show::FromBottom, false, 0.3f, true);
    EXPECT_TRUE(Shown(Layer::blackPanel));
    EXPECT_FALSE(Shown(Layer::blockTouch));
    ui.ShowDialog("TestSlideDialog", {}, nullptr, nullptr, Show::FromRight, true, 0.3f, false);
    EXPECT_FALSE(Shown(Layer::blackPanel));
    EXPECT_TRUE(Shown(Layer::blockTouch));
}

TEST_F(UIControllerTest, ADialogSlidesInOnRealTimeWhileTheGameIsPaused) {
    UIController& ui = Screen();
    world().time().SetTimeScale(0.0f);
    Step();
    bool opened = false;
    GameObject* dialog =
        ui.ShowDialog("TestSlideDialog", {}, [&] { opened = true; }, nullptr, Show::FromTop, true, 1.0f, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->transform().position().y, 2.0f);  // the top anchor, 720 px up
    EXPECT_FLOAT_EQ(Alpha(dialog), 0.0f);

    // Half of the one-second slide: y has gone from 2 to about 1 and the fade is near its middle.
    // The loose bounds allow for frame steps that do not land exactly on the half.
    StepSeconds(0.5);
    EXPECT_FALSE(opened);
    EXPECT_NEAR(dialog->transform().position().y, 1.0f, 0.05f);
    EXPECT_GT(Alpha(dialog), 0.3f);
    EXPECT_LT(Alpha(dialog), 0.7f);

    StepSeconds(0.5);
    // One frame beyond the full second, so that the check does not hang on the slide ending
    // exactly within the last step.
    Step();
    EXPECT_TRUE(opened);
    EXPECT_FLOAT_EQ(dialog->transform().position().y, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(dialog), 1.0f);
}

// The fourth argument of ShowDialog is the default close action. Close() without an argument runs
// it, while Close(action) runs the given one in its place, so "default b" must not appear in the
// list.
TEST_F(UIControllerTest, CloseRunsTheGivenActionElseTheOpenersDefault) {
    UIController& ui = Screen();
    std::vector<std::string> ran;
    GameObject* a = ui.ShowDialog("TestSlideDialog", {}, nullptr, [&] { ran.push_back("default a"); });
    StepSeconds(0.5);
    a->GetComponent<DialogController>()->Close();
    StepSeconds(0.5);
    GameObject* b = ui.ShowDialog("TestSlideDialog", {}, nullptr, [&] { ran.push_back("default b"); });
    StepSeconds(0.5);
    b->GetComponent<DialogController>()->Close([&] { ran.push_back("given b"); });
    StepSeconds(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"default a", "given b"}));
}

TEST_F(UIControllerTest, CenterDialogAppearsAtTheCentreScalesInAndClosesAfterItsScaleOut) {
    UIController& ui = Screen();
    world().time().SetTimeScale(0.0f);
    GameObject* dialog = ui.ShowDialog("TestCenterDialog", {}, nullptr, nullptr, Show::Center, true, 0.3f, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(dialog->transform().position().y, 0.0f);
    auto* animator = dialog->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsState("ScaleOpen"));
    // Three frames into ScaleOpen the dialog is still under half size. It reaches full size within
    // a further 0.4 s although the time scale is zero.
    Step(3);
    EXPECT_LT(dialog->transform().localScale().x, 0.5f);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(dialog->transform().localScale().x, 1.0f);

    bool closed = false;
    Ref<GameObject> ref(dialog);
    ui.CloseDialog(dialog, 0.4f, [&] { closed = true; }, CloseType::Center);
    EXPECT_TRUE(animator->IsState("ScaleClose"));
    // The close takes 0.4 s: after 0.3 s the dialog is still there and the callback has not run,
    // and the next 0.1 s brings both the callback and the destruction.
    StepSeconds(0.3);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(ref);
    StepSeconds(0.1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ref);
}

TEST_F(UIControllerTest, DialogPlaysItsShowSoundOnItsFirstFrame) {
    UIController& ui = Screen();
    ui.ShowDialog("TestSlideDialog");
    // The sound belongs to the dialog's first frame, not to the ShowDialog call, so it must be
    // absent until one step has run.
    EXPECT_FALSE(Played(DialogController::kShowHideSound));
    Step();
    EXPECT_TRUE(Played(DialogController::kShowHideSound));
}

TEST_F(UIControllerTest, UnknownDialogWarnsOpensNothingAndLetsTheChainGoOn) {
    UIController& ui = Screen();
    std::string log;
    Log::SetCapture(&log);
    bool chained = false;
    GameObject* dialog = ui.ShowDialog("NoSuchDialog", {}, nullptr, [&] { chained = true; });
    // The capture is ended before anything else happens, since the log would otherwise keep a
    // pointer to a local string that dies with this test.
    Log::SetCapture(nullptr);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_NE(log.find("NoSuchDialog"), std::string::npos);
    // A dialog that cannot be opened can never be closed either, so its close action runs at once.
    // Otherwise whatever was waiting for it would be stuck.
    EXPECT_TRUE(chained);
    EXPECT_FALSE(Shown(Layer::root));
    EXPECT_TRUE(UIController::DialogsShowing().empty());
}

TEST_F(UIControllerTest, UnknownDialogResumesABattlePausedForIt) {
    Screen();
    auto* battleObject = world().CreateObject("GameplayController");
    auto* battle = battleObject->AddComponent<GameplayController>();
    ASSERT_EQ(Master::Gameplay.Get(), battle);
    // The battle is paused in expectation of a dialog. As none appears there is nobody to resume
    // it, so the failed ShowDialog has to bring the time scale back to 1.
    battle->PauseGame();
    Step();
    Log::SetQuiet(true);
    Master::UI->ShowDialog("NoSuchPauseDialog");
    Log::SetQuiet(false);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
}

TEST_F(UIControllerTest, WithoutTheDoorsTheSceneChangeStillHappens) {
    UIController& ui = Screen();
    ui.pf_transition = ObjectTemplate();
    std::vector<std::string> ran;
    Log::SetQuiet(true);
    // With an empty template both callbacks run inside the call itself, halfway action first, so
    // no step is needed before the check.
    ui.Transition([&] { ran.push_back("half"); }, [&] { ran.push_back("complete"); });
    Log::SetQuiet(false);
    EXPECT_EQ(ran, (std::vector<std::string>{"half", "complete"}));
}

TEST_F(UIControllerTest, TransitionClosesHoldsAndOpensOnRealTimeAcrossASceneLoad) {
    UIController& ui = Screen();
    world().time().SetTimeScale(0.0f);
    std::vector<std::string> ran;
    ui.Transition([&] { ran.push_back("half"); world().LoadScene("ScreensTest"); },
                  [&] { ran.push_back("caller's complete"); });
    auto* doors = world().FindObjectOfType<Transition>();
    ASSERT_NE(doors, nullptr);
    Ref<GameObject> doorsObject(doors->gameObject());
    EXPECT_FALSE(doors->loadingLabel->activeSelf());

    // The doors shut between 0.55 s and 0.65 s. The halfway action runs then, not earlier, and the
    // loading label appears only once they are closed.
    StepSeconds(0.55);
    EXPECT_TRUE(ran.empty());
    StepSeconds(0.1);
    ASSERT_EQ(ran, std::vector<std::string>{"half"});
    EXPECT_TRUE(doors->isClosed());
    EXPECT_TRUE(doors->loadingLabel->activeSelf());
    EXPECT_NEAR(doors->rightDoor->transform().position().x, doors->rightDoorPos[1]->transform().position().x, 1e-4);

    // The new scene replaces the caller's completion.
    ASSERT_TRUE(doorsObject);
    doors->tempOnComplete = [&] { ran.push_back("new scene's complete"); };
    // At about 1.35 s from the start the doors have not finished, and at about 1.5 s they have.
    // Only the replaced completion may run, and the doors object goes within one more frame.
    StepSeconds(0.7);
    EXPECT_EQ(ran.size(), 1u);
    StepSeconds(0.15);
    EXPECT_EQ(ran, (std::vector<std::string>{"half", "new scene's complete"}));
    Step();
    EXPECT_FALSE(doorsObject);
}

}  // namespace
}  // namespace kv::testing
