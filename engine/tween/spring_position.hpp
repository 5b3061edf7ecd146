#pragma once
// Springs an object's local position towards a target: each frame it covers the fraction
// 1 - exp(-strength * dt) of the way left, dt being the frame's real (unscaled) step, so it
// glides while the game is paused. Within 0.5 local units of the target it snaps there, stops
// and calls onFinished once. Stepped by the Tweens module (Tweens::Install), after tweens.
//
// Begin starts or retargets it; Stop halts it where it is (no callback). A disabled spring, or
// one on an inactive object, holds still and goes on when enabled again.
#include <functional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace kv {

class SpringPosition : public Component {
    KV_COMPONENT(SpringPosition)
  public:
    static constexpr float kArriveDistance = 0.5f;

    void Begin(Vec3 target, float strength);
    // Starts towards the current `target` with the current `strength`.
    void Begin();
    void Stop() { running_ = false; }
    bool IsRunning() const { return running_; }

    Vec3 target() const { return target_; }
    float strength() const { return strength_; }

    // Called by the Tweens module.
    void Step(float dt);

    // Fields settable from templates.
    Vec3 target_;
    float strength_ = 10;

    // Runs after every step that moved the object, the final snap included (a scroll view
    // shifts its clip offset here).
    std::function<void()> onMoved;
    // Runs once each time the spring arrives, after onMoved; it may destroy the object.
    std::function<void()> onFinished;

  protected:

  private:
    bool running_ = false;
};

}  // namespace kv
