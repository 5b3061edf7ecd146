#pragma once
// The game's touch dispatcher: the primary pointer becomes the messages "OnTouchIn",
// "OnTouching" and "OnTouchUp" sent to every object under it, and three lists of registered
// handlers. Units, unit and skill cards, coins and quest rows listen here; buttons and dialogs
// use the widget kit instead.
//
// Every frame (Update): isTouching; while held "OnTouching" then the Touching handlers; on the
// press "OnTouchIn" then the TouchIn handlers; on the release "OnTouchUp" then the TouchUp
// handlers; last the pointer positions, so handlers read the previous frame's positions.
//
// Objects under the pointer: every collider containing the pointer's world point through the
// battle camera ("Gameplay Root" > "Camera") and then the UI camera of the scene ("UI Root" >
// "Camera": the battle HUD's in "Play", the menu's in "Menu"), top-most first, each object once.
// A scene without one of those cameras skips it. The dialog layer shares the world window, so
// its "BlockTouch" catcher is found through the same picks.
//
// Blocking: when an active object whose name contains "BlockTouch" is under the pointer, only
// objects tagged "CanNotBeBlockTouch" get the message. The handler lists run regardless.
#include <string_view>
#include <vector>

#include "core/touch_type.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handler.hpp"

namespace kv {
class Camera;
class GameObject;
}  // namespace kv

class TouchController : public kv::Behaviour {
    KV_COMPONENT(TouchController)
  public:
    static constexpr const char* kBlockTouchName = "BlockTouch";
    static constexpr const char* kCanNotBeBlockTouchTag = "CanNotBeBlockTouch";
    static constexpr const char* kGameplayRoot = "Gameplay Root";
    static constexpr const char* kUIRoot = "UI Root";
    static constexpr const char* kCameraName = "Camera";

    kv::Vec3 mousePositionGameplay;
    kv::Vec3 mousePositionUI;
    // Rebuilt for every message sent; entries read empty once their object is destroyed.
    std::vector<kv::Ref<kv::GameObject>> listObjectsAtMousePosition;
    kv::HandlerList TouchInEvents;
    kv::HandlerList TouchUpEvents;
    kv::HandlerList TouchingEvents;
    bool isTouching = false;

    // Appends unless an equal handler (same object and method) is already in that list.
    void AddTouchEvent(TouchType touchType, const kv::Handler& ev);
    // The same for a registered method of `target`.
    void AddTouchEvent(TouchType touchType, kv::Component* target, std::string_view method);
    void RemoveTouchEvent(TouchType touchType, const kv::Handler& ev);
    void RemoveTouchEvent(TouchType touchType, kv::Component* target, std::string_view method);
    void RemoveAllEvent();

    // Rebuilds listObjectsAtMousePosition; returns its live objects, valid for this frame.
    std::vector<kv::GameObject*> GetObjectsAtMousePosition();
    void SendMessengerToObjectsAtMousePosition(std::string_view messenger);
    void RunEvent(TouchType touchType);
    void GetMousePosition();

    // The cameras the dispatcher looks through now (null when the scene has none).
    kv::Camera* GameplayCamera() const;
    kv::Camera* UICamera() const;

    void Awake() override;
    void Update() override;

  private:
    kv::HandlerList* ListOf(TouchType touchType);
    kv::Camera* CameraUnder(const char* rootName, kv::Ref<kv::Camera>& cache) const;

    // Re-found when their scene has gone.
    mutable kv::Ref<kv::Camera> gameplayCamera_;
    mutable kv::Ref<kv::Camera> uiCamera_;
};
