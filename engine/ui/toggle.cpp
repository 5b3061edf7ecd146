/*
 * Routes clicks and direct calls through one setter, which keeps a group exclusive, updates the
 * checkmark and then runs the handlers.
 */
#include "engine/ui/toggle.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace kv {

Toggle* Toggle::current = nullptr;

KV_REGISTER_TYPE(Toggle, Behaviour) {
    t.Field("value", &Toggle::value_)
        .Field("group", &Toggle::group_)
        .Field("optionCanBeNone", &Toggle::optionCanBeNone_)
        .Field("checkmark", &Toggle::checkmark_)
        .Field("onChange", &Toggle::onChange_);
}

void Toggle::Awake() { ShowCheckmark(); }

void Toggle::ShowCheckmark() {
    if (GameObject* c = checkmark_.Get()) c->SetActive(value_);
}

void Toggle::SetValue(bool on) {
    if (on == value_) return;
    // Stored before the group is switched off, so handlers of the other toggles already see this
    // one on.
    value_ = on;
    if (on && group_ != 0) {
        // Hidden members of the group count: the group stays exclusive when they show again.
        for (Toggle* other : world().FindObjectsOfType<Toggle>(true))
            if (other != this && other->group_ == group_ && other->value_) other->SetValue(false);
    }
    ShowCheckmark();
    // Saved and restored because a handler may set another toggle, which nests one onChange inside
    // another.
    Toggle* previous = current;
    current = this;
    onChange_.Invoke();
    current = previous;
}

void Toggle::OnClickedByInput() {
    if (value_ && group_ != 0 && !optionCanBeNone_) return;
    SetValue(!value_);
}

}  // namespace kv
