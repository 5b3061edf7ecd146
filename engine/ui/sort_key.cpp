/*
 * Fills a SortKey from what the object carries: its widget, else its sprite renderer, else the
 * nearest panel and the widgets below it. Parts without a source stay 0. The defaulted comparison
 * ranks the fields in declaration order, so reordering them changes the draw order.
 */
#include "engine/ui/sort_key.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/widget.hpp"

namespace kv {
namespace {
// Returns false and leaves `depth` alone when no active descendant has a widget. An inactive child
// hides its whole subtree.
bool HighestChildDepth(const GameObject& obj, int& depth) {
    bool any = false;
    for (const GameObject* child : obj.children()) {
        if (!child->activeInHierarchy() || child->IsDestroyed()) continue;
        if (const Widget* w = child->GetComponent<Widget>()) {
            // The first depth found replaces the incoming value, so widgets all at -3 give -3, not
            // 0.
            depth = any ? std::max(depth, w->depth()) : w->depth();
            any = true;
        }
        int below = 0;
        if (HighestChildDepth(*child, below)) {
            depth = any ? std::max(depth, below) : below;
            any = true;
        }
    }
    return any;
}
}  // namespace

SortKey SortKey::For(const GameObject& obj, const Camera* camera) {
    SortKey k;
    k.cameraDepth = camera ? camera->depth() : 0.0f;
    k.objectCreation = obj.CreationId();
    if (const Widget* w = obj.GetComponent<Widget>()) {
        const Panel* p = w->panel();
        k.panelOrder = p ? p->depth() : 0;
        k.widgetDepth = w->depth();
        k.componentCreation = w->CreationId();
    } else if (const SpriteRenderer* sr = obj.GetComponent<SpriteRenderer>()) {
        k.panelOrder = sr->sortingOrder();
        k.componentCreation = sr->CreationId();
    } else {
        const Panel* p = Panel::Find(&obj);
        k.panelOrder = p ? p->depth() : 0;
        // The result can be ignored: with no widget below, the depth stays 0.
        HighestChildDepth(obj, k.widgetDepth);
    }
    return k;
}

Camera* SortKey::CameraFor(const GameObject& obj) {
    Camera* best = nullptr;
    for (Camera* c : Camera::All(obj.world()))
        if (c->RendersLayer(obj.layer())) best = c;  // All() runs by depth: the last one wins
    return best;
}

SortKey SortKey::For(const GameObject& obj) { return For(obj, CameraFor(obj)); }

}  // namespace kv
