/*
 * Builds a scene object from the stored name through the content loader of the given world, else
 * the parent's, else the current one.
 */
#include "core/object_template.hpp"

#include "engine/content/content_loader.hpp"
#include "engine/scene/world.hpp"

kv::GameObject* ObjectTemplate::Instantiate(kv::GameObject* parent, kv::World* world) const {
    if (name_.empty()) return nullptr;
    if (!world) world = parent ? &parent->world() : kv::World::Current();
    if (!world) return nullptr;
    auto* loader = world->Service<kv::ContentLoader>();
    if (!loader) return nullptr;
    return loader->Instantiate(*world, name_, parent);
}
