/*
 * Registers the sprite's resource path as a field templates can set.
 */
#include "engine/ui/sprite_widget.hpp"

namespace kv {

KV_REGISTER_TYPE(SpriteWidget, ImageWidget) { t.Field("sprite", &SpriteWidget::sprite_); }

}  // namespace kv
