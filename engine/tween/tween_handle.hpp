#pragma once
// A weak handle to a tween: set its options right after starting it (they apply from its first
// step), kill it, or ask whether it still runs. A handle outliving its tween is harmless.
#include <functional>
#include <memory>

#include "engine/tween/ease.hpp"

namespace kv {

struct Tween;

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}

    // Seconds to wait (on the tween's clock) before it takes its start value and moves.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // Runs on real time, also while the game is paused.
    TweenHandle& SetRealTime(bool on = true);
    // Called once, after the end value is written. Not called when the tween is killed,
    // replaced, or its target is destroyed. It may destroy the target or start new tweens.
    TweenHandle& OnComplete(std::function<void()> fn);

    // Stops where it is, without calling back.
    void Kill();
    bool IsActive() const;

  private:
    std::shared_ptr<Tween> Live() const;
    std::weak_ptr<Tween> tween_;
};

}  // namespace kv
