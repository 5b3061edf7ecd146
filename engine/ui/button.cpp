/*
 * Picks a button's look from its enabled state and pointer flags and puts it on the target object.
 * The setters change a flag and call Refresh, which captures the resting look on first use, asks
 * Wanted for the state and passes it to ApplyLook. Update refreshes when the wanted state differs
 * from the shown one, and glides the scale. written_ and writtenSprite_ hold what was last seen or
 * put on the target, so a different value found there counts as a change by other code and becomes
 * the new resting look.
 */
#include "engine/ui/button.hpp"

#include <cmath>

#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/sprite_widget.hpp"

namespace kv {
namespace {
Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
}  // namespace

KV_REGISTER_TYPE(Button, Behaviour) {
    t.Field("isEnabled", &Button::isEnabled_)
        .Field("target", &Button::target_)
        .Field("useColors", &Button::useColors_)
        .Field("hoverTint", &Button::hoverTint_)
        .Field("pressedTint", &Button::pressedTint_)
        .Field("disabledTint", &Button::disabledTint_)
        .Field("normalSprite", &Button::normalSprite_)
        .Field("hoverSprite", &Button::hoverSprite_)
        .Field("pressedSprite", &Button::pressedSprite_)
        .Field("disabledSprite", &Button::disabledSprite_)
        .Field("scaleBounce", &Button::scaleBounce_)
        .Field("hoverScale", &Button::hoverScale_)
        .Field("pressedScale", &Button::pressedScale_)
        .Field("scaleDuration", &Button::scaleDuration_)
        .Field("onClick", &Button::onClick_);
}

bool Button::isEnabled() const {
    if (!isEnabled_) return false;
    if (auto* c = gameObject()->GetComponent<Collider2D>()) return c->enabled();
    return true;
}

void Button::SetIsEnabled(bool on) {
    isEnabled_ = on;
    Refresh();
}

GameObject* Button::target() const {
    if (GameObject* t = target_.Get()) return t;
    // A target that was set but is gone gives null, so the look does not jump over to the button's
    // own object.
    return target_.WasSet() ? nullptr : gameObject();
}

void Button::SetTarget(GameObject* t) {
    target_ = t;
    CaptureDefaults();
    Refresh();
}

void Button::SetPressed(bool on) {
    pressed_ = on;
    Refresh();
}

void Button::SetHovered(bool on) {
    hovered_ = on;
    Refresh();
}

// Takes whatever the target shows now as its resting look, so call it while no tint or bounce is
// applied. A normal sprite that is already set is kept.
void Button::CaptureDefaults() {
    captured_ = true;
    GameObject* t = target();
    if (!t) return;
    if (auto* w = t->GetComponent<Widget>()) written_ = normalColor_ = w->color();
    if (auto* s = t->GetComponent<SpriteWidget>()) {
        if (normalSprite_.empty()) normalSprite_ = s->sprite();
        writtenSprite_ = s->sprite();
    }
    restScale_ = t->transform().localScale();
}

void Button::Awake() {
    // A setter may have captured and tinted before this runs; capturing again would take the
    // tinted colour as the resting one.
    if (!captured_) CaptureDefaults();
    Refresh();
}

// The order is the priority: disabled beats pressed, and pressed beats hover.
Button::State Button::Wanted() const {
    if (!isEnabled()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Hover;
    return State::Normal;
}

void Button::Refresh() {
    if (!captured_) CaptureDefaults();
    ApplyLook(Wanted());
}

void Button::ApplyLook(State s) {
    GameObject* t = target();
    // Recorded even without a target, or Update would refresh on every frame.
    shown_ = s;
    if (!t) return;
    if (auto* w = t->GetComponent<Widget>(); w && useColors_) {
        // Someone else recoloured the target: that is the new resting colour.
        if (w->color() != written_) normalColor_ = w->color();
        Color tint = Color::White();
        if (s == State::Hover) tint = hoverTint_;
        if (s == State::Pressed) tint = pressedTint_;
        if (s == State::Disabled) tint = disabledTint_;
        // Always tinted from the resting colour, so tints do not pile up: a 0.5 grey pressed at
        // 0.8 shows 0.4 and returns to 0.5 on release.
        written_ = Tinted(normalColor_, tint);
        w->SetColor(written_);
    }
    if (auto* sw = t->GetComponent<SpriteWidget>()) {
        if (sw->sprite() != writtenSprite_) normalSprite_ = sw->sprite();
        const std::string* name = &normalSprite_;
        if (s == State::Hover && !hoverSprite_.empty()) name = &hoverSprite_;
        if (s == State::Pressed && !pressedSprite_.empty()) name = &pressedSprite_;
        if (s == State::Disabled && !disabledSprite_.empty()) name = &disabledSprite_;
        if (!name->empty() && *name != sw->sprite()) sw->SetSprite(*name);
        // Read back from the widget, so the next call compares against what it really reports.
        writtenSprite_ = sw->sprite();
    }
}

void Button::Update() {
    // A collider switched off by game code shows up here.
    if (Wanted() != shown_) Refresh();
    if (scaleBounce_) StepScale(world().time().UnscaledDeltaTime());
}

void Button::StepScale(float dt) {
    GameObject* t = target();
    if (!t) return;
    Vec3 factor{1, 1, 1};
    if (shown_ == State::Hover) factor = hoverScale_;
    if (shown_ == State::Pressed) factor = pressedScale_;
    // Built on the resting scale, not the present one, so repeated presses do not compound. Normal
    // and Disabled keep the factor 1 and glide back to rest.
    const Vec3 goal{restScale_.x * factor.x, restScale_.y * factor.y, restScale_.z * factor.z};
    const Vec3 now = t->transform().localScale();
    // Exponential glide: 99% of the way in scaleDuration, then a snap.
    const float f = scaleDuration_ > 0 ? 1.0f - std::exp(-4.6f * dt / scaleDuration_) : 1.0f;
    // At 60 frames a second and a duration of 0.15, f is about 0.4, so a press takes 1 to 1.04 on
    // its way to 1.1. Without the snap the glide would only creep closer.
    auto glide = [f](float from, float to) {
        const float next = from + (to - from) * f;
        return std::abs(to - next) < 1e-3f ? to : next;
    };
    t->transform().SetLocalScale({glide(now.x, goal.x), glide(now.y, goal.y), glide(now.z, goal.z)});
}

}  // namespace kv
