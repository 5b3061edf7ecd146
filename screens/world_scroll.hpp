#pragma once
// Snaps a horizontal four-page world strip to the nearest page when a drag ends, and shows that
// page's start marker (or the locked-world marker when the page is closed). Wire the scroll
// view's onDragFinished list to OnEndDrag.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
class ScrollView;
}  // namespace kv

class WorldScroll : public kv::Behaviour {
    KV_COMPONENT(WorldScroll)
  public:
    static constexpr int kPages = 4;

    kv::Ref<kv::ScrollView> scrollRect;
    // One start marker per page.
    std::vector<kv::Ref<kv::GameObject>> WorldStart;
    // Shown instead of a page's marker when that world is closed.
    kv::Ref<kv::GameObject> Start_off;
    // 1 = the world is open.
    std::vector<int> Worldkey{1, 1, 0, 0};
    // The normalised scroll position of each page.
    std::vector<float> pageArray{0.0f, 0.33333f, 0.66666f, 1.0f};

    // The page whose position lies nearest to p; on a tie the lower page.
    int NearestPage(float p) const;

    void OnBeginDrag();
    void OnEndDrag();

    void Awake() override;
};
