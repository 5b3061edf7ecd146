#pragma once
// Drives Input from a schedule of frames, through the same queue the SDL translation feeds:
// tests and the input-script player use it.
//
// Each call schedules at a cursor frame and moves the cursor on by the frames it takes, so
// calls read as a timeline:
//   ScriptedInput s(world);
//   s.Press({200, 300}).MoveAlong({{200, 300}, {600, 300}}, 20).Release().Wait(5).KeyPress(Key::Escape);
//   while (!s.Done()) world.Step();
// The cursor starts at the next frame the world will run, and never falls behind it: calls
// made after frames have run schedule from the next frame on. Events of a frame are queued
// in the PlatformEvents phase of that frame, so they take effect in its InputEdges phase.
// Requires Input to be installed (otherwise it warns once and does nothing). The driver takes
// its hook out of the world when it goes.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/key.hpp"
#include "engine/scene/world.hpp"

namespace kv {

class ScriptedInput {
public:
    explicit ScriptedInput(World& world);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Moves the cursor to an absolute frame number (a frame of World::FrameCount()).
    ScriptedInput& At(uint64_t frame);
    ScriptedInput& Wait(int frames);

    // One frame each.
    ScriptedInput& Press(Vec2 p);
    ScriptedInput& MoveTo(Vec2 p);
    // Releases where the script's pointer last was.
    ScriptedInput& Release();
    ScriptedInput& Release(Vec2 p);
    // Press on one frame, release at the same point on the next.
    ScriptedInput& Tap(Vec2 p);

    // One move per frame for `frames` frames, spaced evenly by distance along the polyline,
    // the last one exactly on the last point. frames < 1 counts as 1.
    ScriptedInput& MoveAlong(const std::vector<Vec2>& path, int frames);
    // Press at the first point, MoveAlong the path, release at the last point.
    ScriptedInput& Drag(const std::vector<Vec2>& path, int frames);

    ScriptedInput& KeyDown(Key k);
    ScriptedInput& KeyUp(Key k);
    // Down on one frame, up on the next.
    ScriptedInput& KeyPress(Key k);

    // Schedules a raw event at the cursor without moving it.
    ScriptedInput& Event(const InputEvent& e);

    uint64_t cursor() const;
    // True once every scheduled event has been queued on Input.
    bool Done() const;
    // The last frame that has something scheduled (0 when nothing is).
    uint64_t LastFrame() const;

private:
    struct State;
    ScriptedInput& Schedule(const InputEvent& e, int advance);
    std::unique_ptr<State> state_;
    HookId hook_;
};

}  // namespace kv
