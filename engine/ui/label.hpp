#pragma once
// A line (or wrapped lines) of text. The model only: the text renderer reads it.
#include <string>

#include "engine/ui/widget.hpp"

namespace kv {

class Label : public Widget {
    KV_COMPONENT(Label)
public:
    enum Alignment : int { Left = 0, Center = 1, Right = 2 };

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    Alignment alignment() const { return static_cast<Alignment>(alignment_); }
    void SetAlignment(Alignment a) { alignment_ = a; }
    bool outline() const { return outline_; }
    void SetOutline(bool on) { outline_ = on; }
    bool shadow() const { return shadow_; }
    void SetShadow(bool on) { shadow_ = on; }
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c) { effectColor_ = c; }
    // Wrap width in local units; 0 keeps the text on one line.
    int maxWidth() const { return maxWidth_; }
    void SetMaxWidth(int w) { maxWidth_ = w; }

    // Fields settable from templates.
    std::string text_;
    int fontSize_ = 24;
    int alignment_ = Center;
    bool outline_ = false;
    bool shadow_ = false;
    Color effectColor_ = Color::Black();
    int maxWidth_ = 0;
};

}  // namespace kv
