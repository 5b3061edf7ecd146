/*
 * Keeps one process-wide list of attached cameras and converts points between the virtual screen
 * and the world. Attaching adds a camera, detaching or destruction removes it, and All filters
 * that list by world and state and sorts it into drawing order. Main picks from the same sorted
 * result.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/render/letterbox.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {
// Every attached camera of every world; queries filter by world and state.
std::vector<Camera*>& Attached() {
    static std::vector<Camera*> list;
    return list;
}

void Forget(Camera* c) {
    auto& list = Attached();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

constexpr float kHalfWidth = Letterbox::kVirtualWidth * 0.5f;
constexpr float kHalfHeight = Letterbox::kVirtualHeight * 0.5f;
}  // namespace

KV_REGISTER_TYPE(Camera, Component) {
    t.Field("depth", &Camera::depth_)
        .Field("layerMask", &Camera::layerMask_)
        .Field("backgroundColor", &Camera::backgroundColor_)
        .Field("clearFlags", &Camera::clearFlags_);
}

// Repeats the removal done on detach, which is harmless when already done, so the list can't keep
// a pointer to a dead camera.
Camera::~Camera() { Forget(this); }

void Camera::OnAttached() {
    // A second listing would make All return the camera twice and its view be drawn twice.
    if (std::find(Attached().begin(), Attached().end(), this) == Attached().end())
        Attached().push_back(this);
}

void Camera::OnDetached() { Forget(this); }

bool Camera::RendersLayer(int layer) const { return (layerMask_ & Layers::Mask(layer)) != 0; }

Vec2 Camera::ViewCentre() const { return transform().position().xy(); }

// World y points up and screen y down, hence the minus. With the camera at (0, 0), screen (1280,
// 0) gives (640 / 360, 1), the top right corner.
Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec2 c = ViewCentre();
    return {c.x + (screen.x - kHalfWidth) / kPixelsPerUnit,
            c.y - (screen.y - kHalfHeight) / kPixelsPerUnit};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Vec2 c = ViewCentre();
    return {kHalfWidth + (world.x - c.x) * kPixelsPerUnit,
            kHalfHeight - (world.y - c.y) * kPixelsPerUnit};
}

std::vector<Camera*> Camera::All(const World& world) {
    std::vector<Camera*> out;
    for (Camera* c : Attached())
        if (c->IsActiveAndEnabled() && &c->world() == &world) out.push_back(c);
    // Creation id settles equal depths, since std::sort alone would leave their order open.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->CreationId() < b->CreationId();
    });
    return out;
}

Camera* Camera::Main(const World& world) {
    const std::vector<Camera*> all = All(world);
    for (Camera* c : all)
        if (c->gameObject()->tag() == kMainCameraTag) return c;
    return all.empty() ? nullptr : all.front();
}

Camera* Camera::Main() {
    const World* w = World::Current();
    return w ? Main(*w) : nullptr;
}

}  // namespace kv
