/*
 * Runs timed changes of position, scale and alpha, and steps the position springs. The static
 * starters find the module through the target's world and end in Start, which kills clashing
 * tweens and appends a new one; the target itself is first written in Step. There StepTween
 * advances the tween's clock, takes the start value once the delay is over and writes the eased
 * blend. Killed and finished tweens are only marked dead and stay in tweens_ until Step has walked
 * the list, so its indices hold while callbacks run.
 */
#include "engine/tween/tweens.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/fadable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/spring_position.hpp"

namespace kv {
namespace {

// Frame steps are sums of 1/60: a 0.3 s tween ends on frame 18, not a hair later on 19.
constexpr double kEndEpsilon = 1e-6;

// Returns a borrowed pointer to the first live match in component order, or null.
Component* FirstFadable(GameObject* obj) {
    for (auto& c : obj->components())
        if (!c->IsDestroyed() && dynamic_cast<Fadable*>(c.get())) return c.get();
    return nullptr;
}

// Two products instead of a + (b - a) * w, so that w = 1 gives exactly b with no rounding left
// over.
float Lerp(float a, float b, float w) {
    return a * (1 - w) + b * w;
}

// Sets one world axis (0: x, 1: y). Under an axis-aligned parent only that local axis is
// written, so the other one keeps its exact value instead of taking a round trip through world.
void SetWorldAxis(GameObject* obj, int axis, float value) {
    Transform& tr = obj->transform();
    Vec3 local = tr.localPosition();
    GameObject* parent = obj->parent();
    if (!parent) {
        (axis == 0 ? local.x : local.y) = value;
        tr.SetLocalPosition(local);
        return;
    }
    // The other world axis keeps its present value, so the object moves along the requested world
    // axis only.
    Vec3 world = tr.position();
    (axis == 0 ? world.x : world.y) = value;
    const Affine2 inv = parent->transform().WorldToLocal();
    const Vec2 l = inv.Apply(world.xy());
    // With both cross terms zero, local x depends on world x alone and local y on world y alone.
    if (inv.b == 0 && inv.c == 0) {
        (axis == 0 ? local.x : local.y) = axis == 0 ? l.x : l.y;
    } else {
        // Under a turned parent, a step along one world axis changes both local axes.
        local.x = l.x;
        local.y = l.y;
    }
    tr.SetLocalPosition(local);
}

}  // namespace

Tweens& Tweens::Install(World& world) {
    // A second call returns here, so the hooks below are added once per world and nothing is
    // stepped twice in a frame.
    if (auto* existing = world.Service<Tweens>()) return *existing;
    Tweens* tw = world.EmplaceService<Tweens>();
    // Reports the springs made before the module at once, in creation order, then each new one.
    world.AddComponentHook([tw](Component* c) {
        if (auto* s = dynamic_cast<SpringPosition*>(c); s && !s->IsDestroyed()) tw->springs_.emplace_back(s);
    });
    world.AddPhaseHook(Phase::Tweens, [&world] {
        if (auto* t = world.Service<Tweens>()) t->Step();
    });
    return *tw;
}

// Null for a missing or destroyed target, or without the module. KillAll and IsTweening look the
// service up themselves, so they stay silent where this one warns.
Tweens* Tweens::Of(GameObject* target) {
    if (!target || target->IsDestroyed()) return nullptr;
    Tweens* tw = target->world().Service<Tweens>();
    if (!tw)
        Log::WarningOnce("tweens not installed", "tween asked for, but the tween module is not installed");
    return tw;
}

TweenHandle Tweens::StartOn(TweenKind kind, GameObject* target, Vec3 to, float duration) {
    auto* tw = Of(target);
    return tw ? tw->Start(kind, target, to, duration) : TweenHandle{};
}

TweenHandle Tweens::Move(GameObject* t, Vec3 to, float d) { return StartOn(TweenKind::Move, t, to, d); }
TweenHandle Tweens::MoveX(GameObject* t, float x, float d) { return StartOn(TweenKind::MoveX, t, {x, 0, 0}, d); }
// The y goal travels in the x slot: TakeStart and Write use x for the single value of every
// one-axis kind.
TweenHandle Tweens::MoveY(GameObject* t, float y, float d) { return StartOn(TweenKind::MoveY, t, {y, 0, 0}, d); }
TweenHandle Tweens::LocalMove(GameObject* t, Vec3 to, float d) { return StartOn(TweenKind::LocalMove, t, to, d); }
TweenHandle Tweens::LocalMoveX(GameObject* t, float x, float d) {
    return StartOn(TweenKind::LocalMoveX, t, {x, 0, 0}, d);
}
TweenHandle Tweens::LocalMoveY(GameObject* t, float y, float d) {
    return StartOn(TweenKind::LocalMoveY, t, {y, 0, 0}, d);
}
TweenHandle Tweens::Fade(GameObject* t, float alpha, float d) { return StartOn(TweenKind::Fade, t, {alpha, 0, 0}, d); }
TweenHandle Tweens::Scale(GameObject* t, Vec3 to, float d) { return StartOn(TweenKind::Scale, t, to, d); }

void Tweens::KillAll(GameObject* target) {
    if (!target || target->IsDestroyed()) return;
    auto* tw = target->world().Service<Tweens>();
    if (!tw) return;
    // Marks without erasing, since this may be called from a callback while Step walks the list. A
    // tween later in that pass is then skipped.
    for (auto& t : tw->tweens_)
        if (!t->dead && t->target == target) {
            t->dead = true;
            t->onComplete = nullptr;
        }
}

// Also true while a tween is still waiting out its delay.
bool Tweens::IsTweening(GameObject* target) {
    if (!target || target->IsDestroyed()) return false;
    auto* tw = target->world().Service<Tweens>();
    if (!tw) return false;
    return std::any_of(tw->tweens_.begin(), tw->tweens_.end(),
                       [&](const std::shared_ptr<Tween>& t) { return !t->dead && t->target == target; });
}

TweenHandle Tweens::Start(TweenKind kind, GameObject* target, Vec3 to, float duration) {
    if (!target || target->IsDestroyed()) return {};
    const uint8_t channels = Tween::ChannelsOf(kind);
    // A Move has mask 1 | 2 | 4 = 7 and a MoveX has 1, so they share a bit and the older one dies;
    // MoveX and MoveY give 1 & 2 = 0 and run together. The older tween dies at once even if the
    // new one gets a delay, so the target rests in between.
    for (auto& t : tweens_)
        if (!t->dead && t->target == target && (Tween::ChannelsOf(t->kind) & channels)) {
            t->dead = true;
            t->onComplete = nullptr;
        }
    auto t = std::make_shared<Tween>();
    t->kind = kind;
    t->target = target;
    t->to = to;
    t->duration = duration;
    // The list holds the owning pointer; the returned handle is only weak and does not keep the
    // tween alive.
    tweens_.push_back(t);
    return TweenHandle(t);
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<Tween>& t) { return !t->dead && t->target; }));
}

