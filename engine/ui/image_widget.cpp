#include "engine/ui/image_widget.hpp"

#include <algorithm>
#include <cmath>

namespace kv {

KV_REGISTER_TYPE(ImageWidget, Widget) {
    t.Field("fillType", &ImageWidget::fillType_)
        .Field("fillAmount", &ImageWidget::fillAmount_)
        .Field("invertFill", &ImageWidget::invertFill_)
        .Field("flip", &ImageWidget::flip_);
}

void ImageWidget::SetFillAmount(float a) {
    // NaN (0/0 from an empty catalogue stat) reads as empty rather than poisoning the drawing.
    fillAmount_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
}

}  // namespace kv
