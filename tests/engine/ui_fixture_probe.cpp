/*
 * Registers the probe's methods under the names that tests pass to Handler::Make, and counts or
 * stores each call. All except OnDrag also append a line to one log shared by every probe, which
 * the fixture's SetUp clears.
 */
#include "ui_fixture.hpp"

namespace ui_test {

KV_REGISTER_TYPE(UiProbe, kv::Behaviour) {
    t.Method("OnClick", &UiProbe::OnClick)
        .Method("OnPress", &UiProbe::OnPress)
        .Method("OnDrag", &UiProbe::OnDrag)
        .Method("Handle", &UiProbe::Handle)
        .Method("Other", &UiProbe::Other);
}

std::vector<std::string>& UiProbe::Log() {
    static std::vector<std::string> log;
    return log;
}

void UiProbe::OnClick() {
    ++clicks;
    Log().push_back("click " + gameObject()->name());
}

void UiProbe::OnPress(float down) {
    presses.push_back(down);
    Log().push_back((down > 0 ? "press " : "unpress ") + gameObject()->name());
}

void UiProbe::OnDrag() { ++drags; }

void UiProbe::Handle() {
    ++handled;
    Log().push_back("handle " + gameObject()->name());
    // Runs last, so the callback sees this call already counted and logged.
    if (onHandle) onHandle(*this);
}

void UiProbe::Other() {
    ++others;
    Log().push_back("other " + gameObject()->name());
}

}  // namespace ui_test
