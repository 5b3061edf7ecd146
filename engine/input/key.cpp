/*
 * Maps keys to their script names and back through one table indexed by the enum value, so both
 * directions agree.
 */
#include "engine/input/key.hpp"

#include <array>
#include <cctype>

namespace kv {
namespace {

// The order must match the Key enum exactly: an entry out of place would rename every key between
// its old and new positions.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown",
    "Escape", "Space", "Return", "Backspace", "Tab", "Delete",
    "Left", "Right", "Up", "Down",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const int i = static_cast<int>(key);
    // A value outside the table, such as Key::Count, reads as "Unknown".
    return i >= 0 && i < kKeyCount ? kNames[i] : kNames[0];
}

Key KeyFromName(std::string_view name) {
    // Starts past "Unknown", which reaches the same result through the fallback below.
    for (int i = 1; i < kKeyCount; ++i)
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<Key>(i);
    return Key::Unknown;
}

}  // namespace kv
