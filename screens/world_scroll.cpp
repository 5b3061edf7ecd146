/*
 * Settles a dragged strip of pages on one page and shows whether that page is open. OnEndDrag does
 * the work: it hides the old markers, asks NearestPage for an index, moves the view there and
 * shows the fitting marker. The index is shared by pageArray, Worldkey and WorldStart, so their
 * entries must keep the same order.
 */
#include "screens/world_scroll.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/ui/scroll_view.hpp"

KV_REGISTER_TYPE(WorldScroll, kv::Behaviour) {
    t.Field("scrollRect", &WorldScroll::scrollRect)
        .Field("WorldStart", &WorldScroll::WorldStart)
        .Field("Start_off", &WorldScroll::Start_off)
        .Field("Worldkey", &WorldScroll::Worldkey)
        .Field("pageArray", &WorldScroll::pageArray)
        .Method("OnBeginDrag", &WorldScroll::OnBeginDrag)
        .Method("OnEndDrag", &WorldScroll::OnEndDrag);
}

void WorldScroll::Awake() {
    if (!scrollRect) scrollRect = gameObject()->GetComponent<kv::ScrollView>();
}

// At 0.4 the default pages lie about 0.4, 0.07, 0.27 and 0.6 away, which gives page 1. An empty
// list gives 0, so a caller must check before indexing.
int WorldScroll::NearestPage(float p) const {
    int best = 0;
    float bestDistance = INFINITY;
    for (size_t i = 0; i < pageArray.size(); ++i) {
        const float d = std::fabs(pageArray[i] - p);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void WorldScroll::OnBeginDrag() {}

void WorldScroll::OnEndDrag() {
    kv::ScrollView* view = scrollRect.Get();
    if (!view || pageArray.empty()) return;
    for (auto& marker : WorldStart)
        if (kv::GameObject* m = marker.Get()) m->SetActive(false);
    if (kv::GameObject* off = Start_off.Get()) off->SetActive(false);

    const int page = NearestPage(view->NormalizedPosition().x);
    view->SetHorizontalNormalized(pageArray[static_cast<size_t>(page)]);

    // A page without a Worldkey entry counts as closed.
    const bool open = static_cast<size_t>(page) < Worldkey.size() && Worldkey[static_cast<size_t>(page)] == 1;
    kv::GameObject* shown = nullptr;
    if (open && static_cast<size_t>(page) < WorldStart.size()) shown = WorldStart[static_cast<size_t>(page)].Get();
    if (!open) shown = Start_off.Get();
    if (shown) shown->SetActive(true);
}
