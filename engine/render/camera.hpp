#pragma once
// An orthographic camera on a scene object. Every camera shows the same world window, 2 world
// units tall and 32/9 wide (the 1280x720 virtual screen at 360 pixels per world unit), centred
// on the camera's world position; cameras differ in depth (drawn low to high), layer mask and
// clearing. Each root's camera sits at local (0, 0) under an anchor at the root's screen
// centre, so moving it locally by n (root units are virtual pixels) moves the view n pixels.
//
// No install step: cameras list themselves while attached. Screen points are virtual pixels
// (y down, origin top left).
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace kv {

class World;

class Camera : public Component {
    KV_COMPONENT(Camera)
public:
    // Stored as an int so templates set it as a number.
    enum ClearFlags : int {
        SolidColor = 0,  // fill with the background colour first
        DepthOnly = 1,   // draw over the cameras below
        Nothing = 2,
    };
    static constexpr float kOrthographicSize = 1;  // half the window height, world units
    static constexpr float kPixelsPerUnit = 360;
    static constexpr const char* kMainCameraTag = "MainCamera";

    ~Camera() override;

    bool orthographic() const { return true; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    uint32_t layerMask() const { return layerMask_; }
    void SetLayerMask(uint32_t m) { layerMask_ = m; }
    bool RendersLayer(int layer) const;
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    ClearFlags clearFlags() const { return static_cast<ClearFlags>(clearFlags_); }
    void SetClearFlags(ClearFlags f) { clearFlags_ = f; }

    // The world point at the middle of the screen.
    Vec2 ViewCentre() const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 WorldToScreen(Vec3 world) const { return WorldToScreen(world.xy()); }

    // Active, enabled cameras of a world, by depth (ties: older first), as they draw.
    static std::vector<Camera*> All(const World& world);
    // The lowest-depth camera tagged "MainCamera", else the lowest-depth camera; null if none.
    static Camera* Main(const World& world);
    // Main() of World::Current().
    static Camera* Main();

    // Fields settable from templates.
    float depth_ = 0;
    uint32_t layerMask_ = 0xFFFFFFFFu;
    Color backgroundColor_ = Color::Black();
    int clearFlags_ = SolidColor;

protected:
    void OnAttached() override;
    void OnDetached() override;
};

}  // namespace kv
