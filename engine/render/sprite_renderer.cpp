/*
 * Binds the names sprite, color, sortingOrder and flipX to SpriteRenderer's members, so they can
 * be set by name.
 */
#include "engine/render/sprite_renderer.hpp"

namespace kv {

KV_REGISTER_TYPE(SpriteRenderer, Component) {
    t.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder_)
        .Field("flipX", &SpriteRenderer::flipX_);
}

}  // namespace kv
