/*
 * Checks how Camera maps between the 1280 by 720 screen and the world, how cameras are listed and
 * chosen, and which of their fields can be set by name. Unmoved, the view is centred on the world
 * origin, two units high with y up, while the screen counts pixels with y down, so one unit is 360
 * pixels. The shake tests rebuild the game's object tree to show that a local offset equals
 * pixels. The list tests change depth, state and tags and ask Camera::All or Camera::Main again
 * each time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {

// Half the view's width when half its height is 1: 640 / 360, about 1.78.
constexpr float kHalfW = 16.0f / 9.0f;

void ExpectNear(Vec2 a, Vec2 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// A root as the game builds it: world scale 1/360, the camera at local (0, 0) under an anchor
// at the root's screen centre.
struct Rig {
    // All three belong to the World that built them, so a Rig is valid no longer than that world.
    GameObject* root;
    GameObject* anchor;
    Camera* camera;
};

Rig BuildRoot(World& w, Vec2 rootWorld, Vec2 centreLocal) {
    Rig r;
    r.root = w.CreateObject("Root");
    r.root->transform().SetLocalPosition(rootWorld);
    // With this scale one local unit is one pixel. A root at (-16/9, -1) with its centre at (640,
    // 360) puts the anchor at -16/9 + 640/360 = 0 and -1 + 360/360 = 0, the world origin.
    r.root->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
    r.anchor = w.CreateObject("Anchor", r.root);
    r.anchor->transform().SetLocalPosition(centreLocal);
    // The camera keeps a local position of zero, so a shake can be set as its whole local
    // position.
    GameObject* cam = w.CreateObject("Camera", r.anchor);
    r.camera = cam->AddComponent<Camera>();
    return r;
}

TEST(CameraConversion, ScreenCornersAreTheWorldWindow) {
    World w;
    Camera* cam = w.CreateObject("Camera")->AddComponent<Camera>();
    ExpectNear(cam->ScreenToWorld({0, 0}), {-kHalfW, 1}, 1e-6f);
    ExpectNear(cam->ScreenToWorld({1280, 720}), {kHalfW, -1}, 1e-6f);
    ExpectNear(cam->ScreenToWorld({640, 360}), {0, 0}, 1e-6f);
    // x is 640 + 1 * 360 = 1000 and y is 360 - 0.5 * 360 = 180. The tolerance is wider here
    // because the result is in pixels.
    ExpectNear(cam->WorldToScreen(Vec2{1, 0.5f}), {1000, 180}, 1e-3f);
}

TEST(CameraConversion, RoundTripWithTheViewMoved) {
    World w;
    Camera* cam = w.CreateObject("Camera")->AddComponent<Camera>();
    cam->transform().SetPosition({0.75f, -0.25f, -10});
    ExpectNear(cam->ScreenToWorld({640, 360}), {0.75f, -0.25f}, 1e-6f);
    // The last point lies off the screen: the mapping must go on past the edges without clamping.
    for (Vec2 p : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{13.5f, 701.25f}, Vec2{-50, 900}}) {
        ExpectNear(cam->WorldToScreen(cam->ScreenToWorld(p)), p, 1e-3f);
    }
    for (Vec2 q : {Vec2{0, 0}, Vec2{-1.5f, 0.9f}, Vec2{3, -2}}) {
        // The z of 4 must have no influence on where the point appears.
        ExpectNear(cam->ScreenToWorld(cam->WorldToScreen(Vec3{q.x, q.y, 4})), q, 1e-5f);
    }
}

struct ShakeCase {
    const char* root;
    // In world units, while the centre and the shake are in the root's local units, that is,
    // pixels.
    Vec2 rootWorld;
    Vec2 centreLocal;
    Vec2 shake;
};

class CameraShake : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(CameraShake, LocalOffsetMovesTheViewByThatManyPixels) {
    const ShakeCase c = GetParam();
    World w;
    Rig r = BuildRoot(w, c.rootWorld, c.centreLocal);
    // Unshaken, every root's camera looks at the world origin.
    ExpectNear(r.camera->ViewCentre(), {0, 0}, 1e-5f);
    const Vec2 probe{0.4f, -0.3f};
    const Vec2 before = r.camera->WorldToScreen(probe);
    // A shake of 3 moves the camera 3/360 of a world unit, which is 3 pixels on the screen again.
    r.camera->transform().SetLocalPosition(c.shake);
    const Vec2 after = r.camera->WorldToScreen(probe);
    // The view moves by the shake (local y up), so what it shows moves the other way on a
    // y-down screen.
    EXPECT_NEAR(after.x - before.x, -c.shake.x, 1e-3f);
    // The sign differs from x because the axes point opposite ways: a view that rises by 4 shows
    // the probe 4 pixels lower, at a larger screen y.
    EXPECT_NEAR(after.y - before.y, c.shake.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Roots, CameraShake,
                         ::testing::Values(ShakeCase{"UI", {0, 0}, {0, 0}, {3, 0}},
                                           ShakeCase{"UI", {0, 0}, {0, 0}, {-1.5f, 4}},
                                           ShakeCase{"Gameplay", {-kHalfW, -1}, {640, 360}, {3, 0}},
                                           ShakeCase{"Gameplay", {-kHalfW, -1}, {640, 360}, {0, -2}}),
                         [](const auto& info) {
                             // Test names must be unique and the root names repeat, so the index
                             // is added: UI0, UI1, Gameplay2, Gameplay3.
                             return std::string(info.param.root) + std::to_string(info.index);
                         });

class CameraList : public ::testing::Test {
protected:
    World world;
    Camera* Make(const char* name, float depth) {
        Camera* c = world.CreateObject(name)->AddComponent<Camera>();
        c->SetDepth(depth);
        return c;
    }
    std::vector<Camera*> All() const { return Camera::All(world); }
};

TEST_F(CameraList, SortedByDepthThenAge) {
    Camera* hud = Make("Hud", 5);
    Camera* back = Make("Back", -1);
    Camera* battle = Make("Battle", 2);
    Camera* dialog = Make("Dialog", 5);
    // Hud and Dialog share depth 5, so the one made first comes first.
    EXPECT_EQ(All(), (std::vector<Camera*>{back, battle, hud, dialog}));
    // The new depth must show in the next call, without a step in between.
    back->SetDepth(10);
    EXPECT_EQ(All(), (std::vector<Camera*>{battle, hud, dialog, back}));
}

TEST_F(CameraList, OnlyLiveActiveEnabledCamerasOfThisWorld) {
    Camera* a = Make("A", 0);
    Camera* b = Make("B", 1);
    Camera* c = Make("C", 2);
    Camera* d = Make("D", 3);
    World other;
    other.CreateObject("Elsewhere")->AddComponent<Camera>();
    // Three ways to drop out: a disabled component, an inactive object and a destroyed one. The
    // first two are undone below, and both cameras return to their places.
    b->SetEnabled(false);
    c->gameObject()->SetActive(false);
    world.Destroy(d->gameObject());
    EXPECT_EQ(All(), (std::vector<Camera*>{a}));  // before the end-of-frame flush
    world.Step();
    EXPECT_EQ(All(), (std::vector<Camera*>{a}));
    b->SetEnabled(true);
    c->gameObject()->SetActive(true);
    EXPECT_EQ(All(), (std::vector<Camera*>{a, b, c}));
    a->gameObject()->RemoveComponent(a);
    world.Step();
    EXPECT_EQ(All(), (std::vector<Camera*>{b, c}));
    EXPECT_EQ(Camera::All(other).size(), 1u);
}

TEST_F(CameraList, MainPrefersTheTaggedCamera) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera* low = Make("Low", -3);
    Camera* tagged = Make("Tagged", 4);
    // With no tag set, the lowest depth wins; the tagged camera below wins in spite of its greater
    // depth.
    EXPECT_EQ(Camera::Main(world), low);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world), tagged);
    EXPECT_EQ(Camera::Main(), tagged);  // the newest world is the current one
    // A tag does not help a disabled camera, so the choice falls back to depth.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), low);
}

TEST(CameraFields, TemplatesCanSetEveryDrawingField) {
    World w;
    const TypeInfo* type = TypeRegistry::Find("Camera");
    ASSERT_NE(type, nullptr);
    // Adding by TypeInfo gives a general component pointer, hence the cast; this is the way a
    // template adds a camera without naming the class in code.
    auto* cam = static_cast<Camera*>(w.CreateObject("Cam")->AddComponent(*type));
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(Camera::All(w), (std::vector<Camera*>{cam}));  // made by name, listed all the same

    const FieldInfo* depth = type->FindField("depth");
    const FieldInfo* mask = type->FindField("layerMask");
    const FieldInfo* bg = type->FindField("backgroundColor");
    const FieldInfo* clear = type->FindField("clearFlags");
    ASSERT_TRUE(depth && mask && bg && clear);
    // address() returns an untyped pointer, so the casts below are right just as long as these
    // types match the fields.
    EXPECT_EQ(depth->type, typeid(float));
    EXPECT_EQ(mask->type, typeid(uint32_t));
    EXPECT_EQ(bg->type, typeid(Color));
    EXPECT_EQ(clear->type, typeid(int));
    *static_cast<float*>(depth->address(cam)) = 7;
    *static_cast<uint32_t*>(mask->address(cam)) = Layers::Mask(Layers::Dialog);
    *static_cast<Color*>(bg->address(cam)) = Color{0.5f, 0, 0, 1};
    *static_cast<int*>(clear->address(cam)) = Camera::DepthOnly;
    // The getters must see the values written through the registry, which shows that the addresses
    // lead into this very camera.
    EXPECT_EQ(cam->depth(), 7);
    EXPECT_TRUE(cam->RendersLayer(Layers::Dialog));
    EXPECT_FALSE(cam->RendersLayer(Layers::UI));
    EXPECT_EQ(cam->backgroundColor(), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(cam->clearFlags(), Camera::DepthOnly);
}

TEST(CameraFields, DefaultsDrawEverything) {
    World w;
    Camera* cam = w.CreateObject("Cam")->AddComponent<Camera>();
    // 31 is the top bit of the 32-bit mask, so the default has to cover the whole range.
    for (int layer : {Layers::Default, Layers::Gameplay, Layers::Overlay, 31})
        EXPECT_TRUE(cam->RendersLayer(layer)) << layer;
    // Layers outside 0 to 31 have no bit in the mask and must give false, even though the default
    // mask draws everything.
    EXPECT_FALSE(cam->RendersLayer(-1));
    EXPECT_FALSE(cam->RendersLayer(32));
    EXPECT_EQ(cam->clearFlags(), Camera::SolidColor);
    EXPECT_TRUE(cam->orthographic());
}

}  // namespace
}  // namespace kv
