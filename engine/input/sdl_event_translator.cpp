/*
 * Sorts SDL events into two routes: pointer and key events are mapped and put on Input's queue,
 * while window and application events go to the window handler at once. Translate keeps no state
 * of its own, so pairing presses with releases and choosing which source owns the pointer is left
 * to Input. Its result tells the caller whether the event was taken.
 */
#include "engine/input/sdl_event_translator.hpp"

#include <SDL.h>

#include "engine/input/input.hpp"
#include "engine/render/letterbox.hpp"

namespace kv {
namespace {

Key KeyFromSdl(SDL_Keycode sym) {
    // The three range tests rely on letters, digits and function keys being consecutive in both
    // SDL's keycodes and the Key enum. SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2, which is
    // Key::C. Inserting a key inside one of these runs in the enum would shift the results after
    // it.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        // Both enter keys share one held state in Input: with both down, the second press is
        // dropped and the first release ends the hold.
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// Returns true even when no handler is set, since the event still belongs to this layer.
bool Window(Input& input, WindowEvent::Type type, int w = 0, int h = 0) {
    WindowEvent e;
    e.type = type;
    e.width = w;
    e.height = h;
    input.ReportWindowEvent(e);
    return true;
}

// Returns true once queued, though Input may later drop the event, for instance a second finger's
// press.
bool Pointer(Input& input, InputEvent::Type type, Vec2 p, InputEvent::Source s, int64_t finger) {
    input.Queue(InputEvent::Pointer(type, p, s, finger));
    return true;
}

}  // namespace

bool SdlEventTranslator::Translate(const void* sdlEvent, const Letterbox& letterbox, Input& input) {
    if (!sdlEvent) return false;
    const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
    using T = InputEvent::Type;
    using S = InputEvent::Source;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can send a touch a second time as a mouse event. Letting it through would make
            // two sources compete for the pointer, and the mouse copy could win it from the
            // finger.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                return false;
            const Vec2 p = letterbox.WindowToVirtual(
                {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            return Pointer(input, ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, p,
                           S::Mouse, 0);
        }
        case SDL_MOUSEMOTION: {
            // Motion passes whether or not a button is down; Input uses it for hovering or
            // dragging.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            const Vec2 p = letterbox.WindowToVirtual(
                {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
            return Pointer(input, T::PointerMove, p, S::Mouse, 0);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The reverse case: a touch made from the mouse would duplicate the mouse event
            // handled above.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // SDL gives finger positions as fractions of the window, so 0.5 is the middle; they
            // need this mapping rather than the one for window coordinates.
            const Vec2 p = letterbox.NormalizedToVirtual({ev.tfinger.x, ev.tfinger.y});
            const T t = ev.type == SDL_FINGERDOWN ? T::PointerDown
                        : ev.type == SDL_FINGERUP ? T::PointerUp
                                                  : T::PointerMove;
            // The finger id goes along so that Input can match moves and releases to the finger
            // that pressed.
            return Pointer(input, t, p, S::Finger, static_cast<int64_t>(ev.tfinger.fingerId));
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Input would drop repeats as well, since the key is already held; stopping them here
            // keeps them off the queue and makes Translate report them as ignored.
            if (ev.key.repeat) return false;
            const Key k = KeyFromSdl(ev.key.keysym.sym);
            // A key outside the table counts as ignored, so the caller can tell it was not taken.
            if (k == Key::Unknown) return false;
            input.Queue(InputEvent::KeyEvent(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, k));
            return true;
        }
        case SDL_QUIT:
            return Window(input, WindowEvent::Type::Close);
        // Mobile systems announce backgrounding through application events; they are reported as
        // the same Minimize and Restore that desktop windows give.
        case SDL_APP_WILLENTERBACKGROUND:
            return Window(input, WindowEvent::Type::Minimize);
        case SDL_APP_DIDENTERFOREGROUND:
            return Window(input, WindowEvent::Type::Restore);
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return Window(input, WindowEvent::Type::Close);
                case SDL_WINDOWEVENT_MINIMIZED: return Window(input, WindowEvent::Type::Minimize);
                case SDL_WINDOWEVENT_RESTORED: return Window(input, WindowEvent::Type::Restore);
                // SIZE_CHANGED covers every size change (RESIZED only external ones and
                // comes with it), so one report per change.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // For this event data1 is the new width and data2 the new height.
                    return Window(input, WindowEvent::Type::Resize, ev.window.data1, ev.window.data2);
                default: return false;
            }
        default:
            return false;
    }
}

}  // namespace kv
