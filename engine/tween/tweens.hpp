#pragma once
// The tween module: moves, local moves, fades and scales of any object over time, and the
// SpringPosition components. Both advance in the Tweens phase (after animators, before
// LateUpdate): tweens first, then springs.
//
// Install once per world:
//     Tweens::Install(world);
// Start a tween through the static helpers, which reach the module through the target's world:
//     Tweens::Fade(enemy, 0, 1.0f).OnComplete([ref] { if (auto* e = ref.Get()) Destroy(e); });
//     Tweens::Move(dialog, anchor->transform().position(), 0.4f).SetRealTime();
//
// Rules:
//  - Linear unless SetEase is asked; on game time unless SetRealTime (game-time tweens stand
//    still while the time scale is 0). A tween takes its start value when its delay is over and
//    writes its end value exactly on its last step; a duration of 0 or less ends on the first.
//  - Single-axis moves (MoveX, LocalMoveY, ...) write only their axis and keep the others, so
//    an x and a y move may run together.
//  - A new tween on a target replaces (kills, without calling back) older tweens on that target
//    that write any of the same values: Move or LocalMove replace any move, MoveX replaces an x
//    or full move, a Fade replaces a Fade, a Scale a Scale.
//  - A tween dies with its target without calling back, and keeps running while the target is
//    inactive. A finish callback may destroy the target or start new tweens.
//  - Fade drives the first component of the target that is a Fadable (sprite renderer, widget,
//    panel); a target without one just waits out its time and calls back.
//  - Without the module installed the helpers do nothing and return an empty handle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_handle.hpp"

namespace kv {

class GameObject;
class SpringPosition;
class World;

class Tweens {
  public:
    static Tweens& Install(World& world);

    // World position.
    static TweenHandle Move(GameObject* target, Vec3 to, float duration);
    static TweenHandle MoveX(GameObject* target, float x, float duration);
    static TweenHandle MoveY(GameObject* target, float y, float duration);
    // Local position.
    static TweenHandle LocalMove(GameObject* target, Vec3 to, float duration);
    static TweenHandle LocalMoveX(GameObject* target, float x, float duration);
    static TweenHandle LocalMoveY(GameObject* target, float y, float duration);
    // Alpha of the target's Fadable.
    static TweenHandle Fade(GameObject* target, float alpha, float duration);
    // Local scale.
    static TweenHandle Scale(GameObject* target, Vec3 to, float duration);
    // Kills every tween of the target, without calling back.
    static void KillAll(GameObject* target);
    static bool IsTweening(GameObject* target);

    TweenHandle Start(TweenKind kind, GameObject* target, Vec3 to, float duration);
    // One frame: every tween, then every spring.
    void Step();
    size_t ActiveCount() const;

  private:
    static Tweens* Of(GameObject* target);
    static TweenHandle StartOn(TweenKind kind, GameObject* target, Vec3 to, float duration);
    void StepTween(Tween& t);
    void TakeStart(Tween& t);
    void Write(Tween& t, float eased);

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<Ref<SpringPosition>> springs_;
};

}  // namespace kv
