/*
 * Gives components access to their owner's state. transform() and world() dereference owner_, so
 * they need an attached component, while IsActiveAndEnabled tests owner_ and gives false without
 * one.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/game_object.hpp"

namespace kv {

const TypeInfo& Component::StaticType() {
    static TypeInfo& info = TypeRegistry::Add("Component", typeid(Component), nullptr, nullptr);
    return info;
}
[[maybe_unused]] static const TypeInfo& kvComponentInit = Component::StaticType();

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool on) { enabled_ = on; }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_ && owner_->activeInHierarchy();
}

}  // namespace kv
