/*
 * Makes the widget's texture path settable from templates as "texture".
 */
#include "engine/ui/texture_widget.hpp"

namespace kv {

KV_REGISTER_TYPE(TextureWidget, ImageWidget) { t.Field("texture", &TextureWidget::texture_); }

}  // namespace kv
