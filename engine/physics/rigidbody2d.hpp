#pragma once
// A free body (the coin): velocity in world units per second, mass and gravity scale. Each
// physics pass it falls under gravity (kGravity world units/s² times the scale), moves by its
// velocity and writes the object's world position back; moving the object by hand between
// passes is honoured. No collision response: its collider only reports contacts. Removing the
// body leaves a plain, unmoving collider.
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace kv {

class PhysicsWorld;

class Rigidbody2D : public Component {
    KV_COMPONENT(Rigidbody2D)
public:
    static constexpr float kGravity = -9.81f;
    // A one-off force acts over one logic frame, whatever the time scale.
    static constexpr float kForceStep = 1.0f / 60.0f;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    float mass() const { return mass_; }
    void SetMass(float m) { mass_ = m; }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g) { gravityScale_ = g; }

    // Changes the velocity at once by force × (1/60) / mass. A body without a positive mass
    // ignores forces (with a warning) rather than flying off to infinity.
    void AddForce(Vec2 force);

    // Fields settable from templates.
    Vec2 velocity_{0, 0};
    float mass_ = 1;
    float gravityScale_ = 1;

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend class PhysicsWorld;
    // One pass of `dt` game seconds.
    void Advance(float dt);

    PhysicsWorld* physics_ = nullptr;
    int32_t slot_ = -1;
    // World position kept in full precision between passes, and what was last written, to
    // notice when something else moved the object.
    Vec2 position_;
    Vec3 written_;
    bool hasWritten_ = false;
};

}  // namespace kv
