/*
 * Turns the frame's pointer state into messages for the objects under the pointer and calls to
 * registered handlers. Update drives it: for each kind of event it picks colliders through two
 * cameras, sends the message, then runs the matching handler list. Each pick rewrites the shared
 * object list, so its content belongs to the latest pick only. The cameras are found by root name
 * on demand and remembered between frames.
 */
#include "core/touch_controller.hpp"

#include "core/master.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(TouchController, kv::Behaviour) {
    t.Method("RemoveAllEvent", &TouchController::RemoveAllEvent);
}

void TouchController::Awake() {
    // A controller that wakes while another live one is registered leaves the slot unchanged.
    Master::Touch.SetIfEmpty(this);
}

// Handler lists --------------------------------------------------------------------------------

kv::HandlerList* TouchController::ListOf(TouchType touchType) {
    switch (touchType) {
        case TouchType::TouchIn:
            return &TouchInEvents;
        case TouchType::TouchUp:
            return &TouchUpEvents;
        case TouchType::Touching:
            return &TouchingEvents;
    }
    // Reached only for a value outside the enumerators, such as a cast integer; the callers treat
    // null as nothing to do.
    return nullptr;
}

void TouchController::AddTouchEvent(TouchType touchType, const kv::Handler& ev) {
    kv::HandlerList* list = ListOf(touchType);
    // Duplicates are refused per list, so one handler may still be in several lists at once.
    if (!list || !ev.IsValid() || list->Contains(ev)) return;
    list->Add(ev);
}

void TouchController::AddTouchEvent(TouchType touchType, kv::Component* target, std::string_view method) {
    AddTouchEvent(touchType, kv::Handler::Make(target, method));
}

void TouchController::RemoveTouchEvent(TouchType touchType, const kv::Handler& ev) {
    if (kv::HandlerList* list = ListOf(touchType)) list->Remove(ev);
}

// A freshly made handler is enough for removal, since handlers are equal when object and method
// match.
void TouchController::RemoveTouchEvent(TouchType touchType, kv::Component* target, std::string_view method) {
    RemoveTouchEvent(touchType, kv::Handler::Make(target, method));
}

void TouchController::RemoveAllEvent() {
    TouchInEvents.Clear();
    TouchUpEvents.Clear();
    TouchingEvents.Clear();
}

void TouchController::RunEvent(TouchType touchType) {
    kv::HandlerList* list = ListOf(touchType);
    // The list copes with handlers that add or remove handlers while it runs, and skips those
    // whose object has gone.
    if (list && list->size() > 0) list->Invoke();
}

// Cameras and picks ---------------------------------------------------------------------------

kv::Camera* TouchController::CameraUnder(const char* rootName, kv::Ref<kv::Camera>& cache) const {
    // A destroyed camera reads as null here and starts a new search. A failed search is not
    // remembered, so it is repeated on the next call.
    if (kv::Camera* c = cache.Get()) return c;
    cache.Reset();
    for (kv::GameObject* root : world().roots()) {
        // A root with the right name but no usable camera does not end the search; a later root of
        // the same name may have one.
        if (root->IsDestroyed() || root->name() != rootName) continue;
        if (kv::GameObject* obj = Master::GetChildByName(root, kCameraName)) {
            if (auto* camera = obj->GetComponent<kv::Camera>()) {
                cache = kv::Ref<kv::Camera>(camera);
                return camera;
            }
        }
    }
    return nullptr;
}

kv::Camera* TouchController::GameplayCamera() const {
    return CameraUnder(kGameplayRoot, gameplayCamera_);
}

kv::Camera* TouchController::UICamera() const {
    return CameraUnder(kUIRoot, uiCamera_);
}

std::vector<kv::GameObject*> TouchController::GetObjectsAtMousePosition() {
    listObjectsAtMousePosition.clear();
    std::vector<kv::GameObject*> found;
    auto* input = world().Service<kv::Input>();
    auto* physics = world().Service<kv::PhysicsWorld>();
    // The member list is already cleared at this point, so leaving early keeps no picks from an
    // earlier call.
    if (!input || !physics) return found;
    const kv::Vec2 screen = input->PointerPosition();
    for (kv::Camera* camera : {GameplayCamera(), UICamera()}) {
        if (!camera) continue;
        for (kv::Collider2D* collider : physics->OverlapPointAll(camera->ScreenToWorld(screen))) {
            kv::GameObject* obj = collider->gameObject();
            if (!obj || obj->IsDestroyed()) continue;
            // An object with several colliders, or one seen through both cameras, would otherwise
            // receive the same message twice.
            bool seen = false;
            for (kv::GameObject* o : found) seen = seen || o == obj;
            if (seen) continue;
            found.push_back(obj);
            listObjectsAtMousePosition.emplace_back(obj);
        }
    }
    return found;
}

void TouchController::SendMessengerToObjectsAtMousePosition(std::string_view messenger) {
    GetObjectsAtMousePosition();
    bool blocked = false;
    // The whole list is searched before anything is sent, so a blocker also stops objects that
    // come ahead of it.
    for (auto& ref : listObjectsAtMousePosition) {
        kv::GameObject* obj = ref.Get();
        if (obj && obj->activeSelf() && obj->name().find(kBlockTouchName) != std::string::npos) {
            blocked = true;
            break;
        }
    }
    // Copied: a receiver may start a nested pick that rebuilds the list.
    const auto targets = listObjectsAtMousePosition;
    for (auto& ref : targets) {
        kv::GameObject* obj = ref.Get();
        if (!obj) continue;  // destroyed by an earlier receiver
        // The blocker itself is skipped too unless it carries the tag.
        if (blocked && obj->tag() != kCanNotBeBlockTouchTag) continue;
        kv::World::SendMessage(obj, messenger);
    }
}

void TouchController::GetMousePosition() {
    auto* input = world().Service<kv::Input>();
    if (!input) return;
    const kv::Vec2 screen = input->PointerPosition();
    // Without a camera the matching position keeps its last value.
    if (kv::Camera* camera = GameplayCamera())
        mousePositionGameplay = kv::Vec3(camera->ScreenToWorld(screen));
    if (kv::Camera* camera = UICamera()) mousePositionUI = kv::Vec3(camera->ScreenToWorld(screen));
}

// Frame ----------------------------------------------------------------------------------------

void TouchController::Update() {
    auto* input = world().Service<kv::Input>();
    if (!input) return;
    isTouching = input->PointerHeld();
    // The three tests are independent, so a press and a release reported in the same frame are
    // both delivered, the press first.
    if (input->PointerHeld()) {
        SendMessengerToObjectsAtMousePosition("OnTouching");
        RunEvent(TouchType::Touching);
    }
    if (input->PointerDown()) {
        SendMessengerToObjectsAtMousePosition("OnTouchIn");
        RunEvent(TouchType::TouchIn);
    }
    if (input->PointerUp()) {
        SendMessengerToObjectsAtMousePosition("OnTouchUp");
        RunEvent(TouchType::TouchUp);
    }
    GetMousePosition();
}
