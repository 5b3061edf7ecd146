#pragma once
// Lays out its children in cells, in hierarchy order, from its own origin: along x to the
// right (Horizontal) or along y downwards (Vertical), starting a new line after `maxPerLine`
// items (0: one line). A negative cell size lays out the other way.
//
// Inactive children keep their cell (a hidden entry leaves a gap) unless hideInactive is set;
// destroyed children have already left the child list and take no cell. Only x and y are
// written; each child keeps its z. Reposition() re-lays at once; the grid also lays out on its
// first Start and in the Update after repositionNow was set.
#include <functional>

#include "engine/scene/behaviour.hpp"

namespace kv {

class Grid : public Behaviour {
    KV_COMPONENT(Grid)
public:
    enum Arrangement : int { Horizontal = 0, Vertical = 1 };

    void Reposition();

    Arrangement arrangement() const { return static_cast<Arrangement>(arrangement_); }
    void SetArrangement(Arrangement a) { arrangement_ = a; }
    float cellWidth() const { return cellWidth_; }
    void SetCellWidth(float w) { cellWidth_ = w; }
    float cellHeight() const { return cellHeight_; }
    void SetCellHeight(float h) { cellHeight_ = h; }
    int maxPerLine() const { return maxPerLine_; }
    void SetMaxPerLine(int n) { maxPerLine_ = n; }

    void Start() override { Reposition(); }
    void Update() override;

    // Fields settable from templates.
    int arrangement_ = Horizontal;
    float cellWidth_ = 200;
    float cellHeight_ = 200;
    int maxPerLine_ = 0;
    bool hideInactive_ = false;
    bool repositionNow_ = false;

    // Runs after every layout.
    std::function<void()> onReposition;
};

}  // namespace kv
