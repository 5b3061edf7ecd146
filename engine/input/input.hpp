#pragma once
// The pointer (mouse, or the first finger) and the keyboard, as edges per logic frame.
//
// Install: `Input::Install(world)` creates the service and registers its InputEdges phase
// hook; components reach it with `world().Service<Input>()`. Events are queued at any time
// (the app's SDL pump through SdlEventTranslator, or ScriptedInput) and take effect in the
// next InputEdges phase.
//
// Edge rule: each frame gives the pointer and each key at most one change of state. Queued
// events are applied in order until one would change again something that already changed
// this frame; that event and everything after it wait for the next frame. So a press and a
// release inside one frame read as "down" this frame and "up" the next, each at its own
// position, and no edge is ever lost or reordered.
//
// Pointer ownership: the pointer belongs to whichever source pressed first (the mouse, or one
// finger) until that source releases; presses, moves and releases of other fingers meanwhile
// are dropped. Mouse moves with nothing held still move the position (hover). The position
// stays where the last release left it.
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/key.hpp"
#include "engine/input/window_event.hpp"

namespace kv {

class World;

class Input {
public:
    // Creates the service (once; a second call returns the existing one) and its hook.
    static Input* Install(World& world);

    // Queueing -------------------------------------------------------------------------------
    void Queue(const InputEvent& e) { queue_.push_back(e); }
    void QueuePointerDown(Vec2 p) { Queue(InputEvent::Pointer(InputEvent::Type::PointerDown, p)); }
    void QueuePointerMove(Vec2 p) { Queue(InputEvent::Pointer(InputEvent::Type::PointerMove, p)); }
    void QueuePointerUp(Vec2 p) { Queue(InputEvent::Pointer(InputEvent::Type::PointerUp, p)); }
    void QueueKeyDown(Key k) { Queue(InputEvent::KeyEvent(InputEvent::Type::KeyDown, k)); }
    void QueueKeyUp(Key k) { Queue(InputEvent::KeyEvent(InputEvent::Type::KeyUp, k)); }
    size_t queuedCount() const { return queue_.size(); }

    // Turns queued events into this frame's edges (the InputEdges hook calls it).
    void ProcessFrame();

    // Pointer -------------------------------------------------------------------------------
    bool PointerDown() const { return pointerDown_; }  // pressed this frame
    bool PointerHeld() const { return pointerHeld_; }  // down now (true on the press frame)
    bool PointerUp() const { return pointerUp_; }      // released this frame
    // Virtual pixels, 1280x720, y down; kept after release.
    Vec2 PointerPosition() const { return position_; }
    // Where the current (or last) press began.
    Vec2 PressPosition() const { return pressPosition_; }
    // Movement since the end of the previous frame.
    Vec2 PointerDelta() const { return position_ - previousPosition_; }

    // Keys ------------------------------------------------------------------------------------
    bool GetKeyDown(Key k) const { return Valid(k) && keysDown_[Index(k)]; }
    bool GetKey(Key k) const { return Valid(k) && keysHeld_[Index(k)]; }
    bool GetKeyUp(Key k) const { return Valid(k) && keysUp_[Index(k)]; }
    bool AnyKeyDown() const { return keysDown_.any(); }

    // Forgets held state and queued events (focus loss, tests).
    void Reset();

    // Window events go straight to the app (not queued: a resize must change the letterbox
    // before the next event is mapped).
    void SetWindowHandler(std::function<void(const WindowEvent&)> handler) {
        windowHandler_ = std::move(handler);
    }
    void ReportWindowEvent(const WindowEvent& e) const {
        if (windowHandler_) windowHandler_(e);
    }

    // Called with every event as it takes effect (dropped events are not reported), for
    // recording a session as a script. The frame is the one whose edges it produced.
    void SetObserver(std::function<void(uint64_t frame, const InputEvent&)> observer) {
        observer_ = std::move(observer);
    }
    // The frame number the observer reports; Install keeps it in step with the world.
    void SetFrame(uint64_t frame) { frame_ = frame; }

private:
    enum class Outcome { Applied, Dropped, Deferred };
    Outcome Apply(const InputEvent& e, bool& pointerChanged, std::bitset<kKeyCount>& keyChanged);
    bool Owns(const InputEvent& e) const;
    static bool Valid(Key k) { return k > Key::Unknown && k < Key::Count; }
    static size_t Index(Key k) { return static_cast<size_t>(k); }

    std::deque<InputEvent> queue_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool ownerIsFinger_ = false;
    int64_t ownerFinger_ = 0;
    Vec2 position_;
    Vec2 previousPosition_;
    Vec2 pressPosition_;
    std::bitset<kKeyCount> keysDown_, keysHeld_, keysUp_;
    std::function<void(const WindowEvent&)> windowHandler_;
    std::function<void(uint64_t, const InputEvent&)> observer_;
    uint64_t frame_ = 0;
};

}  // namespace kv
