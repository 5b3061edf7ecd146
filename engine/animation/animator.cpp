/*
 * Plays named states, each showing one clip, and writes the sampled pose to a scene object. A step
 * enters the default state if needed, follows the next link of a finished state, advances the
 * clocks, then samples and applies the pose, blending two clips during a transition. The current
 * and incoming states each carry their own time and cached lookups, so resetting one drops its
 * caches as well. Play may interrupt at any point and cancels a running transition.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/clip_library.hpp"
#include "engine/core/log.hpp"
#include "engine/render/fadable.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace kv {

KV_REGISTER_RECORD(AnimatorState) {
    r.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("next", &AnimatorState::next)
        .Field("transitionDuration", &AnimatorState::transitionDuration);
}

KV_REGISTER_TYPE(Animator, Component) {
    t.Field("states", &Animator::states_)
        .Field("defaultState", &Animator::defaultState_)
        .Field("speed", &Animator::speed_)
        .Field("useRealTime", &Animator::useRealTime_);
}

namespace {

// Frame steps are sums of 1/60 and land a hair below frame and loop boundaries.
constexpr double kBoundaryEpsilon = 1e-6;

// Interpolates linearly between neighbouring keys and holds the first and last values outside
// them. The track must be non-empty, which Sample checks, and sorted by time. Keys at 0 and 2 with
// values 10 and 20 give w = 0.25 and so 12.5 at t = 0.5.
template <class Key>
auto SampleTrack(const std::vector<Key>& keys, double t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Two inner keys with the same time make a jump: the scan passes both, so the later value
    // counts from that time on.
    size_t i = 1;
    while (i + 1 < keys.size() && keys[i].time <= t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const double span = static_cast<double>(b.time) - a.time;
    const float w = span > 0 ? static_cast<float>((t - a.time) / span) : 1.0f;
    return a.value * (1 - w) + b.value * w;
}

float Lerp(float a, float b, float w) {
    return a * (1 - w) + b * w;
}
Vec3 Lerp(Vec3 a, Vec3 b, float w) {
    return a * (1 - w) + b * w;
}

// Returned as a Component, which Resolve stores and Apply casts back to Fadable when it sets the
// alpha.
Component* FirstFadable(GameObject* obj) {
    if (!obj) return nullptr;
    for (auto& c : obj->components())
        if (!c->IsDestroyed() && dynamic_cast<Fadable*>(c.get())) return c.get();
    return nullptr;
}

}  // namespace

void Animator::Install(World& world) {
    AnimationSystem::Install(world);
}

// States ----------------------------------------------------------------------------------

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 only when there are no states; an unset or unknown default falls back to the first one.
int Animator::DefaultIndex() const {
    if (states_.empty()) return -1;
    if (!defaultState_.empty()) {
        int i = FindState(defaultState_);
        if (i >= 0) return i;
        Log::WarningOnce("animator default " + defaultState_,
                         "animator default state \"" + defaultState_ + "\" is not one of its states");
    }
    return 0;
}

bool Animator::HasState(std::string_view name) const {
    return FindState(name) >= 0;
}

// Before anything has been entered this reports the state that would be entered first. During a
// transition it is still the state being left.
const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    int i = current_.state >= 0 && current_.state < static_cast<int>(states_.size()) ? current_.state
                                                                                     : DefaultIndex();
    return i >= 0 ? states_[static_cast<size_t>(i)].name : kNone;
}

bool Animator::IsState(std::string_view name) const {
    return !states_.empty() && CurrentStateName() == name;
}

// Neither wrapped nor capped: 2.5 on a looping clip means halfway through the third pass.
float Animator::NormalizedTime() const {
    if (current_.state < 0 || current_.state >= static_cast<int>(states_.size())) return 0;
    return static_cast<float>(NormalizedOf(current_));
}

bool Animator::IsInTransition() const {
    return inTransition_;
}

void Animator::Enter(Playing& p, int state) {
    // Assigning a fresh value resets the time and also the cached clip and targets, which belong
    // to the old state.
    p = Playing{};
    p.state = state;
}

void Animator::EnsureEntered() {
    const int n = static_cast<int>(states_.size());
    if (current_.state >= 0 && current_.state < n) {
        // An incoming index past the end only drops the transition; the current state plays on.
        if (inTransition_ && next_.state >= n) inTransition_ = false;
        return;
    }
    inTransition_ = false;
    if (int d = DefaultIndex(); d >= 0) Enter(current_, d);
}

// Playing the current state again restarts it from zero. An unknown name leaves playback as it
// was.
void Animator::Play(const std::string& state) {
    int i = FindState(state);
    if (i < 0) {
        Log::WarningOnce("animator state " + state, "animator has no state \"" + state + "\"");
        return;
    }
    Enter(current_, i);
    next_ = Playing{};
    inTransition_ = false;
    // The first frame shows at once, so nothing is drawn in the old pose after a Play.
    if (IsActiveAndEnabled()) Apply();
}

// Clips -----------------------------------------------------------------------------------

const AnimationClip* Animator::ClipOf(const Playing& p) const {
    if (p.state < 0 || p.state >= static_cast<int>(states_.size()) || !gameObject()) return nullptr;
    ClipLibrary* lib = world().Service<ClipLibrary>();
    if (!lib) return nullptr;
    // The result, even a miss, is kept until the library's generation changes. A step asks for the
    // clip several times, so this saves repeated searches by name.
    if (!p.clipLooked || p.clipGeneration != lib->generation()) {
        const std::string& name = states_[static_cast<size_t>(p.state)].clip;
        p.clip = lib->Find(name);
        p.clipGeneration = lib->generation();
        p.clipLooked = true;
        if (!p.clip) Log::WarningOnce("animation clip " + name, "animation clip \"" + name + "\" not found");
    }
    return p.clip;
}

double Animator::LengthOf(const Playing& p) const {
    const AnimationClip* clip = ClipOf(p);
    double len = clip ? clip->Length() : 0.0;
    // One second stands in for a missing or zero-length clip, which avoids a division by zero and
    // lets such a state still finish and move on to its next.
    return len > 0 ? len : 1.0;
}

double Animator::NormalizedOf(const Playing& p) const {
    return p.time / LengthOf(p);
}

void Animator::Resolve(Playing& p) {
    const AnimationClip* clip = ClipOf(p);
    if (p.resolved && p.clip == clip) return;
    p.resolved = true;
    p.target = nullptr;
    p.renderer = nullptr;
    p.fadable = nullptr;
    if (!clip) return;
    GameObject* self = gameObject();
    GameObject* target = clip->target.empty() ? self : self->FindChild(clip->target);
    // The lookup already counts as done, so a child added later is normally not found until the
    // state is entered anew. The frame name still follows the clip meanwhile.
    if (!target) {
        Log::WarningOnce("animation target " + clip->name + "/" + clip->target,
                         "animation clip \"" + clip->name + "\": no child \"" + clip->target + "\"");
        return;
    }
    p.target = target;
    p.renderer = target->GetComponent<SpriteRenderer>();
    Component* fadable = FirstFadable(target);
    // Alpha may fall back to the animator's own object, while the sprite renderer must sit on the
    // target itself.
    if (!fadable && target != self) fadable = FirstFadable(self);
    p.fadable = fadable;
}

Animator::Pose Animator::Sample(const Playing& p) const {
    Pose pose;
    const AnimationClip* clip = ClipOf(p);
    if (!clip) return pose;
    const double len = clip->Length();
    double t = p.time;
    if (len <= 0) {
        t = 0;
    } else if (clip->loop) {
        // With a length of 0.5 and t = 1.2, u is 2.4, two cycles are removed and t becomes 0.2.
        // The epsilon can round a time just short of the boundary up to the new pass, leaving a
        // tiny negative rest that the max turns into zero.
        const double u = t / len;
        const double cycles = std::floor(u + kBoundaryEpsilon);
        t = std::max(0.0, u - cycles) * len;
    } else {
        t = std::min(t, len);
    }
    if (!clip->frames.empty()) {
        const size_t n = clip->frames.size();
        size_t i = 0;
        if (clip->frameTime > 0) {
            // With four frames of 0.1 s, t = 0.25 picks index 2. At the full length, 0.4, the
            // division reaches 4, one past the end, so the index is limited to 3 and the last
            // frame holds.
            const double f = std::floor(t / clip->frameTime + kBoundaryEpsilon);
            i = f <= 0 ? 0 : std::min(static_cast<size_t>(f), n - 1);
        }
        // Borrowed from the clip rather than copied, so a pose is meant for use within the call
        // that sampled it.
        pose.frame = &clip->frames[i];
    }
    if (!clip->position.empty()) {
        pose.hasPosition = true;
        pose.position = SampleTrack(clip->position, t);
    }
    if (!clip->scale.empty()) {
        pose.hasScale = true;
        pose.scale = SampleTrack(clip->scale, t);
    }
    if (!clip->alpha.empty()) {
        pose.hasAlpha = true;
        pose.alpha = SampleTrack(clip->alpha, t);
    }
    return pose;
}

// Stepping --------------------------------------------------------------------------------

void Animator::Step() {
    const Time& time = world().time();
    Advance(useRealTime_ ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void Animator::Advance(double seconds) {
    EnsureEntered();
    // A negative index here means there is no state to enter, so readers see an empty frame name.
    if (current_.state < 0) {
        frameName_.clear();
        return;
    }
    // A finished state moves on one step after its end was reached, so that whoever waits for
    // the end sees it outside a transition.
    if (!inTransition_) {
        const AnimatorState& st = states_[static_cast<size_t>(current_.state)];
        // The same float that readers see, so "exceeds 1" means one thing everywhere.
        if (!st.next.empty() && NormalizedTime() > 1.0f) {
            int n = FindState(st.next);
            if (n < 0) {
                Log::WarningOnce(
                    "animator state " + st.next,
                    "animator state \"" + st.name + "\" goes to unknown state \"" + st.next + "\"");
            } else if (st.transitionDuration <= 0) {
                // Switches without a blend. The new state starts at zero, without the time by
                // which the old one overran, and is advanced in this same step.
                Enter(current_, n);
            } else {
                transitionDuration_ = st.transitionDuration;
                Enter(next_, n);
                inTransition_ = true;
                transitionElapsed_ = 0;
            }
        }
    }
    const double step = seconds * speed_;
    // Negative speeds run a state backwards, but its time stops at zero.
    current_.time = std::max(0.0, current_.time + step * states_[static_cast<size_t>(current_.state)].speed);
    if (inTransition_) {
        next_.time = std::max(0.0, next_.time + step * states_[static_cast<size_t>(next_.state)].speed);
        // The blend follows the animator's speed but not the speeds of the states: at speed 2, a
        // transition of 0.5 takes 0.25 seconds.
        transitionElapsed_ = std::max(0.0, transitionElapsed_ + step);
        if (transitionElapsed_ >= transitionDuration_ - kBoundaryEpsilon) {
            // The incoming state keeps the time it gathered during the blend, so its clip
            // continues without a jump.
            current_ = std::move(next_);
            next_ = Playing{};
            inTransition_ = false;
        }
    }
    Apply();
}

void Animator::Apply() {
    Pose pose;
    Playing* into = &current_;
    if (inTransition_) {
        const Pose from = Sample(current_);
        pose = Sample(next_);
        // During a transition everything goes to the incoming state's target, even values that
        // only the outgoing clip supplies.
        into = &next_;
        const float w =
            transitionDuration_ > 0
                ? static_cast<float>(std::clamp(transitionElapsed_ / transitionDuration_, 0.0, 1.0))
                : 1.0f;
        // Frames cannot be mixed: the incoming one shows at once, and the outgoing one only fills
        // in when there is none.
        if (!pose.frame) pose.frame = from.frame;
        // A track present in both clips is blended: 0.1 s into a 0.4 s transition w is 0.25, so x
        // going from 0 to 10 gives 2.5. A track in just one clip applies at full strength.
        if (from.hasPosition) {
            pose.position = pose.hasPosition ? Lerp(from.position, pose.position, w) : from.position;
            pose.hasPosition = true;
        }
        if (from.hasScale) {
            pose.scale = pose.hasScale ? Lerp(from.scale, pose.scale, w) : from.scale;
            pose.hasScale = true;
        }
        if (from.hasAlpha) {
            pose.alpha = pose.hasAlpha ? Lerp(from.alpha, pose.alpha, w) : from.alpha;
            pose.hasAlpha = true;
        }
    } else {
        pose = Sample(current_);
    }
    Resolve(*into);
    if (pose.frame) {
        if (frameName_ != *pose.frame) frameName_ = *pose.frame;
    } else {
        frameName_.clear();
    }
    GameObject* target = into->target.Get();
    if (!target) return;
    if (pose.frame)
        if (SpriteRenderer* r = into->renderer.Get(); r && r->sprite() != *pose.frame)
            r->SetSprite(*pose.frame);
    // Only values the pose carries are written, so a clip without a given track leaves that
    // property to other code.
    if (pose.hasPosition) target->transform().SetLocalPosition(pose.position);
    if (pose.hasScale) target->transform().SetLocalScale(pose.scale);
    if (pose.hasAlpha)
        if (auto* f = dynamic_cast<Fadable*>(into->fadable.Get())) f->SetAlpha(pose.alpha);
}

}  // namespace kv
