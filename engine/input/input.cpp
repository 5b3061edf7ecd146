/*
 * Turns queued events into one frame's edges. ProcessFrame clears the previous edges, then hands
 * events from the front of the queue to Apply, which updates the state and answers applied,
 * dropped or deferred. A deferred event stays at the front and ends the frame, so order is kept.
 * Held flags and pointer ownership carry over between frames, while the record of what has changed
 * lasts for one ProcessFrame call.
 */
#include "engine/input/input.hpp"

#include "engine/scene/world.hpp"

namespace kv {

Input* Input::Install(World& world) {
    if (Input* existing = world.Service<Input>()) return existing;
    Input* input = world.EmplaceService<Input>();
    World* w = &world;
    world.AddPhaseHook(Phase::InputEdges, [w] {
        // Looked up each frame: the hook must not outlive the service.
        if (Input* in = w->Service<Input>()) {
            // The frame number goes in first because the observer receives it during ProcessFrame.
            in->SetFrame(w->FrameCount());
            in->ProcessFrame();
        }
    });
    return input;
}

void Input::ProcessFrame() {
    pointerDown_ = pointerUp_ = false;
    keysDown_.reset();
    keysUp_.reset();
    // Saved before any event applies, so PointerDelta sums all of this frame's moves.
    previousPosition_ = position_;
    bool pointerChanged = false;
    std::bitset<kKeyCount> keyChanged;
    while (!queue_.empty()) {
        // A copy, because the observer still needs the event after pop_front destroys the queued
        // one.
        const InputEvent e = queue_.front();
        const Outcome o = Apply(e, pointerChanged, keyChanged);
        if (o == Outcome::Deferred) break;
        queue_.pop_front();
        if (o == Outcome::Applied && observer_) observer_(frame_, e);
    }
}

bool Input::Owns(const InputEvent& e) const {
    if (e.source == InputEvent::Source::Finger) return ownerIsFinger_ && ownerFinger_ == e.fingerId;
    return !ownerIsFinger_;
}

Input::Outcome Input::Apply(const InputEvent& e, bool& pointerChanged,
                            std::bitset<kKeyCount>& keyChanged) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            if (pointerHeld_) return Outcome::Dropped;  // another source, or a double press
            // Down, up, down queued together takes three frames: the first down sets
            // pointerChanged, the up waits for the next frame, and the second down for the one
            // after.
            if (pointerChanged) return Outcome::Deferred;
            pointerChanged = true;
            pointerHeld_ = pointerDown_ = true;
            ownerIsFinger_ = e.source == InputEvent::Source::Finger;
            ownerFinger_ = e.fingerId;
            position_ = pressPosition_ = e.position;
            return Outcome::Applied;
        case T::PointerMove:
            // While held, the owner alone may move the pointer; otherwise a finger's move is
            // dropped, as hovering belongs to the mouse.
            if (pointerHeld_ ? !Owns(e) : e.source == InputEvent::Source::Finger)
                return Outcome::Dropped;
            position_ = e.position;
            return Outcome::Applied;
        case T::PointerUp:
            if (!pointerHeld_ || !Owns(e)) return Outcome::Dropped;
            if (pointerChanged) return Outcome::Deferred;
            pointerChanged = true;
            pointerHeld_ = false;
            pointerUp_ = true;
            ownerIsFinger_ = false;
            position_ = e.position;
            return Outcome::Applied;
        case T::KeyDown:
        case T::KeyUp: {
            if (!Valid(e.key)) return Outcome::Dropped;
            const size_t k = Index(e.key);
            const bool down = e.type == T::KeyDown;
            // Tested before the deferral below, so an event that changes nothing is discarded
            // instead of holding up the queue.
            if (keysHeld_[k] == down) return Outcome::Dropped;  // auto-repeat, stray release
            if (keyChanged[k]) return Outcome::Deferred;
            keyChanged[k] = true;
            keysHeld_[k] = down;
            (down ? keysDown_ : keysUp_)[k] = true;
            return Outcome::Applied;
        }
    }
    return Outcome::Dropped;
}

void Input::Reset() {
    queue_.clear();
    pointerDown_ = pointerHeld_ = pointerUp_ = false;
    ownerIsFinger_ = false;
    // Makes PointerDelta read zero after a reset; the position itself is kept.
    previousPosition_ = position_;
    keysDown_.reset();
    keysHeld_.reset();
    keysUp_.reset();
}

}  // namespace kv
