/*
 * Builds the path of a character's own picture from three parts and puts it on the renderer,
 * caching parts and path between calls.
 */
#include "core/frame_sprite.hpp"

#include "engine/render/sprite_renderer.hpp"

std::string_view FrameSprite::FrameName(std::string_view animatorFrame) {
    const size_t slash = animatorFrame.rfind('/');
    return slash == std::string_view::npos ? animatorFrame : animatorFrame.substr(slash + 1);
}

void FrameSprite::Show(kv::SpriteRenderer& renderer, std::string_view folder, std::string_view action,
                       std::string_view animatorFrame) {
    const std::string_view frame = FrameName(animatorFrame);
    // Without built_, a first call with three empty parts would match the empty cache and leave
    // path_ empty instead of "//".
    if (!built_ || folder != folder_ || action != action_ || frame != frame_) {
        built_ = true;
        folder_.assign(folder);
        action_.assign(action);
        frame_.assign(frame);
        path_.assign(folder_);
        path_ += '/';
        path_ += action_;
        path_ += '/';
        path_ += frame_;
    }
    // Copy-assigning reuses the renderer's buffer.
    if (renderer.sprite() != path_) renderer.sprite_ = path_;
}
