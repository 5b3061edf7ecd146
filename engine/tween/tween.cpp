/*
 * Maps each tween kind to the bits of the values it writes, so that Tweens::Start can AND two
 * masks to find tweens that clash.
 */
#include "engine/tween/tween.hpp"

namespace kv {

uint8_t Tween::ChannelsOf(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::LocalMove:
            return kPosX | kPosY | kPosZ;
        case TweenKind::MoveX:
        case TweenKind::LocalMoveX:
            return kPosX;
        case TweenKind::MoveY:
        case TweenKind::LocalMoveY:
            return kPosY;
        case TweenKind::Fade:
            return kAlpha;
        case TweenKind::Scale:
            return kScale;
    }
    return 0;
}

}  // namespace kv
