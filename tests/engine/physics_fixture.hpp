#pragma once
// A headless world with the physics module and a gameplay root laid out as in the game:
// world (-16/9, -1), scale 1/360, so children are placed and sized in virtual pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/world.hpp"

namespace physics_test {

// Records every contact message it receives; `onHit` lets a test react like game code.
class PhysicsContactRecorder : public kv::Behaviour {
    KV_COMPONENT(PhysicsContactRecorder)
public:
    void OnTriggerEnter2D(kv::GameObject* other);
    std::function<void(PhysicsContactRecorder&, kv::GameObject*)> onHit;

    // (receiver, other) in delivery order, across every recorder.
    static std::vector<std::pair<std::string, std::string>>& Log();
};

class PhysicsFixture : public ::testing::Test {
public:
    void SetUp() override {
        PhysicsContactRecorder::Log().clear();
        physics = kv::PhysicsWorld::Install(world);
        root = world.CreateObject("Gameplay Root");
        root->transform().SetLocalPosition({-16.0f / 9.0f, -1.0f, 0});
        root->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
    }

    kv::GameObject* Object(const std::string& name, kv::Vec2 px, kv::GameObject* parent = nullptr) {
        kv::GameObject* o = world.CreateObject(name, parent ? parent : root);
        o->transform().SetLocalPosition({px.x, px.y, 0});
        o->AddComponent<PhysicsContactRecorder>();
        return o;
    }
    kv::BoxCollider* Box(const std::string& name, kv::Vec2 px, kv::Vec2 size, kv::GameObject* parent = nullptr) {
        auto* b = Object(name, px, parent)->AddComponent<kv::BoxCollider>();
        b->SetSize(size);
        return b;
    }
    kv::CircleCollider* Circle(const std::string& name, kv::Vec2 px, float radius,
                               kv::GameObject* parent = nullptr) {
        auto* c = Object(name, px, parent)->AddComponent<kv::CircleCollider>();
        c->SetRadius(radius);
        return c;
    }
    // What `receiver` was told it touched, in order.
    static std::vector<std::string> HitsOf(const std::string& receiver) {
        std::vector<std::string> out;
        for (auto& [r, o] : PhysicsContactRecorder::Log())
            if (r == receiver) out.push_back(o);
        return out;
    }
    // World point of a gameplay-root pixel.
    kv::Vec2 Px(kv::Vec2 p) const { return root->transform().TransformPoint({p.x, p.y, 0}).xy(); }

    kv::World world;
    kv::PhysicsWorld* physics = nullptr;
    kv::GameObject* root = nullptr;
};

}  // namespace physics_test
