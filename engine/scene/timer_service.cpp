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
    e.due = Now(realTime) + (delay > 0 ? delay : 0);
    return e;
}

void TimerService::AddWait(Behaviour* host, double delay, std::function<void()> action, bool realTime) {
    if (!host || host->IsDestroyed()) return;
    Entry& e = NewEntry(Kind::Wait, delay, realTime);
    e.host = host;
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
            return go && !go->IsDestroyed() && go->activeInHierarchy() &&
                   go->deactivationEpoch() == e.hostDeactivationEpoch && h->waitEpoch() == e.hostWaitEpoch;
        }
        case Kind::Repeating: {
            Behaviour* h = e.host.Get();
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
    struct Due {
        double due;
        uint64_t seq;
        size_t index;
    };
    std::vector<Due> due;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!Alive(e)) {
            e.dead = true;
            continue;
        }
        if (e.startFrame >= frame) continue;  // started this frame: wait at least one frame
        if (Now(e.realTime) + Time::kEpsilon >= e.due) due.push_back({e.due, e.seq, i});
    }
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });

    for (const Due& d : due) {
        // Entries may be appended by callbacks; indices stay valid, references do not.
        if (!Alive(entries_[d.index])) {
            entries_[d.index].dead = true;
            continue;
        }
        Kind kind = entries_[d.index].kind;
        if (kind == Kind::Repeating) {
            Entry& e = entries_[d.index];
            Behaviour* host = e.host.Get();
            std::string method = e.method;
            if (e.period < 0) {
                e.dead = true;
            } else {
                double now = Now(e.realTime);
                e.due += e.period;
                if (e.due < now) e.due = now;
            }
            const MethodInfo* m = host->Type().FindMethod(method);
            if (!m || !m->call) {
                Log::WarningOnce("timer-method:" + host->Type().name + "." + method,
                                 "timer: " + host->Type().name + " has no method \"" + method + "\"");
                continue;
            }
            m->call(host);
        } else {
            std::function<void()> action = std::move(entries_[d.index].action);
            entries_[d.index].dead = true;
            if (action) action();
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace kv
