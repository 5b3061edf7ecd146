#pragma once
// Waits and repeating timers, each owned by a host behaviour.
//  - A wait dies when its host object is destroyed or deactivated, or on StopAllWaits; one asked
//    of a host that is inactive is dropped (with a warning once per type).
//  - A repeating timer dies only when its host is destroyed or it is cancelled by name; it keeps
//    firing while the host is inactive.
//  - A timer fires at most once per frame; its next due time is the previous one plus the period,
//    or now if that has passed. A zero or negative delay fires on the next frame; a timer started
//    during the timer phase waits at least one frame. Due timers run in due order, ties in
//    creation order; game-time and real-time timers are ordered by when each came due on the
//    real clock, as the two clocks drift apart with pauses and speed changes.
//  - Game-time timers count the time scale in effect this frame (see Time).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"

namespace kv {

class Behaviour;
class GameObject;
class Time;
struct MethodInfo;

class TimerService {
public:
    explicit TimerService(const Time& time) : time_(time) {}

    void AddWait(Behaviour* host, double delay, std::function<void()> action, bool realTime);
    // period < 0: fire once (Invoke).
    void AddRepeating(Behaviour* host, std::string method, double delay, double period, bool realTime);
    // A timer tied only to an object's existence (delayed destruction).
    void AddObjectTimer(GameObject* target, double delay, std::function<void()> action);

    void CancelRepeating(const Behaviour* host, const std::string& method);
    void CancelAllRepeating(const Behaviour* host);
    bool IsRepeating(const Behaviour* host, const std::string& method) const;

    // The timer phase of the frame.
    void Run();
    // Drops every timer; safe from inside a callback (the rest of the phase is skipped).
    void Clear() { entries_.clear(); }
    size_t PendingCount() const;

private:
    enum class Kind : uint8_t { Wait, Repeating, Object };
    struct Entry {
        Kind kind;
        bool realTime = false;
        bool dead = false;
        uint64_t seq = 0;
        uint64_t startFrame = 0;
        double due = 0;
        double period = -1;
        Ref<Behaviour> host;
        Ref<GameObject> target;
        uint64_t hostWaitEpoch = 0;
        uint64_t hostDeactivationEpoch = 0;
        std::function<void()> action;
        std::string method;
        const MethodInfo* methodInfo = nullptr;  // looked up once; null: unknown method
    };
    struct Due {
        double cameDue;  // on the real clock
        uint64_t seq;
        size_t index;
    };
    double Now(bool realTime) const;
    bool Alive(const Entry& e) const;
    Entry& NewEntry(Kind kind, double delay, bool realTime);

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<Due> due_;  // scratch of Run, kept to spare an allocation per frame
    uint64_t nextSeq_ = 1;
};

}  // namespace kv
