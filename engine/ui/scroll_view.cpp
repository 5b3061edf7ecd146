/*
 * Moves the panel's object and counter-shifts its clip offset, so the content slides under a view
 * that stays put. Drags, momentum, springs and normalized positions all end in MoveTo, which keeps
 * the two in step. Pointer events come as press, begin drag, drag and release; StepFrame then
 * advances either the spring or the momentum, and does neither while pressed. Limits come from
 * comparing Bounds with the panel's clip region, both in this object's own units.
 */
#include "engine/ui/scroll_view.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/widget.hpp"

namespace kv {
namespace {
// Below this speed (parent units per second) momentum stops.
constexpr float kMinMomentum = 5;
// Corrections smaller than this are rounding, not a view out of bounds.
constexpr float kBoundsSlack = 0.01f;
}  // namespace

KV_REGISTER_TYPE(ScrollView, Behaviour) {
    t.Field("movement", &ScrollView::movement_)
        .Field("dragThreshold", &ScrollView::dragThreshold_)
        .Field("momentumAmount", &ScrollView::momentumAmount_)
        .Field("dampenStrength", &ScrollView::dampenStrength_)
        .Field("restrictWithinBounds", &ScrollView::restrictWithinBounds_)
        .Field("onDragStarted", &ScrollView::onDragStarted_)
        .Field("onDragFinished", &ScrollView::onDragFinished_);
}

Panel* ScrollView::panel() const { return gameObject()->GetComponent<Panel>(); }

Vec2 ScrollView::AxisMask(Vec2 v) const {
    if (movement_ == Horizontal) return {v.x, 0};
    if (movement_ == Vertical) return {0, v.y};
    return v;
}

void ScrollView::MoveRelative(Vec2 delta) {
    const Vec3 p = transform().localPosition();
    MoveTo({p.x + delta.x, p.y + delta.y});
}

void ScrollView::MoveTo(Vec2 local) {
    Transform& t = transform();
    const Vec3 p = t.localPosition();
    const Vec2 delta = local - p.xy();
    t.SetLocalPosition({local.x, local.y, p.z});
    if (Panel* pn = panel()) {
        // Positions are in the parent's units, the clip offset in the object's own: at scale 2,
        // moving the object by 10 shifts the offset by -5.
        const Vec2 own = t.LocalMatrix().Inverse().ApplyVector(delta);
        pn->SetClipOffset(pn->clipOffset() - own);
    }
}

bool ScrollView::HasBounds() const {
    for (Widget* w : gameObject()->GetComponentsInChildren<Widget>())
        if (w->gameObject() != gameObject()) return true;
    return false;
}

Rect2 ScrollView::Bounds() const {
    Rect2 r;
    bool any = false;
    for (Widget* w : gameObject()->GetComponentsInChildren<Widget>()) {
        if (w->gameObject() == gameObject()) continue;
        // Local maps up to this object, not through world space: pixel bounds stay exact.
        Affine2 m;
        // Each ancestor's matrix goes on the left, so a corner passes through the innermost
        // transform first and ends in this object's units.
        for (const GameObject* o = w->gameObject(); o && o != gameObject(); o = o->parent())
            m = o->transform().LocalMatrix() * m;
        const Rect2 lr = w->LocalRect();
        // All four corners are mapped, because under rotation any of them may become the
        // outermost.
        for (Vec2 c : {lr.min, Vec2{lr.min.x, lr.max.y}, lr.max, Vec2{lr.max.x, lr.min.y}}) {
            const Vec2 p = m.Apply(c);
            if (!any) {
                // The first corner seeds the rectangle, so no point outside the widgets gets into
                // the union.
                r = {p, p};
                any = true;
            } else {
                r.Encapsulate(p);
            }
        }
    }
    return r;
}

Vec2 ScrollView::NormalizedPosition() const {
    const Panel* pn = panel();
    if (!pn || !HasBounds()) return {0, 0};
    const Rect2 b = Bounds();
    const Rect2 v = pn->ClipRegion();
    Vec2 out;
    // The travel on each axis: content 1000 wide in a view of 400 leaves 600, so a view starting
    // 150 into the content reads 0.25. Without travel the axis reads 0, which also avoids dividing
    // by zero.
    const float rx = b.width() - v.width(), ry = b.height() - v.height();
    if (rx > 0) out.x = (v.min.x - b.min.x) / rx;
    if (ry > 0) out.y = (b.max.y - v.max.y) / ry;
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    // Cleared before the early return, so movement stops even when there is nothing to position
    // against.
    springing_ = false;
    momentum_ = {0, 0};
    const Panel* pn = panel();
    if (!pn || !HasBounds()) return;
    const Rect2 b = Bounds();
    const Rect2 v = pn->ClipRegion();
    Vec2 shift;  // how far the view moves, own units
    const float rx = b.width() - v.width(), ry = b.height() - v.height();
    // The reverse of NormalizedPosition: with 600 of travel, 0.25 puts the view's left edge 150
    // into the content. The input is not clamped, so values outside 0..1 place the view past the
    // bounds.
    if (movement_ != Vertical && rx > 0) shift.x = b.min.x + p.x * rx - v.min.x;
    if (movement_ != Horizontal && ry > 0) shift.y = b.max.y - p.y * ry - v.max.y;
    // The content moves against the view.
    MoveRelative(transform().LocalMatrix().ApplyVector(-shift));
}

void ScrollView::SetHorizontalNormalized(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void ScrollView::SetVerticalNormalized(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

void ScrollView::SpringTo(Vec3 localTarget, float strength) {
    springTarget_ = localTarget;
    springStrength_ = strength;
    springing_ = true;
    // Left in place, the momentum would resume after the spring arrives, since StepFrame does not
    // touch it while springing.
    momentum_ = {0, 0};
}

// The result is a movement of the view, not of the content: a view starting at 0 over wide content
// starting at 50 gives 50.
Vec2 ScrollView::OutOfBounds() const {
    const Panel* pn = panel();
    if (!pn || !HasBounds()) return {0, 0};
    const Rect2 b = Bounds();
    const Rect2 v = pn->ClipRegion();
    Vec2 shift;
    // Content narrower than the view rests against its left edge (top edge vertically).
    if (b.width() <= v.width())
        shift.x = b.min.x - v.min.x;
    else if (v.min.x < b.min.x)
        shift.x = b.min.x - v.min.x;
    else if (v.max.x > b.max.x)
        shift.x = b.max.x - v.max.x;
    if (b.height() <= v.height())
        shift.y = b.max.y - v.max.y;
    else if (v.max.y > b.max.y)
        shift.y = b.max.y - v.max.y;
    else if (v.min.y < b.min.y)
        shift.y = b.min.y - v.min.y;
    // An axis the view does not scroll along never counts as out of bounds.
    if (movement_ == Horizontal) shift.y = 0;
    if (movement_ == Vertical) shift.x = 0;
    if (std::fabs(shift.x) < kBoundsSlack) shift.x = 0;
    if (std::fabs(shift.y) < kBoundsSlack) shift.y = 0;
    return shift;
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    const Vec2 shift = OutOfBounds();
    if (shift.x == 0 && shift.y == 0) return false;
    // The minus sign turns the view's shift into the content's, and the matrix takes it to the
    // parent units that positions use.
    const Vec2 move = transform().LocalMatrix().ApplyVector(-shift);
    if (instant) {
        springing_ = false;
        MoveRelative(move);
    } else {
        const Vec3 p = transform().localPosition();
        SpringTo({p.x + move.x, p.y + move.y, p.z}, kRestrictStrength);
    }
    return true;
}

void ScrollView::OnPointerPress() {
    pressed_ = true;
    dragging_ = false;
    // A press catches moving content: spring and momentum both stop at once.
    springing_ = false;
    momentum_ = {0, 0};
}

void ScrollView::OnPointerBeginDrag() {
    // A repeated call is ignored, so the handlers run once per drag.
    if (dragging_) return;
    dragging_ = true;
    onDragStarted_.Invoke();
}

void ScrollView::OnPointerDrag(Vec2 worldDelta) {
    if (!dragging_) return;
    const GameObject* parent = gameObject()->parent();
    // MoveRelative expects parent units; for an object without a parent those are world units.
    Vec2 local = parent ? parent->transform().WorldToLocal().ApplyVector(worldDelta) : worldDelta;
    local = AxisMask(local);
    MoveRelative(local);
    const Vec2 velocity = local / static_cast<float>(Time::kStep);
    // A running average that smooths out uneven movement: from rest, a steady speed of 600 with
    // momentumAmount 1 gives 300, 450, then 525.
    momentum_ = momentum_ * 0.5f + velocity * (0.5f * momentumAmount_);
    draggedThisFrame_ = true;
}

void ScrollView::OnPointerRelease() {
    // Remembered because the flags are cleared before the handlers run, so a handler already sees
    // the view as released.
    const bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    draggedThisFrame_ = false;
    if (!wasDragging) momentum_ = {0, 0};
    // Handlers may move the view (a page snap), which zeroes the momentum.
    if (wasDragging) onDragFinished_.Invoke();
    // A handler may have destroyed the view.
    if (IsDestroyed()) return;
    // A slow release has no fling, so the bounds are checked here; after a faster one StepFrame
    // does it. A spring started by a handler is left to run.
    if (momentum_.Length() < kMinMomentum) {
        momentum_ = {0, 0};
        if (restrictWithinBounds_ && !springing_) RestrictWithinBounds();
    }
}

void ScrollView::StepFrame(float dt) {
    if (pressed_) {
        // Holding still while pressed bleeds the fling away.
        if (!draggedThisFrame_) momentum_ = momentum_ * 0.5f;
        // Reset each frame, so only a drag since the last step keeps the momentum from halving.
        draggedThisFrame_ = false;
        return;
    }
    if (springing_) {
        StepSpring(dt);
        return;
    }
    if (momentum_.x == 0 && momentum_.y == 0) return;
    MoveRelative(momentum_ * dt);
    // Exponential decay makes the speed lost independent of the frame rate: two half steps slow it
    // as much as one whole step.
    momentum_ = momentum_ * std::exp(-dampenStrength_ * dt);
    const bool outside = restrictWithinBounds_ && (OutOfBounds().x != 0 || OutOfBounds().y != 0);
    // Leaving the bounds ends the fling at once, and the spring brings the view back.
    if (momentum_.Length() < kMinMomentum || outside) {
        momentum_ = {0, 0};
        if (restrictWithinBounds_) RestrictWithinBounds();
    }
}

void ScrollView::StepSpring(float dt) {
    const Vec3 p = transform().localPosition();
    const Vec2 left = springTarget_.xy() - p.xy();
    // With strength 13 and dt 0.1 this is 1 - exp(-1.3), about 0.73 of the way left.
    const float factor = 1.0f - std::exp(-springStrength_ * dt);
    const Vec2 step = left * factor;
    // Tests what would remain after the step, so the last stretch is a jump to the exact target.
    if ((left - step).Length() >= kArriveDistance) {
        MoveRelative(step);
        return;
    }
    MoveTo(springTarget_.xy());
    // Cleared before the callback, so that it can start another spring. The callback comes last
    // because it may destroy the view.
    springing_ = false;
    if (onSpringFinished) onSpringFinished();
}

}  // namespace kv
