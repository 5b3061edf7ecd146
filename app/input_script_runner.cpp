/*
 * Steps a script's commands against a running world in the gaps between frames. BeforeFrame hands
 * a fresh command to Execute and one still under way to Resume; a false from either ends the call,
 * and state_ then tells waiting from failure. Input commands queue events for the frame after
 * FrameCount() and set resumeFrame_, the count at which the script goes on. Each queued input also
 * restarts a watch for a scene change, which a later `wait-scene` consults. Fail is the common end
 * of a command that goes wrong: it stores the message and leaves index_ on that command.
 */
#include "app/input_script_runner.hpp"

#include <cstdio>

#include "battle/auto_player.hpp"
#include "battle/gameplay_controller.hpp"
#include "core/master.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/label.hpp"
#include "screens/level_result.hpp"

namespace korvane {
namespace {

using Op = InputScript::Op;

// Depth first, active objects only; counts matches down to the wanted one.
kv::GameObject* FindIn(kv::GameObject* obj, const InputScript::Target& t, int& left) {
    // An inactive or destroyed object hides its whole subtree, since its children are not visited
    // either.
    if (!obj || obj->IsDestroyed() || !obj->activeInHierarchy()) return nullptr;
    // A match is counted before its children are searched. For "Name[2]" left starts at 2: the
    // first match takes it to 1 and the search goes on below it, the second takes it to 0 and is
    // returned. A root has no parent, so a target with a parent name cannot match it.
    if (obj->name() == t.name && (t.parent.empty() || (obj->parent() && obj->parent()->name() == t.parent)))
        if (--left == 0) return obj;
    for (kv::GameObject* child : obj->children())
        if (kv::GameObject* found = FindIn(child, t, left)) return found;
    return nullptr;
}

// The label on the object, else the first active one below it.
const kv::Label* LabelOf(kv::GameObject* obj) {
    if (const auto* label = obj->GetComponent<kv::Label>()) return label;
    return obj->GetComponentInChildren<kv::Label>();
}

// The door transition is a root of its own (it outlives the scene it covers), so only the roots
// are looked at: this runs every frame after an input.
bool TransitionShown(const kv::World& world) {
    for (const kv::GameObject* root : world.roots())
        if (!root->IsDestroyed() && root->activeInHierarchy() && root->name() == InputScriptRunner::kTransitionName)
            return true;
    return false;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string SecondsWords(int64_t frames) {
    char buf[32];
    // Frames count as sixtieths of a second, so a timeout of 600 frames reads "10.0 s".
    std::snprintf(buf, sizeof buf, "%.1f s", static_cast<double>(frames) / 60.0);
    return buf;
}

std::string PointWords(kv::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

}  // namespace

InputScriptRunner::InputScriptRunner(kv::World& world, InputScript script)
    : world_(world),
      script_(std::move(script)),
      input_(std::make_unique<kv::ScriptedInput>(world)),
      loads_(std::make_shared<uint64_t>(0)) {
    // The lambda holds its own copy of the shared pointer and not `this`, so a load after the
    // runner is gone still has a counter to raise.
    world.AddSceneLoadedHook([loads = loads_](const std::string&) { ++*loads; });
}

// Starts the watch afresh, so after two taps in a row it is the second tap's change that counts.
// The load count is remembered as a baseline: with 3 loads at the input, a count of 4 in a later
// BeforeFrame means a scene was loaded since.
void InputScriptRunner::NoteInput() {
    inputPending_ = true;
    changeSeen_ = false;
    loadsAtInput_ = *loads_;
}

// Defined here because the header only declares ScriptedInput, and unique_ptr needs the complete
// type to delete it.
InputScriptRunner::~InputScriptRunner() = default;

// After a failure this is still the failing command's line, because Fail does not move index_.
int InputScriptRunner::currentLine() const {
    return index_ < script_.commands().size() ? script_.commands()[index_].line : 0;
}

kv::GameObject* InputScriptRunner::Find(const kv::World& world, const InputScript::Target& target) {
    // One countdown is shared by all roots, so an index counts matches across the whole scene and
    // not per root.
    int left = target.index;
    for (kv::GameObject* root : world.roots())
        if (kv::GameObject* found = FindIn(root, target, left)) return found;
    return nullptr;
}

// Needs a non-null `obj`. The edges count as on the screen: x = 1280 or y = 720 passes. `point` is
// already written when the off-screen check fails.
bool InputScriptRunner::ScreenPoint(kv::GameObject* obj, kv::Vec2& point, std::string& reason) {
    if (!AutoPlayer::CameraDrawing(obj)) {
        reason = "no camera draws " + Quoted(obj->name());
        return false;
    }
    point = AutoPlayer::ScreenPointOf(obj);
    if (point.x < 0 || point.y < 0 || point.x > kv::Letterbox::kVirtualWidth ||
        point.y > kv::Letterbox::kVirtualHeight) {
        reason = Quoted(obj->name()) + " is off the screen at " + PointWords(point);
        return false;
    }
    return true;
}

std::string InputScriptRunner::ResultLine(const LevelResult& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "level %d %s: %s stars=%d units_lost=%d enemies_killed=%d game_time=%.1f",
                  r.level, r.difficulty == GameDifficult::Hard ? "hard" : "normal",
                  r.isVictory ? "victory" : "defeat", r.star, r.unitsLost, r.enemiesKilled, r.gameTime);
    return buf;
}

bool InputScriptRunner::BeforeFrame() {
    // Looked at on every call, whatever command is under way, and latched: the doors may close and
    // open again during a `wait`, and a `wait-scene` after it must still know. It comes before the
    // commands so that a change in the last frame counts in this call.
    if (inputPending_ && !changeSeen_ && (*loads_ > loadsAtInput_ || TransitionShown(world_)))
        changeSeen_ = true;
    const auto& commands = script_.commands();
    // Commands that return true run on within the same call, so a row of expectations reads the
    // same frame, and a `press` followed directly by a `move` queues both for the same next frame.
    while (state_ == State::Running) {
        if (index_ >= commands.size()) {
            state_ = State::Finished;
            break;
        }
        const InputScript::Command& c = commands[index_];
        if (waiting_) {
            if (!Resume(c)) break;
            waiting_ = false;
            ++index_;
            continue;
        }
        if (!Execute(c)) {
            // Execute returns false after a failure too; only a script still running has something
            // to resume.
            if (state_ == State::Running) waiting_ = true;
            break;
        }
        ++index_;
    }
    return state_ == State::Running;
}

// Does nothing once the script has ended, so an earlier failure keeps its message. If the last
// command is a `wait` of 60 frames begun at frame 100, stopping at 160 finishes the script, while
// stopping at 159 fails it with `reason`.
void InputScriptRunner::Stop(const std::string& reason) {
    if (state_ != State::Running) return;
    const auto& commands = script_.commands();
    // Stopped while the last command's frames had all run: nothing was cut short.
    if (index_ + 1 == commands.size() && waiting_ && commands[index_].op != Op::WaitScene &&
        commands[index_].op != Op::WaitVisible && commands[index_].op != Op::Autoplay && !dragPressed_ &&
        world_.FrameCount() >= resumeFrame_) {
        // The scene, visibility and autoplay waits are left out above because they do not set
        // resumeFrame_, which may hold an older command's value. A drag with dragPressed_ set is
        // left out because resumeFrame_ then covers just the press, with the moves still to be
        // queued.
        state_ = State::Finished;
        return;
    }
    // Reached by an empty script stopped before its first BeforeFrame; without this,
    // commands[index_] below would read past the end.
    if (index_ >= commands.size()) {
        state_ = State::Finished;
        return;
    }
    Fail(commands[index_], reason);
}

// Returns false so that callers can write `return Fail(...)`; BeforeFrame then sees the changed
// state and does not wait.
bool InputScriptRunner::Fail(const InputScript::Command& c, const std::string& reason) {
    state_ = State::Failed;
    failure_ = script_.fileName() + ":" + std::to_string(c.line) + ": " + reason;
    return false;
}

// Looks the object up at the moment of the call, so the point is where it stands now. The failure
// is reported on the line of commands[index_], so `t` has to belong to the command under way.
bool InputScriptRunner::Resolve(const InputScript::Target& t, kv::Vec2& point) {
    if (t.isPoint) {
        point = t.point;
        return true;
    }
    kv::GameObject* obj = Find(world_, t);
    const InputScript::Command& c = script_.commands()[index_];
    if (!obj)
        return Fail(c, "no active object " + Quoted(t.text) + " in the scene " + Quoted(world_.sceneName()));
    std::string reason;
    if (!ScreenPoint(obj, point, reason)) return Fail(c, reason);
    return true;
}

bool InputScriptRunner::Execute(const InputScript::Command& c) {
    const uint64_t now = world_.FrameCount();
    const uint64_t next = now + 1;
    using T = kv::InputEvent::Type;
    // Returns true without setting resumeFrame_: the script does not wait for the event to be
    // played, and a `wait` has to supply the frames between recorded events.
    auto pointer = [&](T type) {
        input_->At(next).Event(kv::InputEvent::Pointer(type, c.a.point));
        NoteInput();
        return true;
    };
    auto key = [&](T type) {
        input_->At(next).Event(kv::InputEvent::KeyEvent(type, c.key));
        NoteInput();
        return true;
    };
    switch (c.op) {
        case Op::Tap: {
            kv::Vec2 p;
            if (!Resolve(c.a, p)) return false;
            input_->At(next).Tap(p);
            NoteInput();
            // Begun at frame 100, the tap presses on 101 and releases on 102, and the next command
            // runs once the count is 102.
            resumeFrame_ = next + 1;
            return false;
        }
        case Op::Drag:
            // B is found once the press has landed: build positions show only while a card
            // is being dragged.
            if (!Resolve(c.a, dragFrom_)) return false;
            input_->At(next).Press(dragFrom_);
            NoteInput();
            resumeFrame_ = next;
            // Tells Resume that the first wait is for the press and that the moves to B are still
            // to come.
            dragPressed_ = true;
            return false;
        case Op::Press:
            return pointer(T::PointerDown);
        case Op::Move:
            return pointer(T::PointerMove);
        case Op::Release:
            return pointer(T::PointerUp);
        case Op::Key:
            input_->At(next).KeyPress(c.key);
            NoteInput();
            resumeFrame_ = next + 1;
            return false;
        case Op::KeyDown:
            return key(T::KeyDown);
        case Op::KeyUp:
            return key(T::KeyUp);
        case Op::Wait:
            // A wait of no frames goes on at once. Returning false would cost a frame, since
            // BeforeFrame ends its loop there.
            if (c.frames <= 0) return true;
            resumeFrame_ = now + static_cast<uint64_t>(c.frames);
            return false;
        case Op::WaitScene:
        case Op::WaitVisible:
            // The first check is made right away, so a condition that already holds costs no
            // frame. With 600 frames from frame 100, the last check is at 700, and a timeout of 0
            // fails at once if the condition does not hold.
            deadlineFrame_ = now + static_cast<uint64_t>(c.frames);
            return Resume(c);
        case Op::ExpectScene:
            if (world_.sceneName() == c.name) return true;
            return Fail(c, "the scene is " + Quoted(world_.sceneName()) + ", expected " + Quoted(c.name));
        case Op::ExpectVisible:
            if (Find(world_, c.a)) return true;
            return Fail(c, "no active object " + Quoted(c.a.text) + " in the scene " + Quoted(world_.sceneName()));
        case Op::ExpectLabel: {
            kv::GameObject* obj = Find(world_, c.a);
            if (!obj)
                return Fail(c, "no active object " + Quoted(c.a.text) + " in the scene " +
                                   Quoted(world_.sceneName()));
            const kv::Label* label = LabelOf(obj);
            if (!label) return Fail(c, Quoted(c.a.text) + " has no label");
            if (label->text() == c.text) return true;
            return Fail(c, Quoted(c.a.text) + " shows " + Quoted(label->text()) + ", expected " + Quoted(c.text));
        }
        case Op::Autoplay:
            return StartAutoplay(c);
        case Op::Background:
        case Op::Foreground: {
            // Takes no frame by itself: a `foreground` directly after a `background` runs in the
            // same call, so a `wait` between them is what lets the game run while away.
            const bool away = c.op == Op::Background;
            if (onBackground) {
                onBackground(away);
            } else {
                world_.SendApplicationPause(away);
                if (auto* in = world_.Service<kv::Input>(); in && away) in->Reset();
            }
            return true;
        }
        case Op::Screenshot:
            return Screenshot(c);
    }
    return true;
}

bool InputScriptRunner::Resume(const InputScript::Command& c) {
    const uint64_t now = world_.FrameCount();
    switch (c.op) {
        case Op::WaitScene: {
            const bool shown = world_.sceneName() == c.name && !world_.sceneLoadPending() &&
                               !TransitionShown(world_);
            // After a tap on Replay the scene name matches from the start, so the name alone would
            // let the script go on too early; changeSeen_ holds it back. Success clears
            // inputPending_, so a second `wait-scene` with no input between looks at the scene
            // alone.
            if (shown && (!inputPending_ || changeSeen_)) {
                inputPending_ = false;
                return true;
            }
            if (now < deadlineFrame_) return false;
            if (shown)
                return Fail(c, "the scene " + Quoted(c.name) + " is shown, but no scene change followed the last " +
                                   "input within " + SecondsWords(c.frames));
            return Fail(c, "the scene " + Quoted(c.name) + " was not shown within " + SecondsWords(c.frames) +
                               " (the scene is " + Quoted(world_.sceneName()) + ")");
        }
        case Op::WaitVisible:
            if (Find(world_, c.a)) return true;
            if (now >= deadlineFrame_)
                return Fail(c, "no active object " + Quoted(c.a.text) + " within " + SecondsWords(c.frames) +
                                   " in the scene " + Quoted(world_.sceneName()));
            return false;
        case Op::Autoplay:
            return AutoplayDone(c);
        case Op::Drag: {
            // Passes here twice. Begun at frame 100, the press lands on 101; at 101 B is looked up
            // and the moves are queued from 102, with resumeFrame_ at 101 + 10 + 1 = 112. At 112
            // dragPressed_ is false and the drag is done.
            if (now < resumeFrame_) return false;
            if (!dragPressed_) return true;
            dragPressed_ = false;
            kv::Vec2 to;
            if (!Resolve(c.b, to)) return false;
            input_->At(now + 1).MoveAlong({dragFrom_, to}, InputScript::kDragFrames).Release(to);
            resumeFrame_ = now + InputScript::kDragFrames + 1;
            return false;
        }
        default:
            // Taps, key presses and plain waits need nothing but their frame count.
            return now >= resumeFrame_;
    }
}

// Draws the world as the last frame left it and takes no frame, so the following command sees the
// same state.
bool InputScriptRunner::Screenshot(const InputScript::Command& c) {
    auto* assets = world_.Service<kv::AssetCache>();
    if (!assets) return Fail(c, "screenshot: nothing to draw with");
    kv::OffscreenTarget target(*assets);
    if (!target.ok()) return Fail(c, "screenshot: no surface to draw on");
    target.Draw(world_);
    std::string error;
    if (!target.SavePng(c.name, &error)) return Fail(c, "cannot write the screenshot " + c.name + ": " + error);
    return true;
}

bool InputScriptRunner::StartAutoplay(const InputScript::Command& c) {
    const GameplayController* gameplay = Master::Gameplay.Get();
    if (!gameplay) return Fail(c, "autoplay: the scene " + Quoted(world_.sceneName()) + " has no battle");
    // Both clocks are noted here because the limits run from the `autoplay` command, not from the
    // start of the battle.
    autoplayStartGameTime_ = world_.time().GameTime();
    autoplayStartRealTime_ = world_.time().RealTime();
    autoplayDecided_ = false;
    // A battle already decided gets no player; AutoplayDone then prints its result and finishes in
    // the same call.
    if (!gameplay->lastResult) world_.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    return AutoplayDone(c);
}

bool InputScriptRunner::AutoplayDone(const InputScript::Command& c) {
    const GameplayController* gameplay = Master::Gameplay.Get();
    AutoPlayer* player = world_.FindObjectOfType<AutoPlayer>();
    // Checked first, since the result is read through the controller. Each way out that ends the
    // command also destroys the player, so it does not go on playing under later commands.
    if (!gameplay) {
        if (player) world_.Destroy(player->gameObject());
        return Fail(c, "autoplay: the battle was left before it was decided (the scene is " +
                           Quoted(world_.sceneName()) + ")");
    }
    if (gameplay->lastResult) {
        // This branch can run for several frames while the player finishes its gesture; the flag
        // keeps the result line from being printed more than once.
        if (!autoplayDecided_) {
            autoplayDecided_ = true;
            std::printf("%s\n", ResultLine(*gameplay->lastResult).c_str());
            std::fflush(stdout);
        }
        // A gesture under way is finished first, so the finger is lifted before the script
        // touches the screen again.
        if (player && player->IsBusy()) return false;
        if (player) world_.Destroy(player->gameObject());
        return true;
    }
    const kv::Time& time = world_.time();
    // The limits are 1800 s of game time and 3600 s of real time; the second ends a battle whose
    // game clock runs slowly or stands still. They come after the result check, so a battle
    // decided just past the limit still counts.
    if (time.GameTime() - autoplayStartGameTime_ > kAutoplayGameTimeLimit ||
        time.RealTime() - autoplayStartRealTime_ > 2 * kAutoplayGameTimeLimit) {
        if (player) world_.Destroy(player->gameObject());
        return Fail(c, "autoplay: the battle was not decided after " +
                           std::to_string(static_cast<int>(kAutoplayGameTimeLimit / 60)) + " minutes of game time");
    }
    return false;
}

}  // namespace korvane
