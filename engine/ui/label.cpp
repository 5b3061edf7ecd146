/*
 * Registers the label's text, font, alignment, effect and wrap width fields under the names
 * templates use; no drawing happens here.
 */
#include "engine/ui/label.hpp"

namespace kv {

KV_REGISTER_TYPE(Label, Widget) {
    t.Field("text", &Label::text_)
        .Field("fontSize", &Label::fontSize_)
        .Field("alignment", &Label::alignment_)
        .Field("outline", &Label::outline_)
        .Field("shadow", &Label::shadow_)
        .Field("effectColor", &Label::effectColor_)
        .Field("maxWidth", &Label::maxWidth_);
}

}  // namespace kv
