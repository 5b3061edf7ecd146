/*
 * Turns a saved date into seconds left, measured against a time the caller passes in; the clock
 * itself is not read here. SecondsLeft may also rewrite the date it reads.
 */
#include "progression/date_gate.hpp"

#include <string>

#include "engine/prefs/preference_store.hpp"
#include "engine/time/wall_clock.hpp"

int64_t DateGate::SecondsUntil(std::string_view savedText, int64_t now) {
    if (savedText.empty()) return 0;
    const auto end = kv::WallClock::Parse(savedText);
    if (!end || now >= *end) return 0;
    return *end - now;
}

int64_t DateGate::SecondsLeft(kv::PreferenceStore* prefs, std::string_view key, int64_t now, int64_t longestWait) {
    if (!prefs) return 0;
    const int64_t left = SecondsUntil(prefs->GetString(key, ""), now);
    // With a longest wait of 900, a moment 600 seconds ahead returns 600 and leaves the store
    // alone. One 4000 seconds ahead is rewritten to now + 900, and 900 is returned.
    if (left <= longestWait) return left;
    SetFromNow(prefs, key, now, longestWait);
    prefs->Save();
    return longestWait;
}

void DateGate::SetFromNow(kv::PreferenceStore* prefs, std::string_view key, int64_t now, int64_t seconds) {
    if (prefs) prefs->SetString(key, kv::WallClock::Format(now + seconds));
}
