/*
 * Places an object's children in rows or columns of fixed cells, in child order, starting at the
 * local origin and growing right and down. It runs when called directly or from Update once
 * repositionNow_ is set.
 */
#include "engine/ui/grid.hpp"

#include <vector>

#include "engine/scene/game_object.hpp"

namespace kv {

KV_REGISTER_TYPE(Grid, Behaviour) {
    t.Field("arrangement", &Grid::arrangement_)
        .Field("cellWidth", &Grid::cellWidth_)
        .Field("cellHeight", &Grid::cellHeight_)
        .Field("maxPerLine", &Grid::maxPerLine_)
        .Field("hideInactive", &Grid::hideInactive_)
        .Field("repositionNow", &Grid::repositionNow_);
}

void Grid::Reposition() {
    // Cleared first, so a callback can ask for another layout on the next Update.
    repositionNow_ = false;
    // A copy: nothing below changes the child list, but a callback might.
    const std::vector<GameObject*> children = gameObject()->children();
    int index = 0;
    for (GameObject* child : children) {
        if (child->IsDestroyed()) continue;
        if (hideInactive_ && !child->activeSelf()) continue;
        int along = index, across = 0;
        if (maxPerLine_ > 0) {
            // With 3 per line, index 5 gives along 2 and across 1; a limit of 0 or less leaves one
            // endless line.
            along = index % maxPerLine_;
            across = index / maxPerLine_;
        }
        // Skipped children do not reach this, so they leave no gap.
        ++index;
        Vec3 p = child->transform().localPosition();
        if (arrangement_ == Vertical) {
            p.x = cellWidth_ * static_cast<float>(across);
            p.y = -cellHeight_ * static_cast<float>(along);
        } else {
            p.x = cellWidth_ * static_cast<float>(along);
            p.y = -cellHeight_ * static_cast<float>(across);
        }
        child->transform().SetLocalPosition(p);
    }
    if (onReposition) onReposition();
}

void Grid::Update() {
    if (repositionNow_) Reposition();
}

}  // namespace kv
