#pragma once
// Fits the 1280x720 virtual screen into a window: uniformly scaled to fit, centred, with the
// viewport rounded to whole window pixels (black bars fill the rest). Also maps window pixels
// and normalized finger coordinates back to virtual pixels (y down, origin top left).
//
// The window size given here must be in the units of the event coordinates (SDL's window
// coordinates). Draw with an explicit viewport and scale taken from here; SDL's own logical
// size would rewrite event coordinates itself, and a second mapping here would be wrong (with
// it, map events through the default Letterbox, which is the identity).
#include "engine/core/math.hpp"

namespace kv {

class Letterbox {
public:
    static constexpr int kVirtualWidth = 1280;
    static constexpr int kVirtualHeight = 720;

    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        constexpr bool operator==(const Rect&) const = default;
    };

    // A window exactly the size of the virtual screen: the identity mapping.
    Letterbox();
    // A window of zero or negative size (minimised) has an empty viewport and maps nothing:
    // points pass through unchanged rather than becoming infinities.
    Letterbox(int windowWidth, int windowHeight);

    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // Where the virtual screen lands in the window, in window pixels.
    const Rect& viewport() const { return viewport_; }
    // Window pixels per virtual pixel (0 for an empty window).
    float scale() const { return scale_; }

    // Points in the bars map outside 0..1280 x 0..720; they are not clamped.
    Vec2 WindowToVirtual(Vec2 window) const;
    // Finger coordinates, 0..1 across the whole window.
    Vec2 NormalizedToVirtual(Vec2 normalized) const;
    Vec2 VirtualToWindow(Vec2 virtualPoint) const;

private:
    int windowWidth_;
    int windowHeight_;
    Rect viewport_;
    float scale_;
};

}  // namespace kv
