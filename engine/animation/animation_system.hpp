#pragma once
// The animation module: keeps every Animator of the world and steps them in the Animators phase
// (after physics, before tweens and LateUpdate), in the order they were attached.
//
// Install once per world:
//     AnimationSystem::Install(world);
// It also installs a ClipLibrary service when there is none (the content module sets its loader;
// tests add clips directly). Installing twice returns the first instance.
#include <vector>

#include "engine/core/object.hpp"

namespace kv {

class Animator;
class World;

class AnimationSystem {
  public:
    static AnimationSystem& Install(World& world);

    // One frame of every live animator; frozen ones (disabled, inactive) are skipped.
    void Step();
    size_t AnimatorCount() const;

  private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace kv
