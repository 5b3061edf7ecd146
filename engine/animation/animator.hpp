#pragma once
// Plays clips from the ClipLibrary as named states on one layer.
//
// Install the module once per world (AnimationSystem::Install, or Animator::Install which does the
// same); every animator then advances in the Animators phase, after physics.
//
// Rules:
//  - Play(state) switches at once: the state reads back and its normalized time is 0. Playing
//    the current state restarts it. An unknown state is a warning and changes nothing.
//  - Normalized time is the state's time over its clip's length and keeps growing past 1, for
//    looping clips too (2.5: two and a half runs). A clip without length, or a missing clip,
//    counts as one second long, so completion watches still end.
//  - Time runs by the frame's game step (or real step with useRealTime) times the animator's
//    speed times the state's speed; speed 0 holds the frame. A disabled animator, or one on an
//    inactive object, is frozen where it is.
//  - A state with `next` moves on once its normalized time has exceeded 1: on the following step
//    it starts blending into `next` for transitionDuration seconds (IsInTransition is true and
//    the current state still reads as the old one), then `next` becomes current. So a watch
//    that waits for "exceeds 1 and not in transition" sees the end of every state.
//  - What a clip drives sits on the clip's `target` (a child path below the animator's object;
//    empty: the object itself): frames set the sprite of its SpriteRenderer, tracks its local
//    position and local scale, and the alpha track its first Fadable (else the animator
//    object's). Tracks interpolate linearly between keys and hold the end keys outside them;
//    only the tracks a clip has are written.
//  - Before the first step or Play, the animator reads as being in its default state (empty:
//    the first of its list) at normalized time 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator_state.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace kv {

class GameObject;
class SpriteRenderer;
class World;

class Animator : public Component {
    KV_COMPONENT(Animator)
  public:
    // Same as AnimationSystem::Install.
    static void Install(World& world);

    void Play(const std::string& state);
    bool IsState(std::string_view name) const;
    bool HasState(std::string_view name) const;
    // Empty when the animator has no states.
    const std::string& CurrentStateName() const;
    float NormalizedTime() const;
    bool IsInTransition() const;
    // The frame (sprite name) shown now; empty when the clip has no frames.
    const std::string& CurrentFrameName() const { return frameName_; }

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool useRealTime() const { return useRealTime_; }
    void SetUseRealTime(bool on) { useRealTime_ = on; }
    const std::string& defaultState() const { return defaultState_; }
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    const std::vector<AnimatorState>& states() const { return states_; }
    void AddState(AnimatorState state) { states_.push_back(std::move(state)); }
    void AddState(std::string name, std::string clip, float speed = 1, std::string next = {},
                  float transitionDuration = 0) {
        states_.push_back({std::move(name), std::move(clip), speed, std::move(next), transitionDuration});
    }

    // One frame of this animator: advances by the frame step of its clock and applies the pose.
    // Called by AnimationSystem.
    void Step();
    // Advances by `seconds` (before speeds) and applies the pose.
    void Advance(double seconds);

    // Fields settable from templates.
    std::vector<AnimatorState> states_;
    std::string defaultState_;
    float speed_ = 1;
    bool useRealTime_ = false;

  protected:

  private:
    // One state being played: where it is, its clip and what the clip drives.
    struct Playing {
        int state = -1;
        double time = 0;
        // Looked up lazily, also from const readers.
        mutable const AnimationClip* clip = nullptr;
        mutable uint64_t clipGeneration = ~uint64_t{0};
        mutable bool clipLooked = false;
        bool resolved = false;
        Ref<GameObject> target;
        Ref<SpriteRenderer> renderer;
        Ref<Component> fadable;
    };
    struct Pose {
        const std::string* frame = nullptr;
        bool hasPosition = false, hasScale = false, hasAlpha = false;
        Vec3 position, scale;
        float alpha = 1;
    };

    int FindState(std::string_view name) const;
    int DefaultIndex() const;
    void Enter(Playing& p, int state);
    const AnimationClip* ClipOf(const Playing& p) const;
    void Resolve(Playing& p);
    double LengthOf(const Playing& p) const;
    double NormalizedOf(const Playing& p) const;
    Pose Sample(const Playing& p) const;
    void Apply();
    void EnsureEntered();

    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    double transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    std::string frameName_;
};

}  // namespace kv
