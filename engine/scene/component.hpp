#pragma once
// A component attached to a game object. Every component has an `enabled` flag and can be
// removed at run time; systems (physics, animators, drawing) keep their own lists through
// OnAttached / OnDetached.
#include "engine/core/object.hpp"
#include "engine/scene/type_registry.hpp"

namespace kv {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    virtual void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

protected:
    // Engine-side life cycle, for systems; not the game hooks (see Behaviour).
    virtual void OnAttached() {}
    virtual void OnDetached() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
};

}  // namespace kv
