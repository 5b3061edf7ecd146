/*
 * Turns pointer state into hover, press, drag and click calls on the objects under it.
 * ProcessFrame handles down, move, up and hover in that order; Press records the object, camera
 * and scroll view that Move and Release then work with. Handlers run in the middle of these steps
 * and may destroy or hide objects, so what must last between calls is held in Refs and looked up
 * again. A second hook advances the scroll views, which are collected as they are created.
 */
#include "engine/ui/widget_input.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/toggle.hpp"

namespace kv {
namespace {

ScrollView* ScrollViewAround(GameObject* obj) {
    // Starts at the object itself; a disabled scroll view is passed over in favour of one further
    // up.
    for (GameObject* o = obj; o; o = o->parent())
        for (ScrollView* sv : o->GetComponents<ScrollView>())
            if (sv->IsActiveAndEnabled()) return sv;
    return nullptr;
}

bool Alive(const GameObject* o) { return o && !o->IsDestroyed() && o->activeInHierarchy(); }

}  // namespace

WidgetInput* WidgetInput::Install(World& world) {
    // Returning here keeps a second call from adding the hooks again, which would process input
    // twice a frame.
    if (auto* existing = world.Service<WidgetInput>()) return existing;
    WidgetInput* w = world.EmplaceService<WidgetInput>(world);
    world.AddPhaseHook(Phase::Widgets, [w] { w->ProcessFrame(); });
    world.AddPhaseHook(Phase::Tweens, [w] { w->StepScrollViews(); });
    world.AddComponentHook([w](Component* c) {
        if (auto* sv = dynamic_cast<ScrollView*>(c)) w->scrollViews_.emplace_back(sv);
    });
    return w;
}

bool WidgetInput::IsBlockTouch(const GameObject& obj) {
    return obj.activeInHierarchy() && obj.name().find(kBlockTouchName) != std::string::npos;
}

bool WidgetInput::HandlesTouch(const GameObject& obj) {
    if (obj.GetComponent<Button>() || obj.GetComponent<Toggle>()) return true;
    if (IsBlockTouch(obj)) return true;
    return ScrollViewAround(const_cast<GameObject*>(&obj)) != nullptr;
}

std::vector<WidgetInput::Hit> WidgetInput::HitsAt(Vec2 screen) const {
    std::vector<Hit> hits;
    const PhysicsWorld* physics = world_.Service<PhysicsWorld>();
    if (!physics) return hits;
    for (Camera* cam : Camera::All(world_)) {
        const Vec2 wp = cam->ScreenToWorld(screen);
        for (Collider2D* c : physics->OverlapPointAll(wp, cam->layerMask())) {
            GameObject* obj = c->gameObject();
            if (!Panel::IsPointVisible(obj, wp)) continue;  // scrolled out of its panel
            Hit h{obj, cam, wp, SortKey::For(*obj, cam)};
            // Two colliders on one object also meet here and share an entry; with equal keys the
            // first one stays.
            auto same = std::find_if(hits.begin(), hits.end(), [obj](const Hit& o) { return o.object == obj; });
            if (same == hits.end())
                hits.push_back(h);
            else if (same->key < h.key)
                *same = h;  // seen through two cameras: judged by the upper one
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return b.key < a.key; });
    // Relies on the sorted order: the cut keeps the catcher itself and drops what lies below it.
    auto blocker = std::find_if(hits.begin(), hits.end(), [](const Hit& h) { return IsBlockTouch(*h.object); });
    if (blocker != hits.end()) hits.erase(blocker + 1, hits.end());
    return hits;
}

WidgetInput::Hit WidgetInput::TopHitAt(Vec2 screen) const {
    std::vector<Hit> hits = HitsAt(screen);
    return hits.empty() ? Hit{} : hits.front();
}

void WidgetInput::ProcessFrame() {
    // Cleared before the input check, so neither value outlasts its frame.
    pressedThisFrame_ = false;
    dragDelta_ = {0, 0};
    const Input* input = world_.Service<Input>();
    if (!input) return;
    const Vec2 p = input->PointerPosition();
    if (input->PointerDown()) Press(p);
    // Also runs on the release frame, ahead of Release, so a last jump past the scroll threshold
    // still cancels the click.
    if (pressing_ && !input->PointerDown() && (input->PointerHeld() || input->PointerUp())) Move(p);
    // Not an alternative to the press: when down and up are reported in the same frame, both run.
    if (pressing_ && input->PointerUp()) Release(p);
    if (!pressing_ && !input->PointerHeld()) UpdateHover(p);
}

void WidgetInput::Press(Vec2 p) {
    if (pressing_) {
        // A release never seen: close the old press without a click.
        CancelPress();
        // The click is already barred, so this ends the scroll view's press and clears the refs.
        Release(lastScreen_);
    }
    // Looked up after the old press is closed, since its handlers may have changed what lies here.
    const Hit hit = TopHitAt(p);
    pressing_ = true;
    pressedThisFrame_ = true;
    cancelled_ = false;
    releaseSent_ = false;
    pressScreen_ = lastScreen_ = p;
    pressed_ = hit.object;
    pressCamera_ = hit.camera;
    widgetPress_ = hit.object && HandlesTouch(*hit.object);
    // UpdateHover does not run during a press, so an object hovered elsewhere has to lose its
    // hover now.
    if (GameObject* h = hovered_.Get(); h && h != hit.object) {
        if (auto* b = h->GetComponent<Button>()) b->SetHovered(false);
        World::SendMessage(h, "OnHover", 0.0f);
        hovered_.Reset();
    }
    ScrollView* sv = hit.object ? ScrollViewAround(hit.object) : nullptr;
    scroll_ = sv;
    if (sv) sv->OnPointerPress();
    if (!hit.object) return;
    if (auto* b = hit.object->GetComponent<Button>()) b->SetPressed(true);
    // Sent last, when the press state is complete, so a handler can query it.
    World::SendMessage(hit.object, "OnPress", 1.0f);
}

void WidgetInput::Move(Vec2 p) {
    const Vec2 delta = p - lastScreen_;
    if (delta.x == 0 && delta.y == 0) return;
    dragDelta_ = delta;
    lastScreen_ = p;
    if (ScrollView* sv = scroll_.Get(); sv && sv->IsActiveAndEnabled()) {
        // Measured from the press point, not from the last move: with a threshold of 10, moves of
        // 4, 4 and 4 in one direction start the drag on the third, at 12.
        if (!sv->isDragging() && Vec2::Distance(p, pressScreen_) > sv->dragThreshold()) {
            CancelPress();
            sv->OnPointerBeginDrag();
        }
        // Read again because the calls above may run handlers that destroy the view.
        if (ScrollView* still = scroll_.Get(); still && still->isDragging()) {
            // Used when the press camera is gone; y changes sign because screen y grows downwards
            // and world y upwards.
            Vec2 worldDelta{delta.x / Camera::kPixelsPerUnit, -delta.y / Camera::kPixelsPerUnit};
            if (const Camera* cam = pressCamera_.Get())
                worldDelta = cam->ScreenToWorld(p) - cam->ScreenToWorld(p - delta);
            still->OnPointerDrag(worldDelta);
        }
    }
    // Does not look at cancelled_: the pressed object goes on getting OnDrag while the scroll view
    // drags.
    if (GameObject* obj = pressed_.Get(); Alive(obj)) World::SendMessage(obj, "OnDrag");
}

// cancelled_ bars the click, while releaseSent_ makes OnPress(0) go out once per press, either
// here or in Release.
void WidgetInput::CancelPress() {
    cancelled_ = true;
    GameObject* obj = pressed_.Get();
    if (!obj || releaseSent_) return;
    releaseSent_ = true;
    if (auto* b = obj->GetComponent<Button>()) b->SetPressed(false);
    World::SendMessage(obj, "OnPress", 0.0f);
}

void WidgetInput::Release(Vec2 p) {
    // Cleared first, so code run by the calls below already sees isPressing() as false.
    pressing_ = false;
    if (ScrollView* sv = scroll_.Get()) sv->OnPointerRelease();
    scroll_.Reset();
    GameObject* obj = pressed_.Get();
    pressed_.Reset();
    if (!obj) return;
    if (!releaseSent_) {
        releaseSent_ = true;
        if (auto* b = obj->GetComponent<Button>()) b->SetPressed(false);
        World::SendMessage(obj, "OnPress", 0.0f);
    }
    if (cancelled_ || !Alive(obj)) return;
    // The hit is found anew after the handlers have run, so letting go elsewhere, or under
    // something that has since come on top, gives no click.
    if (TopHitAt(p).object == obj) Click(obj);
}

void WidgetInput::Click(GameObject* obj) {
    Ref<GameObject> ref(obj);
    // Two switches count here: a button component that is not enabled() is skipped as if absent,
    // while one whose isEnabled() is false ends the whole click, toggle and OnClick included.
    if (auto* b = obj->GetComponent<Button>(); b && b->enabled()) {
        if (!b->isEnabled()) return;
        b->Click();
    }
    // The button's handlers may have destroyed or hidden the object, so it is checked through the
    // ref before going on.
    if (!Alive(ref.Get())) return;
    if (auto* t = obj->GetComponent<Toggle>(); t && t->enabled()) t->OnClickedByInput();
    if (!Alive(ref.Get())) return;
    // Set before the message, so an OnClick handler can already read it.
    lastClicked_ = obj;
    World::SendMessage(obj, "OnClick");
}

void WidgetInput::UpdateHover(Vec2 p) {
    GameObject* now = TopHitAt(p).object;
    GameObject* before = hovered_.Get();
    if (now == before) return;
    // The old object is told before the new one, so a handler never sees two objects hovered.
    if (before) {
        if (auto* b = before->GetComponent<Button>()) b->SetHovered(false);
        World::SendMessage(before, "OnHover", 0.0f);
    }
    hovered_ = now;
    if (now) {
        if (auto* b = now->GetComponent<Button>()) b->SetHovered(true);
        World::SendMessage(now, "OnHover", 1.0f);
    }
}

void WidgetInput::StepScrollViews() {
    const float dt = world_.time().UnscaledDeltaTime();
    // Drops refs to scroll views that are gone, so the list does not keep growing.
    std::erase_if(scrollViews_, [](const Ref<ScrollView>& sv) { return !sv; });
    // A step may create scroll views (a callback building a panel): walk a copy.
    const std::vector<Ref<ScrollView>> views = scrollViews_;
    for (const Ref<ScrollView>& ref : views)
        if (ScrollView* sv = ref.Get(); sv && !sv->IsDestroyed() && sv->IsActiveAndEnabled()) sv->StepFrame(dt);
}

}  // namespace kv
