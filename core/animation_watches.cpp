/*
 * Keeps timed callbacks in one vector: Add stamps each with its earliest check time, and Run fires
 * the due ones and then drops those that are spent.
 */
#include "core/animation_watches.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/time/time.hpp"

void AnimationWatches::Add(double now, std::function<void()> onComplete) {
    watches_.push_back({now + kDelay, std::move(onComplete)});
}

void AnimationWatches::Run(double now, const kv::Animator* animator, const kv::Object& host) {
    if (watches_.empty()) return;
    now += kv::Time::kEpsilon;
    // Actions may start new watches: walk the ones there are by index and compact after.
    const size_t count = watches_.size();
    std::vector<bool> done(count, false);
    for (size_t i = 0; i < count; ++i) {
        if (watches_[i].startAt > now) continue;
        if (animator && animator->NormalizedTime() <= 1.0f) continue;
        done[i] = true;
        // Copied out first, since the action may add a watch and reallocate the vector that holds
        // it. During a transition the watch is still spent, without its action.
        std::function<void()> fn =
            !animator || !animator->IsInTransition() ? watches_[i].onComplete : nullptr;
        if (fn) fn();
        if (host.IsDestroyed() || watches_.empty()) return;
    }
    size_t keep = 0;
    for (size_t i = 0; i < watches_.size(); ++i)
        if (i >= count || !done[i]) watches_[keep++] = std::move(watches_[i]);
    watches_.resize(keep);
}
