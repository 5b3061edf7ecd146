/*
 * Checks how queued pointer and key events become down, held and up states that last one frame or
 * more. Events wait in a queue until World::Step, where the installed input applies them in order.
 * It stops at an event that would give the pointer or a key a second edge in the same frame, and
 * leaves that one and all behind it for the next step. Tests therefore queue first, step once per
 * expected frame, and read the state after each step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {

using T = InputEvent::Type;
using S = InputEvent::Source;

// A copy of the pointer state after one step, so later steps cannot change what a test compares.
struct Frame {
    bool down, held, up;
    Vec2 position;
};

class InputEdges : public ::testing::Test {
protected:
    // Must stay declared before input: members initialise in declaration order, and Install needs
    // a constructed world.
    World world;
    Input* input = Input::Install(world);

    Frame Step() {
        world.Step();
        return {input->PointerDown(), input->PointerHeld(), input->PointerUp(),
                input->PointerPosition()};
    }
    void Finger(T type, int64_t id, Vec2 p) { input->Queue(InputEvent::Pointer(type, p, S::Finger, id)); }
};

// The frame number only labels failures; it is not compared with the world's own count.
void ExpectFrame(const Frame& f, bool down, bool held, bool up, Vec2 p, int frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(f.down, down);
    EXPECT_EQ(f.held, held);
    EXPECT_EQ(f.up, up);
    EXPECT_EQ(f.position, p);
}

// Without the deferral, a tap shorter than a frame would show its press and release together or
// lose one of them.
TEST_F(InputEdges, PressAndReleaseInOneFrameDeliverBothEdgesOnConsecutiveFrames) {
    input->QueuePointerDown({100, 200});
    input->QueuePointerUp({110, 205});
    // The position also waits: frame 1 still shows the press point, since the release at (110,
    // 205) has not been applied.
    ExpectFrame(Step(), true, true, false, {100, 200}, 1);
    ExpectFrame(Step(), false, false, true, {110, 205}, 2);
    // The position stays after release.
    ExpectFrame(Step(), false, false, false, {110, 205}, 3);
    EXPECT_EQ(input->PressPosition(), (Vec2{100, 200}));
}

// Five events take four frames: the press and the move share frame 1, then each remaining edge
// gets a frame of its own.
TEST_F(InputEdges, TwoTapsInOneFrameComeOutInOrderOneEdgePerFrame) {
    input->QueuePointerDown({1, 1});
    input->QueuePointerMove({2, 2});
    input->QueuePointerUp({3, 3});
    input->QueuePointerDown({4, 4});
    input->QueuePointerUp({5, 5});
    ExpectFrame(Step(), true, true, false, {2, 2}, 1);  // the move before the release applies
    ExpectFrame(Step(), false, false, true, {3, 3}, 2);
    ExpectFrame(Step(), true, true, false, {4, 4}, 3);
    ExpectFrame(Step(), false, false, true, {5, 5}, 4);
    EXPECT_EQ(input->queuedCount(), 0u);
}

TEST_F(InputEdges, HeldAcrossFramesWithMovesAndDelta) {
    input->QueuePointerDown({10, 10});
    Step();
    input->QueuePointerMove({15, 30});
    input->QueuePointerMove({20, 40});
    ExpectFrame(Step(), false, true, false, {20, 40}, 2);
    // The delta covers the whole frame, not the last move: from (10, 10) to (20, 40) is (10, 30),
    // though the last move alone was (5, 10).
    EXPECT_EQ(input->PointerDelta(), (Vec2{10, 30}));
    // This step has no events, so the position stays and the delta read after it falls to zero.
    EXPECT_EQ(Step().position, (Vec2{20, 40}));
    EXPECT_EQ(input->PointerDelta(), (Vec2{0, 0}));
}

TEST_F(InputEdges, SecondInstallReusesTheServiceAndHook) {
    // A second hook would process the frame twice and wipe the press edge.
    EXPECT_EQ(Input::Install(world), input);
    input->QueuePointerDown({5, 5});
    EXPECT_TRUE(Step().down);
}

// Finger 7 presses first and owns the pointer. Presses, moves and releases of finger 8 change
// neither edges nor position, even after 7 has lifted.
TEST_F(InputEdges, FirstFingerOwnsThePointerUntilItLifts) {
    Finger(T::PointerDown, 7, {100, 100});
    Finger(T::PointerDown, 8, {900, 600});
    ExpectFrame(Step(), true, true, false, {100, 100}, 1);
    Finger(T::PointerMove, 8, {950, 650});
    Finger(T::PointerMove, 7, {120, 110});
    Finger(T::PointerUp, 8, {950, 650});
    ExpectFrame(Step(), false, true, false, {120, 110}, 2);
    input->QueuePointerMove({400, 400});  // the mouse does not steal a finger's pointer
    Finger(T::PointerUp, 7, {125, 115});
    ExpectFrame(Step(), false, false, true, {125, 115}, 3);
    // Finger 8 is still down but never pressed as the pointer: its moves are not the pointer.
    Finger(T::PointerMove, 8, {700, 700});
    ExpectFrame(Step(), false, false, false, {125, 115}, 4);
    // With finger 7 gone the pointer is free, so a new press can take it although finger 8 never
    // lifted.
    Finger(T::PointerDown, 9, {300, 300});
    ExpectFrame(Step(), true, true, false, {300, 300}, 5);
}

TEST_F(InputEdges, MouseHoverMovesThePositionWithoutEdges) {
    input->QueuePointerMove({640, 360});
    ExpectFrame(Step(), false, false, false, {640, 360}, 1);
    // The stray release is dropped whole: it gives no up edge, and its position (1, 1) is not
    // taken over either.
    input->QueuePointerUp({1, 1});  // stray release: nothing held
    ExpectFrame(Step(), false, false, false, {640, 360}, 2);
}

TEST_F(InputEdges, ResetForgetsHeldStateAndQueue) {
    input->QueuePointerDown({5, 5});
    input->QueueKeyDown(Key::Space);
    Step();
    // Queued but not yet applied when Reset runs, so the next step must not report it as an up
    // edge.
    input->QueuePointerUp({6, 6});
    input->Reset();
    EXPECT_FALSE(input->PointerHeld());
    EXPECT_FALSE(input->GetKey(Key::Space));
    EXPECT_FALSE(Step().up);
    // If Reset had kept the held state, this press would be dropped as a repeat and give no down
    // edge.
    input->QueuePointerDown({7, 7});
    EXPECT_TRUE(Step().down);
}

// The observer hears of an event when it is applied, not when it is queued, so dropped events are
// never reported and deferred ones carry the later frame number. The lambda holds seen by
// reference, so seen must outlive the steps.
TEST_F(InputEdges, ObserverSeesAppliedEventsWithTheirFrame) {
    std::vector<std::pair<uint64_t, InputEvent>> seen;
    input->SetObserver([&](uint64_t f, const InputEvent& e) { seen.emplace_back(f, e); });
    input->QueuePointerDown({1, 2});
    input->QueuePointerDown({3, 4});  // dropped: already held
    input->QueuePointerUp({5, 6});    // deferred to frame 2
    Step();
    Step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, 1u);
    EXPECT_EQ(seen[0].second.type, T::PointerDown);
    EXPECT_EQ(seen[1].first, 2u);
    EXPECT_EQ(seen[1].second.type, T::PointerUp);
    EXPECT_EQ(seen[1].second.position, (Vec2{5, 6}));
}

// Builds on the pointer fixture because keys and pointer share one queue, which the ordering test
// below relies on.
class InputKeys : public InputEdges {
protected:
    struct KeyFrame {
        bool down, held, up;
    };
    // Reads the state left by the latest step and changes nothing, so it can be called for several
    // keys in turn.
    KeyFrame Read(Key k) const { return {input->GetKeyDown(k), input->GetKey(k), input->GetKeyUp(k)}; }
    static void Expect(KeyFrame f, bool down, bool held, bool up) {
        EXPECT_EQ(f.down, down);
        EXPECT_EQ(f.held, held);
        EXPECT_EQ(f.up, up);
    }
};

TEST_F(InputKeys, DownAndUpInOneFrameGiveDownThenUp) {
    input->QueueKeyDown(Key::L);
    input->QueueKeyUp(Key::L);
    Step();
    Expect(Read(Key::L), true, true, false);
    Step();
    Expect(Read(Key::L), false, false, true);
    Step();
    Expect(Read(Key::L), false, false, false);
}

TEST_F(InputKeys, HeldKeyIgnoresRepeatsAndStrayReleases) {
    // A dropped release does not count as an edge; otherwise the press behind it would wait until
    // the next frame.
    input->QueueKeyUp(Key::Escape);  // never pressed
    input->QueueKeyDown(Key::Escape);
    input->QueueKeyDown(Key::Escape);  // auto-repeat
    Step();
    Expect(Read(Key::Escape), true, true, false);
    EXPECT_TRUE(input->AnyKeyDown());
    // A repeat in a later frame leaves the key held but gives no new down edge, for the key or for
    // AnyKeyDown.
    input->QueueKeyDown(Key::Escape);
    Step();
    Expect(Read(Key::Escape), false, true, false);
    EXPECT_FALSE(input->AnyKeyDown());
}

// The limit of one edge per frame holds for each key separately, so three different keys can go
// down in one step.
TEST_F(InputKeys, DifferentKeysChangeInTheSameFrame) {
    input->QueueKeyDown(Key::Space);
    input->QueueKeyDown(Key::Num7);
    input->QueueKeyDown(Key::Left);
    Step();
    for (Key k : {Key::Space, Key::Num7, Key::Left}) {
        SCOPED_TRACE(std::string(KeyName(k)));
        Expect(Read(k), true, true, false);
    }
    Expect(Read(Key::Return), false, false, false);
    // Unknown and Count are not real keys, yet asking for them is allowed and answers false.
    EXPECT_FALSE(input->GetKey(Key::Unknown));
    EXPECT_FALSE(input->GetKey(Key::Count));
}

// A deferred event holds back everything behind it, even a key that could change at once. Letting
// the key overtake would show Escape before the release that preceded it.
TEST_F(InputKeys, EventsAfterADeferredOneKeepTheirOrder) {
    input->QueuePointerDown({1, 1});
    input->QueuePointerUp({1, 1});
    input->QueueKeyDown(Key::Escape);  // queued after the release, so it lands with it
    Step();
    EXPECT_TRUE(input->PointerDown());
    EXPECT_FALSE(input->GetKeyDown(Key::Escape));
    Step();
    EXPECT_TRUE(input->PointerUp());
    EXPECT_TRUE(input->GetKeyDown(Key::Escape));
}

TEST(InputKeyNames, RoundTripEveryKey) {
    for (int i = 1; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    // Lower-case names and a bare digit are accepted as well. Text that matches no key, the empty
    // one included, gives Unknown.
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("l"), Key::L);
    EXPECT_EQ(KeyFromName("5"), Key::Num5);
    EXPECT_EQ(KeyFromName("NoSuchKey"), Key::Unknown);
    EXPECT_EQ(KeyFromName(""), Key::Unknown);
}

}  // namespace
}  // namespace kv
