#pragma once
// Plays an input script against a running world, frame by frame, through the engine's scripted
// input: taps and drags reach the game exactly as a finger's would.
//
// The app calls BeforeFrame() before every World::Step(). Commands run in order until one has
// to wait for frames: an input command queues its events for the coming frames (`tap` presses
// on the next frame and releases on the one after) and the next command runs once they have
// been played; `wait N` lets N frames run; `wait-scene`, `wait-visible` and `autoplay` look
// again before each frame. Expectations read the world as the last frame left it.
//
// "The centre" of a named object is its own enabled collider's world centre, else its
// position, mapped through the camera that draws its layer to virtual screen pixels. A name is
// found among active objects only, depth first over the roots.
//
// `wait-scene NAME` is satisfied when NAME is the scene, no load is pending and no door
// transition ("Transition") is on screen; after an input command it also needs that input's
// scene change (a transition or a load) to have happened, so a tap that reloads the current
// scene (Replay) or opens a panel behind the doors is waited for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/input_script.hpp"

namespace kv {
class GameObject;
class ScriptedInput;
class World;
}  // namespace kv

class LevelResult;

namespace korvane {

class InputScriptRunner {
public:
    enum class State { Running, Finished, Failed };

    // The door transition's object while it covers a scene change.
    static constexpr const char* kTransitionName = "Transition";
    // An autoplayed battle still undecided after this much game time fails the script.
    static constexpr double kAutoplayGameTimeLimit = 30.0 * 60.0;

    InputScriptRunner(kv::World& world, InputScript script);
    ~InputScriptRunner();
    InputScriptRunner(const InputScriptRunner&) = delete;
    InputScriptRunner& operator=(const InputScriptRunner&) = delete;

    // Runs every command that is due before the next frame. Returns true while the world
    // should step on; false once the script has finished or failed.
    bool BeforeFrame();
    // The world stopped before the script ended (quit, --frames); `reason` says why.
    void Stop(const std::string& reason);

    // How `background` and `foreground` reach the game; by default the application pause
    // message (and, going away, the input forgets what is held).
    std::function<void(bool background)> onBackground;

    State state() const { return state_; }
    // "FILE:LINE: reason" of a failed script.
    const std::string& failure() const { return failure_; }
    // The line of the command under way (0 once finished).
    int currentLine() const;

    // The first active object named like `target` (parent and index included), or null.
    static kv::GameObject* Find(const kv::World& world, const InputScript::Target& target);
    // The virtual screen point of `obj`'s centre; false (with a reason) when no camera draws it
    // or it lies off the screen.
    static bool ScreenPoint(kv::GameObject* obj, kv::Vec2& point, std::string& reason);
    // "level N normal|hard: victory|defeat stars=S units_lost=U enemies_killed=K game_time=T".
    static std::string ResultLine(const LevelResult& result);

private:
    // Runs command `index_`; false when it has to wait (or failed).
    bool Execute(const InputScript::Command& c);
    // Whether the command under way has finished waiting; false while it waits (or failed). It
    // may queue the next part of its gesture.
    bool Resume(const InputScript::Command& c);
    bool Resolve(const InputScript::Target& t, kv::Vec2& point);
    bool Fail(const InputScript::Command& c, const std::string& reason);
    bool Screenshot(const InputScript::Command& c);
    void NoteInput();
    bool StartAutoplay(const InputScript::Command& c);
    bool AutoplayDone(const InputScript::Command& c);

    kv::World& world_;
    InputScript script_;
    std::unique_ptr<kv::ScriptedInput> input_;
    State state_ = State::Running;
    std::string failure_;
    size_t index_ = 0;
    bool waiting_ = false;
    uint64_t resumeFrame_ = 0;  // input and wait: go on once FrameCount() reaches it
    uint64_t deadlineFrame_ = 0;  // wait-scene, wait-visible: fail after this frame
    // Scene changes after the script's last input: wait-scene then waits for that change (a
    // door transition or a load) before it looks at the scene.
    bool inputPending_ = false;
    bool changeSeen_ = false;
    uint64_t loadsAtInput_ = 0;
    std::shared_ptr<uint64_t> loads_;  // counted by a scene-loaded hook that may outlive us
    // drag: the press has been queued; the moves wait for it to land.
    bool dragPressed_ = false;
    kv::Vec2 dragFrom_;
    double autoplayStartGameTime_ = 0;
    double autoplayStartRealTime_ = 0;
    bool autoplayDecided_ = false;
};

}  // namespace korvane
