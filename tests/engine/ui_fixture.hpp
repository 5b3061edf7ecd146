#pragma once
// A headless world with input, physics and the widget kit, and two roots laid out as in the
// game: "UI Root" (layer UI, camera depth 1) and "Dialog Root" (layer Dialog, camera depth 2),
// both at the world origin with scale 1/360, so children are placed in pixels from the screen
// centre, y up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/widget_input.hpp"

namespace ui_test {

// Records the widget messages it receives, across every probe, in order.
class UiProbe : public kv::Behaviour {
    KV_COMPONENT(UiProbe)
public:
    void OnClick();
    void OnPress(float down);
    void OnDrag();
    // Bound into click and drag lists.
    void Handle();
    void Other();

    int clicks = 0, handled = 0, others = 0, drags = 0;
    std::vector<float> presses;
    std::function<void(UiProbe&)> onHandle;

    static std::vector<std::string>& Log();
};

class UiFixture : public ::testing::Test {
public:
    void SetUp() override {
        UiProbe::Log().clear();
        kv::Input::Install(world);
        kv::PhysicsWorld::Install(world);
        widgets = kv::WidgetInput::Install(world);
        uiRoot = Root("UI Root", kv::Layers::UI, 1);
        dialogRoot = Root("Dialog Root", kv::Layers::Dialog, 2);
    }

    kv::GameObject* Root(const std::string& name, int layer, float cameraDepth) {
        kv::GameObject* r = world.CreateObject(name);
        r->SetLayer(layer);
        r->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
        kv::GameObject* cam = world.CreateObject("Camera", r);
        cam->SetLayer(layer);
        auto* c = cam->AddComponent<kv::Camera>();
        c->SetDepth(cameraDepth);
        c->SetLayerMask(kv::Layers::Mask(layer));
        return r;
    }

    kv::GameObject* Object(const std::string& name, kv::GameObject* parent, kv::Vec2 px = {0, 0}) {
        kv::GameObject* o = world.CreateObject(name, parent);
        o->SetLayer(parent->layer());
        o->transform().SetLocalPosition({px.x, px.y, 0});
        return o;
    }

    kv::GameObject* PanelObject(const std::string& name, kv::GameObject* parent, int depth) {
        kv::GameObject* o = Object(name, parent);
        o->AddComponent<kv::Panel>()->SetDepth(depth);
        return o;
    }

    // A sprite widget with a collider of its size and a probe; a Button when asked.
    kv::GameObject* Clickable(const std::string& name, kv::GameObject* parent, kv::Vec2 px, kv::Vec2 size,
                              int depth = 0, bool button = true) {
        kv::GameObject* o = Object(name, parent, px);
        auto* w = o->AddComponent<kv::SpriteWidget>();
        w->SetSize(size);
        w->SetDepth(depth);
        o->AddComponent<kv::BoxCollider>()->SetSize(size);
        o->AddComponent<UiProbe>();
        if (button) o->AddComponent<kv::Button>();
        return o;
    }

    static UiProbe& Probe(kv::GameObject* o) { return *o->GetComponent<UiProbe>(); }
    static kv::Button& ButtonOf(kv::GameObject* o) { return *o->GetComponent<kv::Button>(); }

    // The screen point (virtual pixels, y down) of a pixel position under a root at the origin.
    static kv::Vec2 Screen(kv::Vec2 px) { return {640 + px.x, 360 - px.y}; }

    void Run(kv::ScriptedInput& s, int extraFrames = 0) {
        while (!s.Done()) world.Step();
        for (int i = 0; i < extraFrames; ++i) world.Step();
    }
    void Tap(kv::Vec2 px) {
        kv::ScriptedInput s(world);
        s.Tap(Screen(px));
        Run(s);
    }
    void Drag(std::vector<kv::Vec2> pxPath, int frames) {
        kv::ScriptedInput s(world);
        for (auto& p : pxPath) p = Screen(p);
        s.Drag(pxPath, frames);
        Run(s);
    }

    kv::World world;
    kv::WidgetInput* widgets = nullptr;
    kv::GameObject* uiRoot = nullptr;
    kv::GameObject* dialogRoot = nullptr;
};

}  // namespace ui_test
