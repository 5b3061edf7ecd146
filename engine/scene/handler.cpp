/*
 * Calls registered methods on weakly held components, singly or as a list. Handler picks the call
 * form that fits both the argument and the method, and gives false without a live target or a
 * method. HandlerList keeps items_ and ids_ in step, one id per entry, and its Invoke overloads
 * share Run.
 */
#include "engine/scene/handler.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"

namespace kv {

Handler Handler::Make(Component* target, std::string_view methodName) {
    Handler h;
    h.target = target;
    // A null target leaves method null as well, and such a handler's Invoke returns false.
    if (target) h.method = target->Type().FindMethod(methodName);
    return h;
}

bool Handler::Invoke() const {
    Component* t = target.Get();
    if (!t || !method) return false;
    // A stored object is tried first, then a stored float, then the plain call. True means target
    // and method exist, even if no call form fitted.
    if (hasArgument && method->callObject)
        method->callObject(t, argument.Get());
    else if (hasFloat && method->callFloat)
        method->callFloat(t, floatArgument);
    else if (method->call)
        method->call(t);
    return true;
}

bool Handler::Invoke(float arg) const {
    Component* t = target.Get();
    if (!t || !method) return false;
    if (method->callFloat)
        method->callFloat(t, arg);
    else if (method->call)
        method->call(t);
    return true;
}

bool Handler::Invoke(GameObject* arg) const {
    Component* t = target.Get();
    if (!t || !method) return false;
    if (method->callObject)
        method->callObject(t, arg);
    else if (method->call)
        method->call(t);
    return true;
}

void HandlerList::Add(const Handler& h) {
    items_.push_back(h);
    ids_.push_back(nextId_++);
}

void HandlerList::Remove(const Handler& h) {
    auto it = std::find(items_.begin(), items_.end(), h);
    if (it == items_.end()) return;
    // The id goes first, because erasing from items_ invalidates the iterator that gives the
    // offset.
    ids_.erase(ids_.begin() + (it - items_.begin()));
    items_.erase(it);
}

bool HandlerList::Contains(const Handler& h) const {
    return std::find(items_.begin(), items_.end(), h) != items_.end();
}

template <class F>
void HandlerList::Run(F&& call) {
    // Runs a copy: a callback may change the list. An entry still present is found by its id.
    const std::vector<Handler> snapshot = items_;
    const std::vector<uint64_t> ids = ids_;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        // With ids 1, 2, 3, if the first callback removes entry 2 and adds it again as 4, id 2 is
        // no longer found and 4 is not in the snapshot, so neither runs.
        if (std::find(ids_.begin(), ids_.end(), ids[i]) == ids_.end()) continue;
        call(snapshot[i]);
    }
}

void HandlerList::Invoke() {
    Run([](const Handler& h) { h.Invoke(); });
}

void HandlerList::Invoke(float arg) {
    Run([arg](const Handler& h) { h.Invoke(arg); });
}

void HandlerList::Invoke(GameObject* arg) {
    Run([arg](const Handler& h) { h.Invoke(arg); });
}

}  // namespace kv
