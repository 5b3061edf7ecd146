#pragma once
// Window life-cycle events reported by the platform layer to the app. The translation is
// stateless, so a change can be reported twice (window and process) and Restore also follows
// an un-maximise: the app acts on changes of its own minimised/quitting state.
namespace kv {

struct WindowEvent {
    enum class Type {
        // The close button, or the process was asked to quit. May arrive twice for one close
        // (window and process), so quitting must be idempotent.
        Close,
        Minimize,
        Restore,
        // New size in window coordinates; the app rebuilds its letterbox.
        Resize,
    };
    Type type = Type::Close;
    int width = 0;
    int height = 0;
};

}  // namespace kv
