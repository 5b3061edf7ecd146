#pragma once
// A handler: a weak reference to a component plus one of its registered methods, optionally with
// an object argument. Two handlers are equal when target and method match. A handler whose
// target is gone is skipped. Button click lists and service events use this type.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace kv {

class GameObject;

struct Handler {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    Ref<GameObject> argument;
    bool hasArgument = false;
    float floatArgument = 0;
    bool hasFloat = false;

    // Null method when the target's type has no such method.
    static Handler Make(Component* target, std::string_view methodName);
    bool IsValid() const { return method && target; }
    // Calls the method; false when the target is gone.
    bool Invoke() const;
    // Calls with an argument given now instead of a stored one; a method taking no argument (or
    // the other kind) is called without it.
    bool Invoke(float arg) const;
    bool Invoke(GameObject* arg) const;
    bool operator==(const Handler& o) const { return target == o.target && method == o.method; }
};

// A list that tolerates adds and removes while it runs: an entry removed during the run is not
// called; one added during the run (also one removed and added again) waits for the next run.
// Remove takes out the first equal entry.
class HandlerList {
public:
    void Add(const Handler& h);
    void Remove(const Handler& h);
    bool Contains(const Handler& h) const;
    void Clear() {
        items_.clear();
        ids_.clear();
    }
    size_t size() const { return items_.size(); }
    const std::vector<Handler>& items() const { return items_; }
    // Every entry, with its own stored argument.
    void Invoke();
    // Every entry with the argument given here (a claimed index, a picked object).
    void Invoke(float arg);
    void Invoke(GameObject* arg);

private:
    template <class F>
    void Run(F&& call);

    std::vector<Handler> items_;
    std::vector<uint64_t> ids_;  // one per entry: tells equal entries apart during a run
    uint64_t nextId_ = 1;
};

}  // namespace kv
