/*
 * Shows a number on a foreground widget, as an image's fill amount or as the widget's length. The
 * setters write through Refresh, which looks the widget up again and clamps the value for display
 * only. fullSize_ is the length at value 1; at 0 or less, Refresh measures it from the widget.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/ui/image_widget.hpp"

namespace kv {

KV_REGISTER_TYPE(Slider, Behaviour) {
    t.Field("value", &Slider::value_)
        .Field("foreground", &Slider::foreground_)
        .Field("direction", &Slider::direction_)
        .Field("fullSize", &Slider::fullSize_)
        .Field("onChange", &Slider::onChange_);
}

void Slider::SetValue(float v) {
    const bool changed = v != value_;
    value_ = v;
    // Bars are set many times a second to the value they already show; only a change (or a
    // foreground never written yet) needs the widget touched.
    if (changed || !refreshed_) Refresh();
    // Runs after the refresh, so handlers find the bar up to date.
    if (changed) onChange_.Invoke();
}

void Slider::SetDirection(Direction d) {
    if (d == direction_) return;
    // Undoes the shortening before the axis is dropped: a 200 wide bar at 0.25 is 50 wide and goes
    // back to 200.
    if (Widget* w = foregroundWidget(); w && fullSize_ > 0) {
        Vec2 size = w->size();
        (direction_ == Vertical ? size.y : size.x) = fullSize_;
        w->SetSize(size);
    }
    direction_ = d;
    fullSize_ = 0;
    Refresh();
}

void Slider::SetForeground(GameObject* fg) {
    foreground_ = fg;
    fullSize_ = 0;
    Refresh();
}

Widget* Slider::foregroundWidget() const {
    if (GameObject* fg = foreground_.Get()) return fg->GetComponent<Widget>();
    if (foreground_.WasSet()) return nullptr;  // it was destroyed: do not grab another widget
    if (auto* own = gameObject()->GetComponent<Widget>()) return own;
    for (GameObject* child : gameObject()->children())
        if (auto* w = child->GetComponent<Widget>()) return w;
    return nullptr;
}

ImageWidget* Slider::foregroundImage() const { return dynamic_cast<ImageWidget*>(foregroundWidget()); }

void Slider::Refresh() {
    Widget* w = foregroundWidget();
    refreshed_ = w != nullptr;
    if (!w) return;
    const float shown = std::isnan(value_) ? 0.0f : std::clamp(value_, 0.0f, 1.0f);
    auto* image = dynamic_cast<ImageWidget*>(w);
    // A filled image keeps its size; only the fill changes.
    if (image && image->fillType() != ImageWidget::NoFill) {
        image->SetFillAmount(shown);
        return;
    }
    Vec2 size = w->size();
    float& along = direction_ == Vertical ? size.y : size.x;
    // Measured once, before the first resize: measuring again at 0.5 would shrink 200 to 100, then
    // to 50.
    if (fullSize_ <= 0) fullSize_ = along;
    along = fullSize_ * shown;
    w->SetSize(size);
}

}  // namespace kv
