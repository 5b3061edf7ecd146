#pragma once
// Shared base of the sprite and texture widgets: a picture stretched over the widget's
// rectangle, optionally cut by a fill (health and progress bars, cooldown dials) and mirrored.
//
// Fills: a horizontal bar keeps the left `fillAmount` of the picture (the right part with
// invertFill), a vertical bar the bottom part (the top with invertFill), a radial fill a pie
// slice of 360 * fillAmount degrees starting at twelve o'clock, clockwise (counter-clockwise
// with invertFill). The amount is kept within 0..1.
#include <string>

#include "engine/ui/widget.hpp"

namespace kv {

class ImageWidget : public Widget {
    KV_COMPONENT(ImageWidget)
public:
    enum FillType : int { NoFill = 0, HorizontalBar = 1, VerticalBar = 2, Radial360 = 3 };
    enum Flip : int { NoFlip = 0, FlipHorizontally = 1, FlipVertically = 2, FlipBoth = 3 };

    // The resource path of the picture ("" draws nothing).
    virtual const std::string& image() const = 0;

    FillType fillType() const { return static_cast<FillType>(fillType_); }
    void SetFillType(FillType f) { fillType_ = f; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a);
    bool invertFill() const { return invertFill_; }
    void SetInvertFill(bool on) { invertFill_ = on; }
    Flip flip() const { return static_cast<Flip>(flip_); }
    void SetFlip(Flip f) { flip_ = f; }

    // Fields settable from templates.
    int fillType_ = NoFill;
    float fillAmount_ = 1;
    bool invertFill_ = false;
    int flip_ = NoFlip;
};

}  // namespace kv
