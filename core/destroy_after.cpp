#include "core/destroy_after.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace {
constexpr double kNextFrame = 1e-6;
}  // namespace

KV_REGISTER_TYPE(DestroyAfter, kv::Behaviour) {
    t.Field("delay", &DestroyAfter::delay);
}

void DestroyAfter::Awake() {
    // Never at once: the code that made the object may still be setting it up.
    world().Destroy(gameObject(), delay > 0.0f ? static_cast<double>(delay) : kNextFrame);
}
