#pragma once
// Keyboard keys by the label on the key (layout-aware: "L" is the key that types l), so the
// developer keys work on any keyboard layout.
#include <cstdint>
#include <string_view>

namespace kv {

enum class Key : uint8_t {
    Unknown,
    Escape, Space, Return, Backspace, Tab, Delete,
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

// Names as input scripts write them: "Escape", "Space", "Return", "Left", "A", "0", "F1",
// "LeftShift". Unknown gives "Unknown".
std::string_view KeyName(Key key);
// The key of a name (case-insensitive for letters and named keys); Unknown when none.
Key KeyFromName(std::string_view name);

}  // namespace kv
