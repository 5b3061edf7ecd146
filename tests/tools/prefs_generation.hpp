#pragma once
// One generation of values written by prefs_writer and checked by the kill test: every value is
// derived from the generation's number N.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/prefs/preference_store.hpp"
#include "engine/prefs/prefs_format.hpp"

namespace prefs_generation {

constexpr const char* kCounterKey = "Generation";
// Enough keys that the file spans a few pages of the disk.
constexpr int kIntKeys = 150;

inline std::string IntKey(int k) { return "Unit_" + std::to_string(k) + "_Upgrade_Damage"; }
inline int32_t IntFor(int32_t n, int k) { return n * 7 + k; }
inline float FloatFor(int32_t n) { return static_cast<float>(n) * 0.1f; }
inline std::string TextFor(int32_t n) {
    return "2026-01-01 00:00:" + std::to_string(n % 60) + " gen " + std::to_string(n) + "\nwith \\ escapes";
}

inline void Write(kv::PreferenceStore& s, int32_t n) {
    s.SetInt(kCounterKey, n);
    for (int k = 0; k < kIntKeys; ++k) s.SetInt(IntKey(k), IntFor(n, k));
    s.SetFloat("Unit_01_Upgrade_Exp", FloatFor(n));
    s.SetString("lastTimeInGame", TextFor(n));
}

// The generation a file holds when it parses cleanly and holds exactly one whole generation;
// otherwise nullopt with the reason in `why`.
inline std::optional<int32_t> Check(const std::string& text, std::string* why) {
    const kv::PrefsFormat::Parsed p = kv::PrefsFormat::Parse(text);
    auto fail = [&](std::string reason) -> std::optional<int32_t> {
        *why = std::move(reason);
        return std::nullopt;
    };
    if (!p.problems.empty())
        return fail("line " + std::to_string(p.problems[0].line) + ": " + p.problems[0].reason);
    if (p.entries.size() != static_cast<size_t>(kIntKeys + 3))
        return fail(std::to_string(p.entries.size()) + " entries");
    auto it = p.entries.find(kCounterKey);
    if (it == p.entries.end() || !std::holds_alternative<int32_t>(it->second)) return fail("no generation number");
    const int32_t n = std::get<int32_t>(it->second);
    for (int k = 0; k < kIntKeys; ++k) {
        auto v = p.entries.find(IntKey(k));
        if (v == p.entries.end() || v->second != kv::PrefValue(IntFor(n, k)))
            return fail(IntKey(k) + " is not of generation " + std::to_string(n));
    }
    auto f = p.entries.find("Unit_01_Upgrade_Exp");
    if (f == p.entries.end() || !std::holds_alternative<float>(f->second) ||
        std::bit_cast<uint32_t>(std::get<float>(f->second)) != std::bit_cast<uint32_t>(FloatFor(n)))
        return fail("the float is not of generation " + std::to_string(n));
    auto s = p.entries.find("lastTimeInGame");
    if (s == p.entries.end() || s->second != kv::PrefValue(TextFor(n)))
        return fail("the text is not of generation " + std::to_string(n));
    return n;
}

}  // namespace prefs_generation
