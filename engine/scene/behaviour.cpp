/*
 * Passes a behaviour's enable changes and timer requests on to its World. Timers live in the
 * world's timer service with this behaviour as host. The timer calls test gameObject() first,
 * because world() is reached through the owner.
 */
#include "engine/scene/behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace kv {

const TypeInfo& Behaviour::StaticType() {
    static TypeInfo& info = TypeRegistry::Add("Behaviour", typeid(Behaviour), &Component::StaticType(), nullptr);
    return info;
}
[[maybe_unused]] static const TypeInfo& kvBehaviourInit = Behaviour::StaticType();

void Behaviour::SetEnabled(bool on) {
    if (enabled() == on) return;
    // The flag changes before the world is told, so enabled() already gives the new value during
    // the notification.
    Component::SetEnabled(on);
    // Not attached yet, or already gone: only the flag changes.
    if (gameObject() && !IsDestroyed()) world().NotifyBehaviourEnabled(this, on);
}

void Behaviour::WaitAndDo(double seconds, std::function<void()> action, bool realTime) {
    if (!gameObject()) return;
    world().timers().AddWait(this, seconds, std::move(action), realTime);
}

// Pending waits hold the older epoch, fail the comparison in TimerService::Alive and are dropped.
void Behaviour::StopAllWaits() { ++waitEpoch_; }

void Behaviour::InvokeRepeating(const std::string& name, double delay, double period) {
    if (!gameObject()) return;
    world().timers().AddRepeating(this, name, delay, period, false);
}

void Behaviour::Invoke(const std::string& name, double delay) {
    if (!gameObject()) return;
    // A negative period marks a one-shot, so CancelInvoke and IsInvoking cover it too.
    world().timers().AddRepeating(this, name, delay, -1, false);
}

void Behaviour::CancelInvoke(const std::string& name) {
    if (gameObject()) world().timers().CancelRepeating(this, name);
}

void Behaviour::CancelInvoke() {
    if (gameObject()) world().timers().CancelAllRepeating(this);
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return gameObject() && world().timers().IsRepeating(this, name);
}

}  // namespace kv
