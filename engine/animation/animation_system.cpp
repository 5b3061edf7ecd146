#include "engine/animation/animation_system.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/animation/clip_library.hpp"
#include "engine/scene/world.hpp"

namespace kv {

AnimationSystem& AnimationSystem::Install(World& world) {
    if (!world.Service<ClipLibrary>()) world.EmplaceService<ClipLibrary>();
    if (auto* existing = world.Service<AnimationSystem>()) return *existing;
    AnimationSystem* sys = world.EmplaceService<AnimationSystem>();
    // Reports the animators made before the module at once, in creation order, then each new one.
    world.AddComponentHook([sys](Component* c) {
        if (auto* a = dynamic_cast<Animator*>(c); a && !a->IsDestroyed()) sys->animators_.emplace_back(a);
    });
    world.AddPhaseHook(Phase::Animators, [&world] {
        if (auto* s = world.Service<AnimationSystem>()) s->Step();
    });
    return *sys;
}

void AnimationSystem::Step() {
    // Stepping never creates animators, but index anyway: a pose write must not invalidate us.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (a && a->IsActiveAndEnabled()) a->Step();
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

size_t AnimationSystem::AnimatorCount() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return bool(r); }));
}

}  // namespace kv
