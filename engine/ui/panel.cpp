/*
 * Works out how nested panels affect one another: alphas multiply up the chain, and a point must
 * pass the clip region of each clipping panel on it. Both walks look the chain up afresh through
 * ParentPanel and Find.
 */
#include "engine/ui/panel.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"

namespace kv {

KV_REGISTER_TYPE(Panel, Component) {
    t.Field("depth", &Panel::depth_)
        .Field("alpha", &Panel::alpha_)
        .Field("clipping", &Panel::clipping_)
        .Field("clipCenter", &Panel::clipCenter_)
        .Field("clipSize", &Panel::clipSize_)
        .Field("clipOffset", &Panel::clipOffset_);
}

void Panel::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

// An alpha of 0.5 inside a panel of 0.5 gives 0.25.
float Panel::FinalAlpha() const {
    float a = alpha_;
    for (const Panel* p = ParentPanel(); p; p = p->ParentPanel()) a *= p->alpha_;
    return a;
}

bool Panel::IsVisible(Vec2 worldPoint) const {
    for (const Panel* p = this; p; p = p->ParentPanel()) {
        // Skips only this panel's region; the enclosing ones are still tested.
        if (!p->clips() || p->IsDestroyed()) continue;
        const Vec2 local = p->transform().WorldToLocal().Apply(worldPoint);
        if (!p->ClipRegion().Contains(local)) return false;
    }
    return true;
}

Panel* Panel::ParentPanel() const {
    const GameObject* o = gameObject();
    // Starts at the parent: starting here would find this panel again and loop forever.
    return o ? Find(o->parent()) : nullptr;
}

Panel* Panel::Find(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* p = o->GetComponent<Panel>()) return p;
    return nullptr;
}

bool Panel::IsPointVisible(const GameObject* obj, Vec2 worldPoint) {
    const Panel* p = Find(obj);
    return !p || p->IsVisible(worldPoint);
}

}  // namespace kv
