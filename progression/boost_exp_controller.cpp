/*
 * Runs an experience multiplier until a saved end time. SetBoosting writes the end and the type to
 * the preference store, and ExpFactor reads both back through the controller that Instance finds,
 * so no per-frame update is needed. The time left comes from DateGate, which may pull in and save
 * an end too far ahead; even the const queries can therefore write to the store.
 */
#include "progression/boost_exp_controller.hpp"

#include <algorithm>

#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/wall_clock.hpp"
#include "progression/date_gate.hpp"

KV_REGISTER_TYPE(BoostEXPController, kv::Behaviour) {
    t.Field("boostDays", &BoostEXPController::boostDays);
}

BoostEXPController* BoostEXPController::Instance() {
    if (BoostEXPController* known = found_.Get()) return known;
    kv::World* w = kv::World::Current();
    BoostEXPController* first = w ? w->FindObjectOfType<BoostEXPController>(true) : nullptr;
    found_.Set(first);
    return first;
}

void BoostEXPController::Awake() {
    found_.SetIfEmpty(this);
}

int BoostEXPController::ExpFactor() {
    const BoostEXPController* boost = Instance();
    // The time is tested first because the saved type outlives its boost and says nothing about
    // whether one is running.
    if (!boost || boost->TimeRemaining() <= 0.0f) return 1;
    // Asked on every shot: the type is read once.
    const int type = boost->BoostType();
    // Type 3 gives factor 4, while a stored 0 or 7 gives 1.
    return IsSoldType(type) ? type + 1 : 1;
}

int64_t BoostEXPController::Now() const {
    return world().clock().Now();
}

int BoostEXPController::BoostType() const {
    const kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    return prefs ? prefs->GetInt(PrefKeys::BoostEXPType, 0) : 0;
}

void BoostEXPController::BoostType(int value) {
    if (kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>()) {
        prefs->SetInt(PrefKeys::BoostEXPType, value);
        prefs->Save();
    }
}

std::string BoostEXPController::DateTimeEndBoostingString() const {
    const kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    return prefs ? prefs->GetString(PrefKeys::BoostEXPDateTimeEnd, "") : std::string();
}

void BoostEXPController::DateTimeEndBoostingString(std::string_view value) {
    if (kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>()) {
        prefs->SetString(PrefKeys::BoostEXPDateTimeEnd, value);
        prefs->Save();
    }
}

float BoostEXPController::TimeRemaining() const {
    // The floor of one day matters: with a limit of 0, DateGate would pull each running boost in
    // to end at once. Widening before the multiplication keeps a large day count from overflowing
    // int.
    const int64_t longest = static_cast<int64_t>(std::max(boostDays, 1)) * kSecondsPerDay;
    return static_cast<float>(
        DateGate::SecondsLeft(world().Service<kv::PreferenceStore>(), PrefKeys::BoostEXPDateTimeEnd, Now(), longest));
}

void BoostEXPController::SetBoosting(int boostType, int day) {
    // Counted from now, not from the old end, so time left on a running boost is not added. A
    // `day` above boostDays is cut back on the next reading: with boostDays 1, three days read as
    // 86400 seconds.
    DateTimeEndBoostingString(kv::WallClock::Format(Now() + static_cast<int64_t>(day) * kSecondsPerDay));
    BoostType(boostType);
}

std::string BoostEXPController::getTimeRemainingString() const {
    return TimeText(static_cast<int64_t>(TimeRemaining()));
}

std::string BoostEXPController::TimeText(int64_t seconds) {
    // Negative input counts as 0, and whole days are dropped: 90061 seconds leave 3661, shown as
    // "1:1:1".
    seconds = std::max<int64_t>(seconds, 0) % kSecondsPerDay;
    return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" + std::to_string(seconds % 60);
}
