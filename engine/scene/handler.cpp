#include "engine/scene/handler.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"

namespace kv {

Handler Handler::Make(Component* target, std::string_view methodName) {
    Handler h;
    h.target = target;
    if (target) h.method = target->Type().FindMethod(methodName);
    return h;
}

bool Handler::Invoke() const {
    Component* t = target.Get();
    if (!t || !method) return false;
    if (hasArgument && method->callObject)
        method->callObject(t, argument.Get());
    else if (hasFloat && method->callFloat)
        method->callFloat(t, floatArgument);
    else if (method->call)
        method->call(t);
    return true;
}

void HandlerList::Add(const Handler& h) {
    items_.push_back(h);
    ++generation_;
}

void HandlerList::Remove(const Handler& h) {
    auto it = std::find(items_.begin(), items_.end(), h);
    if (it != items_.end()) {
        items_.erase(it);
        ++generation_;
    }
}

bool HandlerList::Contains(const Handler& h) const {
    return std::find(items_.begin(), items_.end(), h) != items_.end();
}

void HandlerList::Invoke() {
    std::vector<Handler> snapshot = items_;
    for (const Handler& h : snapshot) {
        // Removed meanwhile: skip.
        if (!Contains(h)) continue;
        h.Invoke();
    }
}

}  // namespace kv
