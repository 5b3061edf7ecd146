#pragma once
// Scripted component with the game hooks. Hook order and rules:
//  - Awake once, when the object is first active (inside Instantiate for an active tree), then
//    OnEnable; Awake runs for a disabled behaviour too, OnEnable does not.
//  - Start in the start phase of the frame after the one in which the behaviour woke up (never
//    inside Instantiate, so fields set right after creation are seen), in creation order, once
//    it is enabled on an active object; Update and LateUpdate every frame while active and enabled.
//  - OnDisable when the behaviour or its object stops being active; OnDestroy at the end of the
//    frame in which the object (or the behaviour) was destroyed, for awoken behaviours only.
//  - OnApplicationPause / OnApplicationQuit reach every awoken behaviour that is not destroyed,
//    also on inactive objects and when disabled (a hidden panel still saves).
//  - Waits die when the host object is deactivated or destroyed, or on StopAllWaits; repeating
//    timers die only on destruction or CancelInvoke. A behaviour not on an object hosts nothing.
#include <functional>
#include <string>

#include "engine/scene/component.hpp"

namespace kv {

class Behaviour : public Component {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    void SetEnabled(bool on) override;

    // One-shot wait on game time (or real time), hosted here.
    void WaitAndDo(double seconds, std::function<void()> action, bool realTime = false);
    // Cancels every wait hosted here; repeating timers stay.
    void StopAllWaits();
    // Calls the registered method `name` (virtual, so a variant's override runs) after `delay`
    // and then every `period` seconds of game time. Keeps firing while the object is inactive.
    void InvokeRepeating(const std::string& name, double delay, double period);
    // Calls the method once after `delay`; dies like a repeating timer (destruction, cancel).
    void Invoke(const std::string& name, double delay);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Bumped on StopAllWaits: waits taken before it are dead.
    uint64_t waitEpoch() const { return waitEpoch_; }

private:
    friend class World;
    friend class GameObject;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
    uint64_t waitEpoch_ = 0;
    uint64_t awakeFrame_ = 0;  // frame count when Awake ran: Start waits for a later frame
};

}  // namespace kv
