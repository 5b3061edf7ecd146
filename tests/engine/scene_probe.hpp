#pragma once
// Test behaviours shared by the scene, timer and message tests: a probe that records its hooks
// as "label.Hook" and can run a scripted action in any hook, and two variants of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/world.hpp"

namespace kv::test {

class SceneProbe : public Behaviour {
    KV_COMPONENT(SceneProbe)

public:
    using Action = std::function<void(SceneProbe&)>;
    // Where hooks are recorded; null records nothing (the world's own teardown).
    static std::vector<std::string>* log;
    static void Record(const std::string& entry);

    std::string label = "probe";
    int value = 0;
    float lastFloat = 0;
    GameObject* lastObject = nullptr;
    int seenValueAtStart = -1;
    Action onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy, onPing;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Registered methods: messages, handlers and timers reach these by name.
    void Ping();
    void TakeFloat(float v);
    void TakeObject(GameObject* o);
    virtual void Tick();

private:
    void Hook(const char* name, const Action& action);
};

// Overrides Tick and registers itself, but no methods of its own.
class SceneProbeVariant : public SceneProbe {
    KV_COMPONENT(SceneProbeVariant)

public:
    void Tick() override;
};

// Overrides Tick without registering: its type reads as SceneProbe.
class UnregisteredSceneProbeVariant : public SceneProbe {
public:
    void Tick() override;
};

// A world plus a hook log; the log outlives the world.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() { SceneProbe::log = &log; }
    ~SceneFixture() override { SceneProbe::log = nullptr; }

    // A new object (under `parent`, or a root) carrying a probe labelled `name`.
    SceneProbe* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        return AddProbe(o, name);
    }
    template <class P = SceneProbe>
    P* AddProbe(GameObject* o, const std::string& label) {
        auto p = std::make_unique<P>();
        p->label = label;
        return static_cast<P*>(o->AddComponent(std::move(p)));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // The log so far, emptied.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    World world;
};

}  // namespace kv::test