void Tweens::Step() {
    // Tweens started by callbacks during this pass wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A local owner: a callback may start tweens and grow the list.
        std::shared_ptr<Tween> t = tweens_[i];
        // Tested at its turn, because an earlier callback in this pass may have killed or replaced
        // this tween.
        if (!t->dead) StepTween(*t);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->dead; });

    // Springs run on real time.
    World* world = nullptr;
    // Walks by index and reads the size each round, so a callback that adds a spring and grows the
    // list does not break the loop.
    for (size_t i = 0; i < springs_.size(); ++i) {
        SpringPosition* s = springs_[i].Get();
        if (!s || !s->IsActiveAndEnabled() || !s->IsRunning()) continue;
        if (!world) world = &s->world();
        s->Step(world->time().UnscaledDeltaTime());
    }
    std::erase_if(springs_, [](const Ref<SpringPosition>& r) { return !r; });
}

void Tweens::StepTween(Tween& t) {
    GameObject* target = t.target.Get();
    if (!target) {
        t.dead = true;  // died with its target: no callback
        return;
    }
    const Time& time = target->world().time();
    t.elapsed += t.realTime ? time.UnscaledDeltaTime() : time.DeltaTime();
    // The tolerance keeps a sum of frame steps that lands a hair below the delay from costing one
    // more frame.
    if (t.elapsed < t.delay - kEndEpsilon) return;
    if (!t.started) {
        t.started = true;
        TakeStart(t);
    }
    // Time beyond the delay counts towards the run. With delay 0.2, duration 0.4 and elapsed 0.3,
    // run is 0.1 and progress 0.25, which InQuad turns into 0.0625.
    const double run = t.elapsed - t.delay;
    // Testing the duration first also keeps zero out of the division below.
    const bool done = t.duration <= 0 || run >= t.duration - kEndEpsilon;
    const float progress = done ? 1.0f : static_cast<float>(run / t.duration);
    Write(t, EaseValue(t.ease, progress));
    if (!done) return;
    // Dead before the callback runs, so IsTweening called there no longer counts this tween, and a
    // tween started there does not have to replace it.
    t.dead = true;
    if (t.onComplete) {
        // Moved to a local, so its captures are freed when the call returns.
        auto fn = std::move(t.onComplete);
        t.onComplete = nullptr;
        fn();
    }
}

