/*
 * Plays scripted pointer and key input into a World and checks on which frame each effect shows. A
 * ScriptedInput keeps a timeline with a cursor; calls such as Press, Wait and Drag place events on
 * coming frames, and world.Step() hands the due ones to the Input, whose state is read after the
 * step. The Input must be installed for the events to show, and the script must stay alive until
 * its events have played, because its destructor takes its hook out of the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {

struct Sample {
    uint64_t frame;
    bool down, held, up;
    Vec2 position;
};

class InputScripted : public ::testing::Test {
protected:
    World world;
    Input* input = Input::Install(world);

    // The input is read after every step because a down or up edge lasts a single frame. Sample 0
    // is the first frame stepped by this call, whatever the world's frame count was before it.
    std::vector<Sample> Run(int frames) {
        std::vector<Sample> out;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            out.push_back({world.FrameCount(), input->PointerDown(), input->PointerHeld(),
                           input->PointerUp(), input->PointerPosition()});
        }
        return out;
    }
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(InputScripted, DragAlongACornerPathSpacesMovesByDistance) {
    ScriptedInput script(world);
    // 200 px of path over 4 frames: 50 px per frame, turning the corner on frame 2.
    script.Drag({{0, 0}, {100, 0}, {100, 100}}, 4);
    const std::vector<Sample> s = Run(7);
    ASSERT_TRUE(script.Done());
    EXPECT_TRUE(s[0].down);
    EXPECT_EQ(s[0].position, (Vec2{0, 0}));
    const Vec2 expected[] = {{50, 0}, {100, 0}, {100, 50}, {100, 100}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(s[1 + i].held);
        EXPECT_FALSE(s[1 + i].down || s[1 + i].up);
        ExpectNear(s[1 + i].position, expected[i]);
    }
    EXPECT_TRUE(s[5].up);
    EXPECT_EQ(s[5].position, (Vec2{100, 100}));
    EXPECT_FALSE(s[6].held || s[6].up);
}

TEST_F(InputScripted, DegeneratePathsStillEndOnTheLastPoint) {
    ScriptedInput script(world);
    // A path of zero length gives no distance to space the moves by, yet it still fills its 3
    // frames, samples 1 to 3. A move over 0 frames still takes one, sample 4.
    script.Press({5, 5}).MoveAlong({{7, 7}, {7, 7}}, 3).MoveAlong({{9, 1}}, 0);
    const std::vector<Sample> s = Run(5);
    EXPECT_EQ(s[1].position, (Vec2{7, 7}));
    EXPECT_EQ(s[3].position, (Vec2{7, 7}));
    EXPECT_EQ(s[4].position, (Vec2{9, 1}));
    EXPECT_TRUE(s[4].held);
}

TEST_F(InputScripted, TimelineStartsAtTheNextFrameAndCatchesUp) {
    world.Step();
    world.Step();
    ScriptedInput script(world);
    EXPECT_EQ(script.cursor(), 3u);
    // Two frames have passed, so the cursor stands at 3. Wait(2) moves it to 5, where the tap goes
    // down, and the release follows on 6. Run(4) covers frames 3 to 6, which makes s[2] frame 5.
    script.Wait(2).Tap({10, 20});
    EXPECT_EQ(script.LastFrame(), 6u);
    std::vector<Sample> s = Run(4);
    EXPECT_FALSE(s[0].down || s[1].down);
    EXPECT_EQ(s[2].frame, 5u);
    EXPECT_TRUE(s[2].down);
    EXPECT_TRUE(s[3].up);
    // The cursor (7) is in the past now: new calls start at the next frame.
    Run(3);
    script.Press({1, 1});
    s = Run(1);
    EXPECT_TRUE(s[0].down);
}

TEST_F(InputScripted, EventsOnOneFrameGoThroughTheEdgeRule) {
    ScriptedInput script(world);
    // The press and the release must show as edges on two successive frames. A release merged into
    // the frame of the press would be lost to code that polls once per frame.
    script.Event(InputEvent::Pointer(InputEvent::Type::PointerDown, {1, 1}))
        .Event(InputEvent::Pointer(InputEvent::Type::PointerUp, {2, 2}));
    const std::vector<Sample> s = Run(2);
    EXPECT_TRUE(s[0].down);
    EXPECT_TRUE(s[1].up);
    EXPECT_EQ(s[1].position, (Vec2{2, 2}));
}

TEST_F(InputScripted, KeyPressIsDownThenUp) {
    ScriptedInput script(world);
    script.Wait(1).KeyPress(Key::Space);
    world.Step();
    EXPECT_FALSE(input->GetKey(Key::Space));
    world.Step();
    EXPECT_TRUE(input->GetKeyDown(Key::Space));
    world.Step();
    EXPECT_TRUE(input->GetKeyUp(Key::Space));
    EXPECT_TRUE(script.Done());
}

TEST_F(InputScripted, DriverGoneTakesItsHookAlong) {
    const size_t before = world.PhaseHookCount(Phase::PlatformEvents);
    auto script = std::make_unique<ScriptedInput>(world);
    EXPECT_EQ(world.PhaseHookCount(Phase::PlatformEvents), before + 1);
    // The press is due on frame 4, inside the five frames run below, so a hook left behind would
    // show up as a down sample.
    script->Wait(3).Press({1, 1});
    script.reset();
    EXPECT_EQ(world.PhaseHookCount(Phase::PlatformEvents), before);
    const std::vector<Sample> s = Run(5);
    for (const Sample& x : s) EXPECT_FALSE(x.down);
}

// The world is freed by hand, while the script is a local that dies at the end of the body.
// Nothing is compared: the test passes by getting through that destructor.
TEST(InputScriptedWorldGone, ADriverMayOutliveItsWorld) {
    auto world = std::make_unique<World>();
    ScriptedInput script(*world);
    script.Tap({1, 1});
    world.reset();  // the driver's destructor must not reach into the dead world
}

TEST(InputScriptedNoInput, WithoutInputTheScriptIsDroppedQuietly) {
    World world;
    ScriptedInput script(world);
    script.Tap({1, 1});
    // A tap needs two frames, one for the press and one for the release, so two steps use up the
    // script even with no Input to receive it.
    world.Step();
    world.Step();
    EXPECT_TRUE(script.Done());
}

}  // namespace
}  // namespace kv
