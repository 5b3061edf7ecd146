/*
 * Glides an object towards a target position, one Step at a time, and tells its owner through two
 * callbacks. Begin sets running_; arrival or Stop clears it, and Step does nothing while it is
 * clear.
 */
#include "engine/tween/spring_position.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"

namespace kv {

KV_REGISTER_TYPE(SpringPosition, Component) {
    t.Field("target", &SpringPosition::target_).Field("strength", &SpringPosition::strength_);
}

void SpringPosition::Begin(Vec3 target, float strength) {
    target_ = target;
    strength_ = strength;
    running_ = true;
}

void SpringPosition::Begin() {
    running_ = true;
}

void SpringPosition::Step(float dt) {
    if (!running_) return;
    Transform& tr = transform();
    const Vec3 pos = tr.localPosition();
    // The exponential makes two half steps cover as much as one full step. With strength 10 and dt
    // 0.1 the fraction is 1 - exp(-1), about 0.63.
    const float f = 1.0f - std::exp(-strength_ * dt);
    Vec3 next = pos + (target_ - pos) * f;
    const Vec3 left = target_ - next;
    const bool arrived = std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z) < kArriveDistance;
    tr.SetLocalPosition(arrived ? target_ : next);
    // Cleared before the callbacks, so one that calls Begin keeps the spring running.
    if (arrived) running_ = false;
    // Copies: a callback may destroy this component or replace the callbacks.
    Ref<SpringPosition> self(this);
    if (onMoved) {
        auto fn = onMoved;
        fn();
    }
    if (arrived && self && onFinished) {
        auto fn = onFinished;
        fn();
    }
}

}  // namespace kv
