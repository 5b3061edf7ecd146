#pragma once
// A saved moment ("yyyy-MM-dd HH:mm:ss", local) that something waits for: the end of a boost,
// the reopening of a free reward. "" or a text that does not parse counts as no date: nothing
// to wait for.
//
// A phone's clock can be moved back by days. A saved moment further ahead than the longest
// wait that could have produced it is pulled in to that wait from now and saved again, so the
// countdown always runs and never reads more than one full wait.
#include <cstdint>
#include <string_view>

namespace kv {
class PreferenceStore;
}  // namespace kv

class DateGate {
  public:
    // Whole seconds from `now` to the saved moment; 0 when none or already passed.
    static int64_t SecondsUntil(std::string_view savedText, int64_t now);
    // The same from the store's key, pulling a moment beyond `longestWait` in (and saving it).
    // Without a store, 0.
    static int64_t SecondsLeft(kv::PreferenceStore* prefs, std::string_view key, int64_t now, int64_t longestWait);
    // Saves now + seconds under key (no flush: callers save with their other writes).
    static void SetFromNow(kv::PreferenceStore* prefs, std::string_view key, int64_t now, int64_t seconds);
};
