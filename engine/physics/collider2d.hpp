#pragma once
// Base of the 2D colliders. The shape is given in the object's local units (pixels under a
// root of scale 1/360) and follows the object's world transform exactly at every physics pass
// and query. Contacts are reports only, never a response: see PhysicsWorld for the
// "OnTriggerEnter2D" message. The trigger flag is kept for content; triggers and solid
// colliders report alike, and queries include both.
// A collider joins the installed PhysicsWorld when attached; without one it is inert.
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/physics/shape2d.hpp"
#include "engine/scene/component.hpp"

namespace kv {

class PhysicsWorld;

class Collider2D : public Component {
    KV_COMPONENT(Collider2D)
public:
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o) { offset_ = o; }
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool t) { isTrigger_ = t; }

    // The object's local-to-world map, read from the current transforms (the same cached map
    // the pass uses, so queries and passes agree to the bit).
    const Affine2& WorldMatrix() const;
    // The shape in world space now; kind None when degenerate.
    Shape2D WorldShape() const { return BuildShape(WorldMatrix()); }
    // Pure geometry against the current transform: ignores the enabled and active flags.
    bool OverlapPoint(Vec2 worldPoint) const { return WorldShape().Contains(worldPoint); }

    // Colliders of one non-zero contact group never touch each other (a crowd whose members
    // have nothing to report to one another); queries still see them. 0: no group.
    int contactGroup() const { return contactGroup_; }
    void SetContactGroup(int g) { contactGroup_ = g; }

    // Fields settable from templates.
    Vec2 offset_{0, 0};
    bool isTrigger_ = false;
    int contactGroup_ = 0;

protected:
    virtual Shape2D BuildShape(const Affine2& toWorld) const = 0;
    // The size fields the shape is built from (a box's size, a circle's radius and 0): with the
    // offset and the transform's version, what decides whether a pass may keep the last shape.
    virtual Vec2 ShapeExtent() const = 0;
    void OnAttached() override;
    void OnDetached() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // the service this collider is registered with
    int32_t proxy_ = -1;               // slot in that service
};

}  // namespace kv
