/*
 * Changes or ends a tween through a weak pointer. Each call goes through Live, which gives null
 * for an expired or dead tween, so calls on an empty handle do nothing and still chain.
 */
#include "engine/tween/tween_handle.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/tween/tween.hpp"

namespace kv {

std::shared_ptr<Tween> TweenHandle::Live() const {
    auto t = tween_.lock();
    return t && !t->dead ? t : nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Fixed once started, because progress is measured as elapsed minus delay and would jump.
    if (auto t = Live(); t && !t->started) t->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Live()) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool on) {
    if (auto t = Live()) t->realTime = on;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto t = Live()) t->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill() {
    if (auto t = Live()) {
        t->dead = true;
        // Frees what the callback captured now, not when the tween is removed.
        t->onComplete = nullptr;
    }
}

bool TweenHandle::IsActive() const {
    auto t = Live();
    return t && t->target;
}

}  // namespace kv
