/*
 * Turns each hook or method call on a probe into a log entry and, where one is set, runs the
 * test's scripted action afterwards. The log is one static pointer shared by every probe, so
 * entries of different objects line up in the order they happened. The registrations at the end
 * make the methods reachable by name for messages, handlers and timers.
 */
#include "scene_probe.hpp"

namespace kv::test {

// Not owned. The fixture points it at its own vector and sets it back to null in its destructor.
std::vector<std::string>* SceneProbe::log = nullptr;

void SceneProbe::Record(const std::string& entry) {
    if (log) log->push_back(entry);
}

void SceneProbe::Hook(const char* name, const Action& action) {
    // The entry is written before the action runs, so whatever the action triggers is logged after
    // it.
    Record(label + "." + name);
    if (action) action(*this);
}

void SceneProbe::Awake() { Hook("Awake", onAwake); }
void SceneProbe::OnEnable() { Hook("OnEnable", onEnable); }
void SceneProbe::Start() {
    // Saved before the hook, as an onStart action may change `value`.
    seenValueAtStart = value;
    Hook("Start", onStart);
}
void SceneProbe::Update() { Hook("Update", onUpdate); }
void SceneProbe::LateUpdate() { Hook("LateUpdate", onLateUpdate); }
void SceneProbe::OnDisable() { Hook("OnDisable", onDisable); }
void SceneProbe::OnDestroy() { Hook("OnDestroy", onDestroy); }
// These two only record; there is no action to script for them.
void SceneProbe::OnApplicationPause(bool paused) { Record(label + (paused ? ".Pause" : ".Resume")); }
void SceneProbe::OnApplicationQuit() { Record(label + ".Quit"); }

void SceneProbe::Ping() { Hook("Ping", onPing); }
void SceneProbe::TakeFloat(float v) {
    lastFloat = v;
    Record(label + ".TakeFloat");
}
void SceneProbe::TakeObject(GameObject* o) {
    lastObject = o;
    Record(label + ".TakeObject");
}
void SceneProbe::Tick() { Record(label + ".Tick"); }

void SceneProbeVariant::Tick() { Record(label + ".VariantTick"); }
void UnregisteredSceneProbeVariant::Tick() { Record(label + ".UnregisteredTick"); }

// Tick is virtual, so calling it through the registered pointer still runs the override of a
// derived probe.
KV_REGISTER_TYPE(SceneProbe, Behaviour) {
    t.Method("Ping", &SceneProbe::Ping);
    t.Method("TakeFloat", &SceneProbe::TakeFloat);
    t.Method("TakeObject", &SceneProbe::TakeObject);
    t.Method("Tick", &SceneProbe::Tick);
}

// Empty on purpose: Ping, Tick and the others are found through the base type.
KV_REGISTER_TYPE(SceneProbeVariant, SceneProbe) {}

}  // namespace kv::test
