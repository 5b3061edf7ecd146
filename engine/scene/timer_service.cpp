/*
 * Runs delayed and repeating callbacks on game or real time. The Add methods append entries
 * through NewEntry, and Run, meant to be called as frames advance, collects those that are due,
 * sorts them and calls them. Cancelling only sets an entry's dead flag, and Alive decides from
 * that flag and the state of the host or target whether an entry still counts. Dead entries are
 * erased at the end of Run, so the indices it collected keep pointing at the same entries while
 * callbacks cancel or add timers.
 */
#include "engine/scene/timer_service.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"

namespace kv {

double TimerService::Now(bool realTime) const { return realTime ? time_.RealTime() : time_.GameTime(); }

TimerService::Entry& TimerService::NewEntry(Kind kind, double delay, bool realTime) {
    Entry& e = entries_.emplace_back();
    e.kind = kind;
    e.realTime = realTime;
    e.seq = nextSeq_++;
    e.startFrame = time_.FrameCount();
    // A negative delay counts as 0.
    e.due = Now(realTime) + (delay > 0 ? delay : 0);
    return e;
}

// Needs a host that is on an object, which Behaviour::WaitAndDo checks before calling.
void TimerService::AddWait(Behaviour* host, double delay, std::function<void()> action, bool realTime) {
    if (!host || host->IsDestroyed()) return;
    // A hidden host cannot start a wait: it would be dead already, and showing the object
    // again must not bring it to life.
    if (!host->gameObject()->activeInHierarchy()) {
        Log::WarningOnce("timer-inactive-host:" + host->Type().name,
                         "timer: a wait on an inactive " + host->Type().name + " is dropped");
        return;
    }
    Entry& e = NewEntry(Kind::Wait, delay, realTime);
    e.host = host;
    // Both epochs are stored as they are now. If StopAllWaits later moves the host from 3 to 4,
    // the stored 3 no longer matches and Alive rejects the wait.
    e.hostWaitEpoch = host->waitEpoch();
    e.hostDeactivationEpoch = host->gameObject()->deactivationEpoch();
    e.action = std::move(action);
}

void TimerService::AddRepeating(Behaviour* host, std::string method, double delay, double period,
                                bool realTime) {
    if (!host || host->IsDestroyed()) return;
    Entry& e = NewEntry(Kind::Repeating, delay, realTime);
    e.host = host;
    e.period = period;
    // Looked up once, before the name is moved away. An unknown method is still queued and is
    // reported when it comes due.
    e.methodInfo = host->Type().FindMethod(method);
    e.method = std::move(method);
}

void TimerService::AddObjectTimer(GameObject* target, double delay, std::function<void()> action) {
    if (!target || target->IsDestroyed()) return;
    Entry& e = NewEntry(Kind::Object, delay, false);
    e.target = target;
    e.action = std::move(action);
}

void TimerService::CancelRepeating(const Behaviour* host, const std::string& method) {
    for (auto& e : entries_)
        if (e.kind == Kind::Repeating && e.host.Get() == host && e.method == method) e.dead = true;
}

void TimerService::CancelAllRepeating(const Behaviour* host) {
    for (auto& e : entries_)
        if (e.kind == Kind::Repeating && e.host.Get() == host) e.dead = true;
}

bool TimerService::IsRepeating(const Behaviour* host, const std::string& method) const {
    for (auto& e : entries_)
        if (!e.dead && e.kind == Kind::Repeating && e.host.Get() == host && e.method == method) return true;
    return false;
}

bool TimerService::Alive(const Entry& e) const {
    if (e.dead) return false;
    switch (e.kind) {
        case Kind::Wait: {
            Behaviour* h = e.host.Get();
            if (!h) return false;
            GameObject* go = h->gameObject();
            // The epoch comparison catches a host hidden and shown again between two runs, when
            // activeInHierarchy() is true once more.
            return go && !go->IsDestroyed() && go->activeInHierarchy() &&
                   go->deactivationEpoch() == e.hostDeactivationEpoch && h->waitEpoch() == e.hostWaitEpoch;
        }
        case Kind::Repeating: {
            Behaviour* h = e.host.Get();
            // Activity is not tested, so repeating timers go on while their object is hidden.
            return h && h->gameObject() && !h->gameObject()->IsDestroyed();
        }
        case Kind::Object:
            return e.target.Get() != nullptr;
    }
    return false;
}

size_t TimerService::PendingCount() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (Alive(e)) ++n;
    return n;
}

void TimerService::Run() {
    const uint64_t frame = time_.FrameCount();
    const double nowGame = time_.GameTime();
    const double nowReal = time_.RealTime();
    const double scale = time_.EffectiveTimeScale();
    due_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!Alive(e)) {
            e.dead = true;
            continue;
        }
        if (e.startFrame >= frame) continue;  // started this frame: wait at least one frame
        if (Now(e.realTime) + Time::kEpsilon < e.due) continue;
        double cameDue = e.due;
        // Turns game-time lateness into real time so both clocks sort together. With nowReal 100,
        // nowGame 50, due 49 and scale 0.5, the entry came due at 98, ahead of a real-time one due
        // at 99. At scale 0 it counts as due now.
        if (!e.realTime) cameDue = nowReal - (scale > 0 ? (nowGame - e.due) / scale : 0.0);
        due_.push_back({cameDue, e.seq, i});
    }
    std::sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
        // Entries due at the same moment run in the order they were added.
        return a.cameDue != b.cameDue ? a.cameDue < b.cameDue : a.seq < b.seq;
    });

    for (size_t k = 0; k < due_.size(); ++k) {
        const size_t index = due_[k].index;
        // Callbacks may append entries (indices stay valid, references do not) or clear them all.
        if (index >= entries_.size()) break;
        Entry& e = entries_[index];
        // Tested again, because a callback earlier in this pass may have cancelled the entry or
        // hidden its host.
        if (!Alive(e)) {
            e.dead = true;
            continue;
        }
        if (e.kind == Kind::Repeating) {
            Behaviour* host = e.host.Get();
            const MethodInfo* m = e.methodInfo;
            if (e.period < 0) {
                e.dead = true;
            } else {
                double now = Now(e.realTime);
                // Steps from the due time, not from now, so lateness does not add up: due 10,
                // period 1, now 10.3 gives 11. If now is 12.5, 11 is already past and becomes
                // 12.5, so missed periods are not made up one by one.
                e.due += e.period;
                if (e.due < now) e.due = now;
            }
            if (!m || !m->call) {
                Log::WarningOnce("timer-method:" + host->Type().name + "." + e.method,
                                 "timer: " + host->Type().name + " has no method \"" + e.method + "\"");
                continue;
            }
            // The entry is fully updated before this call, since the method may add timers and
            // leave e dangling.
            m->call(host);
        } else {
            // Moved to a local so that the function outlives its entry if the callback makes
            // entries_ grow or clears it.
            std::function<void()> action = std::move(e.action);
            e.dead = true;
            if (action) action();
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace kv