// Runs once per tween, on its first step after the delay, so movement made by other code during
// the delay is taken into account. StepTween has already checked that the target exists.
void Tweens::TakeStart(Tween& t) {
    GameObject* target = t.target.Get();
    Transform& tr = target->transform();
    switch (t.kind) {
        case TweenKind::Move:
            t.from = tr.position();
            break;
        case TweenKind::MoveX:
            t.from = {tr.position().x, 0, 0};
            break;
        case TweenKind::MoveY:
            t.from = {tr.position().y, 0, 0};
            break;
        case TweenKind::LocalMove:
            t.from = tr.localPosition();
            break;
        case TweenKind::LocalMoveX:
            t.from = {tr.localPosition().x, 0, 0};
            break;
        case TweenKind::LocalMoveY:
            t.from = {tr.localPosition().y, 0, 0};
            break;
        case TweenKind::Scale:
            t.from = tr.localScale();
            break;
        case TweenKind::Fade: {
            Component* c = FirstFadable(target);
            t.fadable = c;
            if (!c) {
                Log::WarningOnce("fade without fadable " + target->name(),
                                 "fade on \"" + target->name() + "\", which has nothing to fade");
                return;
            }
            t.from = {dynamic_cast<Fadable*>(c)->GetAlpha(), 0, 0};
            break;
        }
    }
}

void Tweens::Write(Tween& t, float w) {
    Transform& tr = t.target->transform();
    // OutBack can pass a weight above 1, which carries the value beyond the end: from 10 to 20, a
    // weight of 1.088 gives 20.88.
    const Vec3 v = t.from * (1 - w) + t.to * w;
    switch (t.kind) {
        case TweenKind::Move:
            tr.SetPosition(v);
            break;
        case TweenKind::MoveX:
            SetWorldAxis(t.target.Get(), 0, Lerp(t.from.x, t.to.x, w));
            break;
        case TweenKind::MoveY:
            SetWorldAxis(t.target.Get(), 1, Lerp(t.from.x, t.to.x, w));
            break;
        case TweenKind::LocalMove:
            tr.SetLocalPosition(v);
            break;
        case TweenKind::LocalMoveX: {
            // Read afresh on each step, so changes that a y tween or game code makes to the other
            // axes are kept.
            Vec3 p = tr.localPosition();
            p.x = Lerp(t.from.x, t.to.x, w);
            tr.SetLocalPosition(p);
            break;
        }
        case TweenKind::LocalMoveY: {
            Vec3 p = tr.localPosition();
            p.y = Lerp(t.from.x, t.to.x, w);
            tr.SetLocalPosition(p);
            break;
        }
        case TweenKind::Scale:
            tr.SetLocalScale(v);
            break;
        case TweenKind::Fade:
            // The cast gives null when no fadable was found or it is gone by now, and the step
            // then writes nothing.
            if (auto* f = dynamic_cast<Fadable*>(t.fadable.Get())) f->SetAlpha(Lerp(t.from.x, t.to.x, w));
            break;
    }
}

}  // namespace kv
