#pragma once
// One engine input event, already in virtual pixels (1280x720, y down). The SDL translation
// and scripted input both produce these and queue them on Input.
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace kv {

struct InputEvent {
    enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    enum class Source : uint8_t { Mouse, Finger };

    Type type = Type::PointerMove;
    // Pointer events: which device and, for fingers, which finger.
    Source source = Source::Mouse;
    int64_t fingerId = 0;
    Vec2 position;
    // Key events.
    Key key = Key::Unknown;

    static InputEvent Pointer(Type t, Vec2 p, Source s = Source::Mouse, int64_t finger = 0) {
        InputEvent e;
        e.type = t;
        e.position = p;
        e.source = s;
        e.fingerId = finger;
        return e;
    }
    static InputEvent KeyEvent(Type t, Key k) {
        InputEvent e;
        e.type = t;
        e.key = k;
        return e;
    }
    bool IsPointer() const { return type <= Type::PointerUp; }
};

}  // namespace kv
