#pragma once
// One running tween, as the Tweens module keeps it. Game code holds a TweenHandle instead.
#include <cstdint>
#include <functional>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"

namespace kv {

class Component;
class GameObject;

enum class TweenKind : uint8_t { Move, MoveX, MoveY, LocalMove, LocalMoveX, LocalMoveY, Fade, Scale };

struct Tween {
    // What a kind writes; a new tween takes over every channel it shares with an older one on
    // the same target (a Move replaces a running MoveX, a MoveY leaves it running).
    enum Channel : uint8_t { kPosX = 1, kPosY = 2, kPosZ = 4, kAlpha = 8, kScale = 16 };
    static uint8_t ChannelsOf(TweenKind kind);

    TweenKind kind = TweenKind::Move;
    Ref<GameObject> target;
    Ref<Component> fadable;  // Fade: the Fadable found when the tween starts
    Vec3 from, to;           // Fade and single-axis kinds use x
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool realTime = false;
    bool started = false;  // the delay is over and `from` was taken
    bool dead = false;     // finished, killed or replaced
    double elapsed = 0;    // on the tween's clock, delay included
    std::function<void()> onComplete;
};

}  // namespace kv
