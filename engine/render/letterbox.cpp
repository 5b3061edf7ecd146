/*
 * Computes the centred viewport and scale once in the constructor; the mapping methods then only
 * shift by the viewport's corner and divide or multiply by the scale.
 */
#include "engine/render/letterbox.hpp"

#include <cmath>

namespace kv {

Letterbox::Letterbox() : Letterbox(kVirtualWidth, kVirtualHeight) {}

Letterbox::Letterbox(int windowWidth, int windowHeight)
    : windowWidth_(windowWidth), windowHeight_(windowHeight), scale_(0) {
    // Leaves the scale at 0, which the mapping methods test before dividing.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    // Integer cross-multiplication picks the limiting axis without rounding doubt; that axis
    // is filled exactly and only the other one is floored.
    const long long lw = static_cast<long long>(windowWidth) * kVirtualHeight;
    const long long lh = static_cast<long long>(windowHeight) * kVirtualWidth;
    // A 1000x720 window compares 720000 with 921600, so width limits: scale 0.78125, height
    // floor(562.5) = 562 and y = (720 - 562) / 2 = 79.
    if (lw <= lh) {
        // Width limits: bars above and below.
        const double s = static_cast<double>(windowWidth) / kVirtualWidth;
        viewport_.w = windowWidth;
        // An exact fit takes the window height directly, since flooring a product rounded just
        // below it would lose a row.
        viewport_.h = lw == lh ? windowHeight : static_cast<int>(std::floor(kVirtualHeight * s));
        scale_ = static_cast<float>(s);
    } else {
        const double s = static_cast<double>(windowHeight) / kVirtualHeight;
        viewport_.h = windowHeight;
        viewport_.w = static_cast<int>(std::floor(kVirtualWidth * s));
        scale_ = static_cast<float>(s);
    }
    // An odd leftover pixel goes to the right or bottom bar.
    viewport_.x = (windowWidth - viewport_.w) / 2;
    viewport_.y = (windowHeight - viewport_.h) / 2;
}

Vec2 Letterbox::WindowToVirtual(Vec2 window) const {
    if (scale_ <= 0) return window;
    return {(window.x - static_cast<float>(viewport_.x)) / scale_,
            (window.y - static_cast<float>(viewport_.y)) / scale_};
}

Vec2 Letterbox::NormalizedToVirtual(Vec2 normalized) const {
    return WindowToVirtual({normalized.x * static_cast<float>(windowWidth_),
                            normalized.y * static_cast<float>(windowHeight_)});
}

Vec2 Letterbox::VirtualToWindow(Vec2 virtualPoint) const {
    if (scale_ <= 0) return virtualPoint;
    return {virtualPoint.x * scale_ + static_cast<float>(viewport_.x),
            virtualPoint.y * scale_ + static_cast<float>(viewport_.y)};
}

}  // namespace kv
