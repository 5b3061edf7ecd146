/*
 * Keeps a timeline of events keyed by frame and feeds it to Input as the world runs. The chained
 * calls go through Schedule, which stores an event at the cursor and moves the cursor on. Each
 * frame the PlatformEvents hook runs Pump, which queues what has come due and erases it, so an
 * empty timeline means the script is done. Hook and driver share one State on the heap.
 */
#include "engine/input/scripted_input.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"

namespace kv {

struct ScriptedInput::State {
    World* world = nullptr;
    uint64_t cursor = 0;
    Vec2 last;
    std::multimap<uint64_t, InputEvent> pending;  // equal frames keep insertion order

    void Pump() {
        const uint64_t now = world->FrameCount();
        Input* input = world->Service<Input>();
        if (!input) {
            if (!pending.empty())
                Log::WarningOnce("scripted-input-no-input",
                                 "scripted input: Input is not installed, events dropped");
            pending.clear();
            return;
        }
        // Takes everything up to and including the current frame, so an entry from an earlier
        // frame is delivered late rather than left behind.
        auto end = pending.upper_bound(now);
        for (auto it = pending.begin(); it != end; ++it) input->Queue(it->second);
        pending.erase(pending.begin(), end);
    }
    // The frame now counted may already be past its PlatformEvents phase, so the earliest usable
    // one is the next.
    void CatchUp() { cursor = std::max(cursor, world->FrameCount() + 1); }
};

ScriptedInput::ScriptedInput(World& world) : state_(std::make_unique<State>()) {
    state_->world = &world;
    state_->cursor = world.FrameCount() + 1;
    // The hook holds a raw pointer to State, which is why the destructor must remove the hook
    // while the world lives.
    hook_ = world.AddPhaseHook(Phase::PlatformEvents, [s = state_.get()] { s->Pump(); });
}

ScriptedInput::~ScriptedInput() {
    // A driver may outlive its world (member order in a fixture): then there is nothing to undo.
    if (World::IsLive(state_->world)) state_->world->RemovePhaseHook(hook_);
}

ScriptedInput& ScriptedInput::At(uint64_t frame) {
    // An absolute frame may lie in the past; the next Wait or Schedule then pulls the cursor up to
    // the coming frame.
    state_->cursor = frame;
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    state_->CatchUp();
    if (frames > 0) state_->cursor += static_cast<uint64_t>(frames);
    return *this;
}

ScriptedInput& ScriptedInput::Schedule(const InputEvent& e, int advance) {
    state_->CatchUp();
    state_->pending.emplace(state_->cursor, e);
    // Records the scheduled position, not the one Input has reached, so Release() can be chained
    // before any frame has run.
    if (e.IsPointer()) state_->last = e.position;
    state_->cursor += static_cast<uint64_t>(advance);
    return *this;
}

// With no advance, the next scheduled call lands on the same frame, after this event.
ScriptedInput& ScriptedInput::Event(const InputEvent& e) { return Schedule(e, 0); }

ScriptedInput& ScriptedInput::Press(Vec2 p) {
    return Schedule(InputEvent::Pointer(InputEvent::Type::PointerDown, p), 1);
}

ScriptedInput& ScriptedInput::MoveTo(Vec2 p) {
    return Schedule(InputEvent::Pointer(InputEvent::Type::PointerMove, p), 1);
}

ScriptedInput& ScriptedInput::Release() { return Release(state_->last); }

ScriptedInput& ScriptedInput::Release(Vec2 p) {
    return Schedule(InputEvent::Pointer(InputEvent::Type::PointerUp, p), 1);
}

ScriptedInput& ScriptedInput::Tap(Vec2 p) { return Press(p).Release(p); }

ScriptedInput& ScriptedInput::MoveAlong(const std::vector<Vec2>& path, int frames) {
    // An empty path still takes up its frames, except that here a count below 1 adds none.
    if (path.empty()) return Wait(frames);
    frames = std::max(frames, 1);
    // cumulative[i] is the distance along the path from its start to point i.
    std::vector<float> cumulative(path.size(), 0.0f);
    for (size_t i = 1; i < path.size(); ++i)
        cumulative[i] = cumulative[i - 1] + Vec2::Distance(path[i - 1], path[i]);
    const float total = cumulative.back();
    size_t seg = 1;
    for (int f = 1; f <= frames; ++f) {
        Vec2 p = path.back();
        // The last frame, and a path of no length, use the end point directly. This also covers a
        // single point, for which path[seg] would be out of range.
        if (f < frames && total > 0) {
            // With legs of 100 and 300 over 4 frames, the targets are 100, 200 and 300. Frame 1
            // ends the first leg, and frame 2 lies (200 - 100) / 300, a third of the way, along
            // the second. Targets only grow, so seg never has to go back.
            const float target = total * static_cast<float>(f) / static_cast<float>(frames);
            while (seg + 1 < path.size() && cumulative[seg] < target) ++seg;
            const float len = cumulative[seg] - cumulative[seg - 1];
            // A repeated point gives a leg of no length; 1 avoids dividing by zero.
            const float t = len > 0 ? (target - cumulative[seg - 1]) / len : 1.0f;
            p = path[seg - 1] + (path[seg] - path[seg - 1]) * t;
        }
        MoveTo(p);
    }
    return *this;
}

ScriptedInput& ScriptedInput::Drag(const std::vector<Vec2>& path, int frames) {
    if (path.empty()) return *this;
    // Takes frames + 2 frames in all: a drag over 20 has its press, 20 moves and the release.
    return Press(path.front()).MoveAlong(path, frames).Release(path.back());
}

ScriptedInput& ScriptedInput::KeyDown(Key k) {
    return Schedule(InputEvent::KeyEvent(InputEvent::Type::KeyDown, k), 1);
}

ScriptedInput& ScriptedInput::KeyUp(Key k) {
    return Schedule(InputEvent::KeyEvent(InputEvent::Type::KeyUp, k), 1);
}

ScriptedInput& ScriptedInput::KeyPress(Key k) { return KeyDown(k).KeyUp(k); }

uint64_t ScriptedInput::cursor() const { return state_->cursor; }

bool ScriptedInput::Done() const { return state_->pending.empty(); }

uint64_t ScriptedInput::LastFrame() const {
    return state_->pending.empty() ? 0 : state_->pending.rbegin()->first;
}

}  // namespace kv
