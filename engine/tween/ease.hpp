#pragma once
// Easing curves for tweens: each maps progress 0..1 to 0..1 and hits both ends exactly, so a
// finished tween lands on its end value bit for bit.
namespace kv {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutBack,  // overshoots a little past the end, then settles
};

float EaseValue(Ease ease, float t);

}  // namespace kv
