#pragma once
// Turns SDL events into engine input events (queued on Input) and window events (reported to
// the app's window handler on Input). The app calls Translate for every event it polls, in the
// PlatformEvents phase or just before World::Step.
//
//  - Mouse: left button and motion, window coordinates mapped through the letterbox. Mouse
//    events SDL synthesizes from touches are ignored: the finger itself is the source.
//  - Fingers: normalized window coordinates mapped through the letterbox, once. Touch events
//    SDL synthesizes from the mouse are ignored likewise.
//  - Keys: key presses (auto-repeat ignored) and releases by keycode.
//  - Window: close (and the process quit request), minimise, restore, size change.
namespace kv {

class Input;
class Letterbox;

class SdlEventTranslator {
public:
    // `sdlEvent` points to an SDL_Event. Returns true when the event was input or a window
    // event this layer handles (queued or reported), false when it was ignored.
    static bool Translate(const void* sdlEvent, const Letterbox& letterbox, Input& input);
};

}  // namespace kv
