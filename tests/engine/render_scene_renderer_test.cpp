// Scenes built in code, drawn offscreen, read back pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <algorithm>

#include "content_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_recording.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/resources/png_file.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"

namespace kv {
namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

::testing::AssertionResult Near(Rgba got, Color want, int tol = 3) {
    // Colours are compared as bytes: a wanted 0.1 becomes 26 after rounding 25.5, and by default
    // 23 to 29 pass, which absorbs rounding in the blending.
    const float w[4] = {want.r, want.g, want.b, want.a};
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(got[i]) - int(std::lround(w[i] * 255))) > tol)
            return ::testing::AssertionFailure()
                   << "pixel (" << int(got[0]) << "," << int(got[1]) << "," << int(got[2]) << "," << int(got[3])
                   << ") is not (" << w[0] << "," << w[1] << "," << w[2] << "," << w[3] << ")";
    return ::testing::AssertionSuccess();
}

// Gives a test a world with one UI camera, a temporary resource folder and an offscreen target of
// 1280x720. Scene positions count in virtual pixels from the centre with y up, and target pixels
// from the top left with y down, so a local position (x, y) under the root lands at (640 + x, 360
// - y).
class RenderSceneTest : public ::testing::Test {
protected:
    RenderSceneTest() : resources(roots.roots()), cache(resources) {
        Log::ResetOnce();
        Log::SetCapture(&log);
        // A 20x20 white square, and a 20x10 picture red on the left half, blue on the right.
        Picture("Textures/Test/White", 20, 20, [](int, int) { return Rgba{255, 255, 255, 255}; });
        Picture("Textures/Test/Halves", 20, 10,
                [](int x, int) { return x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255}; });
        target = std::make_unique<OffscreenTarget>(cache);
        root = world.CreateObject("UI Root");
        root->SetLayer(Layers::UI);
        // 360 virtual pixels make one world unit, half the screen height. Children of the root can
        // then be placed and sized in pixels.
        root->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
        camera = world.CreateObject("Camera", root)->AddComponent<Camera>();
        camera->SetLayerMask(Layers::Mask(Layers::UI));
        camera->SetBackgroundColor(kBackground);
    }
    ~RenderSceneTest() override {
        // The target was built on the cache, so it is released first, while the cache and the
        // world still exist.
        target.reset();
        world.Clear();
        // The captured string is a member, so the log must stop writing to it before it is
        // destroyed.
        Log::SetCapture(nullptr);
    }

    template <class F>
    void Picture(const std::string& rel, int w, int h, F pixel) {
        std::filesystem::path p = std::filesystem::path(roots.roots()[0]) / (rel + ".png");
        std::filesystem::create_directories(p.parent_path());
        std::vector<uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Pixels go in row by row from the top, four bytes each in the order red, green,
                // blue, alpha.
                Rgba c = pixel(x, y);
                px.insert(px.end(), c.begin(), c.end());
            }
        // A failed assertion returns from this helper only, not from the constructor or test that
        // called it.
        ASSERT_TRUE(SavePng(p.string(), w, h, px));
    }

    // An object under the UI root at `local` (virtual pixels from the screen centre, y up).
    GameObject* Object(const std::string& name, Vec2 local, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent ? parent : root);
        // The fixture's camera draws only this layer, so an object outside it would not appear.
        o->SetLayer(Layers::UI);
        o->transform().SetLocalPosition(local);
        return o;
    }
    // The picture is white by default, so the tint is the colour that ends up on screen.
    SpriteRenderer* Sprite(Vec2 local, Color c, int order = 0, const std::string& pic = "Textures/Test/White") {
        auto* sr = Object("Sprite", local)->AddComponent<SpriteRenderer>();
        sr->SetSprite(pic);
        sr->SetColor(c);
        sr->SetSortingOrder(order);
        return sr;
    }
    SpriteWidget* Image(Vec2 local, Vec2 size, GameObject* parent = nullptr) {
        auto* w = Object("Image", local, parent)->AddComponent<SpriteWidget>();
        w->SetSprite("Textures/Test/White");
        // The widget is drawn at this size, whatever the size of its picture.
        w->SetSize(size);
        return w;
    }
    // Reads what the last Draw left; a change to the scene shows here only after another Draw.
    Rgba At(int x, int y) { return target->Pixel(x, y); }
    void Draw() { target->Draw(world); }

    // The declaration order matters: members are constructed from top to bottom, resources needs
    // roots, and cache needs resources.
    kvtest::TempRoots roots;
    Resources resources;
    AssetCache cache;
    std::string log;
    World world;
    std::unique_ptr<OffscreenTarget> target;
    GameObject* root = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderSceneTest, SpriteLandsWhereTheCameraMapsItsWorldPosition) {
    SpriteRenderer* sr = Sprite({0, 0}, kRed);
    // This is a world position, so x is 640 + 0.5 * 360 = 820 and y is 360 - 0.25 * 360 = 270. The
    // 20-pixel sprite then covers 810 to 830 and 260 to 280, and the samples lie just inside and
    // just outside those edges.
    sr->transform().SetPosition({0.5f, 0.25f, 0});  // screen (820, 270)
    Draw();
    EXPECT_TRUE(Near(At(820, 270), kRed));
    EXPECT_TRUE(Near(At(811, 261), kRed));
    EXPECT_TRUE(Near(At(832, 270), kBackground));
    EXPECT_TRUE(Near(At(820, 258), kBackground));
    EXPECT_TRUE(Near(At(640, 360), kBackground));
    EXPECT_EQ(target->scene().lastFrame().sprites, 1u);
}

TEST_F(RenderSceneTest, TintAlphaAndScale) {
    SpriteRenderer* sr = Sprite({0, 0}, {0, 1, 0, 0.5f});
    // The scaled sprite reaches 30 pixels sideways and 20 up and down from the centre, so 27 and
    // 17 are inside while 33 and 23 are outside.
    sr->transform().SetLocalScale({3, 2, 1});  // 60x40 pixels
    Draw();
    // Half of the tint over half of the background: green is 0.5 + 0.2 * 0.5 = 0.6, and the target
    // stays opaque.
    const Color half{kBackground.r * 0.5f, 0.5f + kBackground.g * 0.5f, kBackground.b * 0.5f, 1};
    EXPECT_TRUE(Near(At(640 + 27, 360 - 17), half, 4));
    EXPECT_TRUE(Near(At(640 + 33, 360), kBackground));
    EXPECT_TRUE(Near(At(640, 360 + 23), kBackground));
}

TEST_F(RenderSceneTest, HigherSortingOrderCoversLower) {
    struct Case {
        int redOrder, blueOrder;
        Color top;
    };
    SpriteRenderer* red = Sprite({0, 0}, kRed);
    SpriteRenderer* blue = Sprite({5, 0}, kBlue);
    // Red covers x 630 to 650 and blue 635 to 655, so 645 is in both and 632 and 653 each in one.
    // With equal orders the sprite created later is on top.
    for (const Case& c : {Case{1, 2, kBlue}, Case{2, 1, kRed}, Case{-5, -6, kRed}, Case{0, 0, kBlue}}) {
        red->SetSortingOrder(c.redOrder);
        blue->SetSortingOrder(c.blueOrder);
        Draw();
        EXPECT_TRUE(Near(At(645, 360), c.top)) << c.redOrder << " vs " << c.blueOrder;
        EXPECT_TRUE(Near(At(632, 360), kRed));
        EXPECT_TRUE(Near(At(653, 360), kBlue));
    }
}

TEST_F(RenderSceneTest, CamerasDrawOnlyTheLayersOfTheirMask) {
    SpriteRenderer* game = Sprite({-100, 0}, kRed);
    game->gameObject()->SetLayer(Layers::Gameplay);
    Sprite({100, 0}, kBlue);
    Draw();
    EXPECT_TRUE(Near(At(540, 360), kBackground)) << "the UI camera must not draw the gameplay layer";
    EXPECT_TRUE(Near(At(740, 360), kBlue));

    // A gameplay camera below the UI one (it clears, the UI camera then only adds its layer).
    Camera* battle = world.CreateObject("Battle Camera")->AddComponent<Camera>();
    battle->SetLayerMask(Layers::Mask(Layers::Gameplay));
    // The lower depth draws first, so its clear happens before the UI camera adds its layer.
    battle->SetDepth(-1);
    // If the UI camera still cleared the colour, it would wipe out the red sprite drawn by the
    // battle camera.
    camera->SetClearFlags(Camera::DepthOnly);
    Draw();
    EXPECT_TRUE(Near(At(540, 360), kRed));
    EXPECT_TRUE(Near(At(740, 360), kBlue));
    EXPECT_TRUE(Near(At(100, 100), Color::Black())) << "the battle camera's background";

    // A higher camera drawing the same layer covers whatever the lower one drew there.
    game->gameObject()->SetLayer(Layers::UI);
    battle->SetLayerMask(Layers::Mask(Layers::UI));
    battle->SetDepth(5);
    battle->SetClearFlags(Camera::DepthOnly);
    // Moving a camera right moves its picture left: blue goes from 740 to 540 and red from 540 to
    // 340. The battle camera no longer clears colour, so the UI camera's blue at 740 stays
    // visible.
    battle->transform().SetPosition({200.0f / 360, 0, 0});  // this view is shifted 200 px
    Draw();
    EXPECT_TRUE(Near(At(340, 360), kRed));
    EXPECT_TRUE(Near(At(540, 360), kBlue)) << "the shifted view's blue sprite covers the red one";
    EXPECT_TRUE(Near(At(740, 360), kBlue));
}

TEST_F(RenderSceneTest, FlipRotationAndMirroringTurnThePicture) {
    struct Case {
        const char* what;
        bool flipX;
        float rotation;
        Vec3 scale;
        Color left, right;
    };
    // Two mirrorings cancel out, so a flip together with a negative x scale looks plain again.
    const Case cases[] = {
        {"plain", false, 0, {1, 1, 1}, kRed, kBlue},
        {"flipX", true, 0, {1, 1, 1}, kBlue, kRed},
        {"half turn", false, 180, {1, 1, 1}, kBlue, kRed},
        {"negative x scale", false, 0, {-1, 1, 1}, kBlue, kRed},
        {"negative scale and flip", true, 0, {-1, 1, 1}, kRed, kBlue},
        {"double size", false, 0, {2, 2, 1}, kRed, kBlue},
    };
    SpriteRenderer* sr = Sprite({0, 0}, Color::White(), 0, "Textures/Test/Halves");
    for (const Case& c : cases) {
        sr->SetFlipX(c.flipX);
        sr->transform().SetLocalRotation(c.rotation);
        sr->transform().SetLocalScale(c.scale);
        Draw();
        // Five pixels either side of the centre is inside the picture at both scales and clear of
        // the seam between the halves.
        EXPECT_TRUE(Near(At(635, 360), c.left)) << c.what;
        EXPECT_TRUE(Near(At(645, 360), c.right)) << c.what;
    }
    // A quarter turn counter-clockwise puts the left half at the bottom.
    sr->SetFlipX(false);
    sr->transform().SetLocalScale({1, 1, 1});
    sr->transform().SetLocalRotation(90);
    // The 20x10 picture now stands upright and reaches only 5 pixels sideways, so x 647 is
    // background.
    Draw();
    EXPECT_TRUE(Near(At(640, 365), kRed));
    EXPECT_TRUE(Near(At(640, 355), kBlue));
    EXPECT_TRUE(Near(At(647, 360), kBackground));
}

TEST_F(RenderSceneTest, FillsCoverTheirShareOfTheWidget) {
    struct Case {
        const char* what;
        ImageWidget::FillType type;
        float amount;
        bool invert;
        // The y of these offsets points down, so (30, -30) is the upper right quarter.
        std::vector<Vec2> covered, uncovered;  // offsets from the widget centre, screen pixels
    };
    // Radial fills start at the top and run clockwise, or the other way when inverted, so a
    // quarter covers the upper right. The bar at 0.25 of a 100-pixel widget covers offsets -50 to
    // -25, which puts -40 inside and -20 outside. The vertical bar grows from the bottom.
    const Case cases[] = {
        {"half radial", ImageWidget::Radial360, 0.5f, false, {{30, -30}, {30, 30}, {5, 0}}, {{-30, -30}, {-30, 30}, {-5, 0}}},
        {"half radial backwards", ImageWidget::Radial360, 0.5f, true, {{-30, -30}, {-30, 30}}, {{30, -30}, {30, 30}}},
        {"quarter radial", ImageWidget::Radial360, 0.25f, false, {{30, -30}}, {{30, 30}, {-30, 30}, {-30, -30}}},
        {"three quarters radial", ImageWidget::Radial360, 0.75f, false, {{30, -30}, {30, 30}, {-30, 30}}, {{-30, -30}}},
        {"bar", ImageWidget::HorizontalBar, 0.25f, false, {{-40, 0}, {-30, 40}}, {{-20, 0}, {30, 0}}},
        {"bar from the right", ImageWidget::HorizontalBar, 0.25f, true, {{40, 0}}, {{20, 0}, {-30, 0}}},
        {"vertical bar", ImageWidget::VerticalBar, 0.5f, false, {{0, 20}, {40, 45}}, {{0, -20}}},
        {"empty", ImageWidget::Radial360, 0, false, {}, {{30, 30}, {-30, -30}}},
    };
    SpriteWidget* w = Image({0, 0}, {100, 100});
    w->SetColor(kRed);
    for (const Case& c : cases) {
        // One widget serves all the cases, so type, amount and direction are set each time to
        // leave nothing over from the case before.
        w->SetFillType(c.type);
        w->SetFillAmount(c.amount);
        w->SetInvertFill(c.invert);
        Draw();
        for (Vec2 p : c.covered)
            EXPECT_TRUE(Near(At(640 + int(p.x), 360 + int(p.y)), kRed)) << c.what << " at " << p.x << "," << p.y;
        for (Vec2 p : c.uncovered)
            EXPECT_TRUE(Near(At(640 + int(p.x), 360 + int(p.y)), kBackground)) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST_F(RenderSceneTest, HalfRadialFillCoversHalfTheArea) {
    SpriteWidget* w = Image({0, 0}, {100, 100});
    w->SetFillType(ImageWidget::Radial360);
    w->SetFillAmount(0.5f);
    Draw();
    // The widget covers 10000 pixels and half of them should be lit. White has a red channel of
    // 255 against 26 for the background, so 128 separates the two, and the margin of 150 allows
    // for pixels along the cut.
    int lit = 0;
    for (int y = 310; y < 410; ++y)
        for (int x = 590; x < 690; ++x) lit += At(x, y)[0] > 128;
    EXPECT_NEAR(lit, 5000, 150);
}

TEST_F(RenderSceneTest, ClippedPanelHidesWhatLiesOutside) {
    GameObject* panelObj = Object("Panel", {100, 0});
    auto* panel = panelObj->AddComponent<Panel>();
    panel->SetClipping(Panel::ClipRect);
    // The panel's centre is at (740, 360), so the region covers x 720 to 760 and y 340 to 380. The
    // 200x100 image reaches well beyond it, so the dark samples can only come from clipping.
    panel->SetClipSize({40, 40});
    Image({0, 0}, {200, 100}, panelObj);
    Draw();
    EXPECT_TRUE(Near(At(740, 360), Color::White()));
    EXPECT_TRUE(Near(At(740 + 15, 360 - 15), Color::White()));
    EXPECT_TRUE(Near(At(740 + 25, 360), kBackground));
    EXPECT_TRUE(Near(At(740 - 60, 360), kBackground));
    EXPECT_TRUE(Near(At(740, 360 + 30), kBackground));

    // A scroll view shifts the offset: the region moves with it.
    panel->SetClipOffset({60, 0});
    Draw();
    EXPECT_TRUE(Near(At(740, 360), kBackground));
    EXPECT_TRUE(Near(At(800, 360), Color::White()));

    // Without clipping everything shows.
    panel->SetClipping(Panel::NoClip);
    Draw();
    EXPECT_TRUE(Near(At(740 - 60, 360), Color::White()));
}

TEST_F(RenderSceneTest, PanelAlphaMultipliesIntoItsWidgets) {
    GameObject* panelObj = Object("Panel", {0, 0});
    auto* panel = panelObj->AddComponent<Panel>();
    // On black, a white widget shows its combined alpha directly as grey: 0.5 for the panel times
    // 0.5 for the widget gives 0.25.
    camera->SetBackgroundColor(Color::Black());
    SpriteWidget* w = Image({0, 0}, {50, 50}, panelObj);
    struct Case {
        float panelAlpha, widgetAlpha, grey;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{0.5f, 1, 0.5f}, Case{0.5f, 0.5f, 0.25f}, Case{0, 1, 0}}) {
        panel->SetAlpha(c.panelAlpha);
        w->SetAlpha(c.widgetAlpha);
        Draw();
        EXPECT_TRUE(Near(At(640, 360), {c.grey, c.grey, c.grey, 1}, 4)) << c.panelAlpha << " " << c.widgetAlpha;
    }
}

TEST_F(RenderSceneTest, WidgetsAndSpritesShareOneOrder) {
    // Panel depth 3 beats sorting order 2; sorting order 4 beats it.
    GameObject* panelObj = Object("Panel", {0, 0});
    panelObj->AddComponent<Panel>()->SetDepth(3);
    Image({0, 0}, {40, 40}, panelObj)->SetColor(kBlue);
    SpriteRenderer* sr = Sprite({0, 0}, kRed, 2);
    Draw();
    EXPECT_TRUE(Near(At(640, 360), kBlue));
    // Changing the order of an existing sprite must take effect at the next Draw, without creating
    // it again.
    sr->SetSortingOrder(4);
    Draw();
    EXPECT_TRUE(Near(At(640, 360), kRed));
}

TEST_F(RenderSceneTest, MissingPictureDrawsTheMagentaChecker) {
    Sprite({0, 0}, Color::White(), 0, "Textures/Test/NotThere");
    auto* tw = Object("Texture", {300, 0})->AddComponent<TextureWidget>();
    tw->SetTexture("Textures/Test/AlsoNotThere");
    tw->SetSize({64, 64});
    Draw();
    // The second frame would repeat the warning if it were given per draw and not per path.
    Draw();
    auto magentaIn = [&](int cx, int cy) {
        int magenta = 0, black = 0;
        for (int y = cy - 28; y < cy + 28; ++y)
            for (int x = cx - 28; x < cx + 28; ++x) {
                Rgba p = At(x, y);
                magenta += p[0] > 200 && p[1] < 60 && p[2] > 200;
                black += p[0] < 40 && p[1] < 40 && p[2] < 40;
            }
        // Each square examined has 56 * 56 = 3136 pixels, so more than 1000 of both colours means
        // a pattern and not a plain fill.
        return magenta > 1000 && black > 1000;
    };
    EXPECT_TRUE(magentaIn(640, 360));
    EXPECT_TRUE(magentaIn(940, 360));
    // The first and the last match coincide when the text occurs once. The leading slash keeps
    // AlsoNotThere from counting as a match.
    EXPECT_EQ(log.find("/NotThere\""), log.rfind("/NotThere\"")) << "one warning per path:\n" << log;
}

TEST_F(RenderSceneTest, AReloadedPictureIsUploadedAgainAndDroppedOnesAreFreed) {
    Picture("Textures/Test/Swap", 20, 20, [](int, int) { return Rgba{255, 0, 0, 255}; });
    SpriteRenderer* sr = Sprite({0, 0}, Color::White(), 0, "Textures/Test/Swap");
    Draw();
    EXPECT_TRUE(Near(At(640, 360), kRed));
    Picture("Textures/Test/Swap", 20, 20, [](int, int) { return Rgba{0, 0, 255, 255}; });
    // The file has changed under the same path, so only a reload makes the cache read it again,
    // and the renderer must then replace the copy it uploaded.
    cache.Reload();
    Draw();
    EXPECT_TRUE(Near(At(640, 360), kBlue));
    // One upload for the red version and one for the blue; drawing an unchanged picture again
    // would not add any.
    EXPECT_EQ(target->scene().textures().uploads(), 2u);

    // Nobody shows it any more: once the cache lets go, the renderer's copy goes too.
    sr->SetSprite("");
    // The sprite has to let go first, since a picture still in use is not unloaded.
    cache.UnloadUnused();
    // The renderer drops its copy in the course of later frames, not at the moment of unloading,
    // so it is given 240 of them.
    for (int i = 0; i < 240; ++i) Draw();
    EXPECT_EQ(target->scene().textures().size(), 0u);
}

// A picture on screen is in memory once: the renderer's copy. The decoded pixels go once they
// are uploaded and come back from the file when asked for, by a reader or by a second renderer.
TEST_F(RenderSceneTest, DrawnPicturesLetGoOfTheirPixelsAndReadThemAgainOnDemand) {
    // At four times its size the picture spans x 600 to 680, so the later samples at 630 and 650
    // fall well inside the red and the blue half.
    Sprite({0, 0}, Color::White(), 0, "Textures/Test/Halves")->transform().SetLocalScale({4, 4, 1});
    std::filesystem::path broken = std::filesystem::path(roots.roots()[0]) / "Textures/Test/Broken.png";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the first Draw tries to decode it.
    std::ofstream(broken) << "not a picture";
    Sprite({300, 0}, Color::White(), 0, "Textures/Test/Broken");
    Draw();
    auto halves = cache.LoadTexture("Textures/Test/Halves");
    auto placeholder = cache.TryLoadTexture("Textures/Test/Broken");
    ASSERT_TRUE(halves && placeholder);
    EXPECT_TRUE(halves->pixelsReleased());
    EXPECT_FALSE(placeholder->pixelsReleased()) << "a placeholder has no file to come back from";

    // Another renderer (a screenshot while a window is open) uploads from the file again.
    OffscreenTarget second(cache);
    // The pixels were already released after the first upload, so this draw succeeds only if they
    // are read from the file again.
    second.Draw(world);
    EXPECT_TRUE(Near(second.Pixel(630, 360), kRed));
    EXPECT_TRUE(Near(second.Pixel(650, 360), kBlue));
    EXPECT_TRUE(Near(At(630, 360), kRed));
    // A reader gets the very pixels of the file.
    EXPECT_EQ(halves->Pixel(2, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(halves->Pixel(15, 2), (Rgba{0, 0, 255, 255}));
    // Width times height times four bytes: 800, the whole picture and not just the pixels asked
    // for.
    EXPECT_EQ(halves->pixels().size(), 20u * 10u * 4u);

    // A picture made in memory has nowhere to come back from: it keeps its pixels.
    Texture made(2, 2, std::vector<uint8_t>(16, 200));
    // The request is ignored when no file stands behind the texture, since the pixels could not be
    // recovered.
    made.ReleasePixels();
    EXPECT_FALSE(made.pixelsReleased());
    EXPECT_EQ(made.Pixel(1, 1)[0], 200);
}

class RenderLabelTest : public RenderSceneTest {
protected:
    Label* Text(const std::string& s, Color c, int size = 40) {
        auto* l = Object("Label", {0, 0})->AddComponent<Label>();
        l->SetText(s);
        l->SetColor(c);
        l->SetFontSize(size);
        // The rectangle is centred on the screen and covers x 340 to 940 and y 310 to 410, the
        // area the label tests count in.
        l->SetSize({600, 100});
        return l;
    }
    // Pixels close to `c` in the rectangle.
    int Count(Color c, int x0, int y0, int x1, int y1) {
        const int want[3] = {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba p = At(x, y);
                // A wide tolerance of 40 per channel takes in some of the softened glyph edges.
                // Alpha is not compared.
                n += std::abs(p[0] - want[0]) <= 40 && std::abs(p[1] - want[1]) <= 40 && std::abs(p[2] - want[2]) <= 40;
            }
        return n;
    }
};

TEST_F(RenderLabelTest, LabelDrawsGlyphsInItsColour) {
    // Without a font there are no glyphs to measure, so the text tests skip themselves instead of
    // failing.
    if (!target->scene().text().fontAvailable()) GTEST_SKIP() << "no font installed";
    const Color green{0.1f, 0.9f, 0.2f, 1};
    Text("Korvane 123", green);
    Draw();
    const int lit = Count(green, 340, 310, 940, 410);
    EXPECT_GT(lit, 300);
    // Nothing in this colour may appear above the label, which shows that the count really comes
    // from the text.
    EXPECT_EQ(Count(green, 0, 0, 1280, 300), 0);
}

TEST_F(RenderLabelTest, AlignmentPlacesTheTextInItsRectangle) {
    if (!target->scene().text().fontAvailable()) GTEST_SKIP() << "no font installed";
    Label* l = Text("ABC", Color::White());
    struct Case {
        Label::Alignment a;
        int x0, x1;  // the third of the 600-pixel rectangle the text must be in
    };
    // The thirds are 200 pixels wide: 340 to 540, 540 to 740 and 740 to 940.
    for (const Case& c : {Case{Label::Left, 340, 540}, Case{Label::Center, 540, 740}, Case{Label::Right, 740, 940}}) {
        l->SetAlignment(c.a);
        Draw();
        EXPECT_GT(Count(Color::White(), c.x0, 330, c.x1, 390), 100) << c.a;
        // Sums what lies left and right of the expected third. At either end one of the two areas
        // has no width and adds 0.
        EXPECT_EQ(Count(Color::White(), 340, 330, c.x0, 390) + Count(Color::White(), c.x1, 330, 940, 390), 0) << c.a;
    }
}

TEST_F(RenderLabelTest, RedrawsAndRecoloursDoNotRasteriseAgain) {
    if (!target->scene().text().fontAvailable()) GTEST_SKIP() << "no font installed";
    Label* l = Text("Score 100", Color::White());
    Draw();
    const uint64_t first = target->scene().text().rasterised();
    EXPECT_GE(first, 1u);
    for (int i = 0; i < 5; ++i) {
        // Alpha and colour change on every pass, yet the count must hold, so the glyph image has
        // to be independent of both and tinted when drawn.
        l->SetAlpha(1.0f - 0.1f * i);
        l->SetColor({0.2f * i, 1, 1, 1});
        Draw();
    }
    EXPECT_EQ(target->scene().text().rasterised(), first);
    l->SetText("Score 101");
    Draw();
    // New text needs exactly one new image, however many times it is drawn afterwards.
    EXPECT_EQ(target->scene().text().rasterised(), first + 1);
}

TEST_F(RenderLabelTest, MaxWidthWrapsIntoSeveralLines) {
    if (!target->scene().text().fontAvailable()) GTEST_SKIP() << "no font installed";
    Label* l = Text("one two three four five six", Color::White(), 30);
    l->SetSize({200, 200});
    Draw();
    auto rows = [&] {
        int top = 720, bottom = 0;
        for (int y = 0; y < 720; ++y)
            if (Count(Color::White(), 0, y, 1280, y + 1) > 0) top = std::min(top, y), bottom = std::max(bottom, y);
        // The distance between the first and last rows with white in them. With no white at all it
        // is 0 - 720 = -720, which cannot pass for tall text.
        return bottom - top;
    };
    // Measured before a maximum width is set: the narrower rectangle by itself does not wrap the
    // text.
    const int oneLine = rows();
    l->SetMaxWidth(200);
    Draw();
    EXPECT_GT(rows(), oneLine * 2);
}

TEST_F(RenderLabelTest, AnOutlineWrapsIntoTheSameLinesAsItsText) {
    TextRenderer& text = target->scene().text();
    if (!text.fontAvailable()) GTEST_SKIP() << "no font installed";
    // A text exactly as wide as its limit: one line, and its ring one line too.
    const std::string s = "Ready for an upgrade: touch and hold";
    const TextRenderer::Image line = text.Get({s, 30, 0, 1, 0});
    ASSERT_GT(line.width, 0);
    // The limit equals the measured width, so a comparison that is off by one pixel would break
    // the line and double the height.
    const TextRenderer::Image wrapped = text.Get({s, 30, line.width, 1, 0});
    EXPECT_EQ(wrapped.height, line.height);
    // A ring of 3 makes the glyphs wider than the plain text. Measured against the same limit it
    // could wrap where the text does not, and the outline would no longer lie around its letters.
    const TextRenderer::Image ring = text.Get({s, 30, line.width, 1, 3});
    // The ring may add a little height, but a second line would bring it to about twice the plain
    // line, above the limit of one and a half.
    EXPECT_LT(ring.height, line.height * 3 / 2) << "the ring broke into more lines than its text";
}

TEST_F(RenderLabelTest, OutlineAndShadowUseTheEffectColour) {
    if (!target->scene().text().fontAvailable()) GTEST_SKIP() << "no font installed";
    Label* l = Text("HHHH", Color::White(), 60);
    l->SetEffectColor(kRed);
    Draw();
    // Setting the effect colour alone draws nothing; it waits for an outline or a shadow.
    EXPECT_EQ(Count(kRed, 340, 310, 940, 410), 0);
    l->SetOutline(true);
    Draw();
    EXPECT_GT(Count(kRed, 340, 310, 940, 410), 50);
    // The outline goes off before the shadow comes on, so the red counted next can only be the
    // shadow.
    l->SetOutline(false);
    l->SetShadow(true);
    Draw();
    EXPECT_GT(Count(kRed, 340, 310, 940, 410), 20);
}

TEST_F(RenderLabelTest, MissingFontWarnsOnceAndShowsABlock) {
    OffscreenTarget noFont(cache, "/nonexistent/font.ttf");
    Text("Hello", kRed);
    noFont.Draw(world);
    noFont.Draw(world);
    // The block takes the label's colour and covers its centre, so text stays noticeable even
    // without a font.
    EXPECT_TRUE(Near(noFont.Pixel(640, 360), kRed));
    EXPECT_NE(log.find("cannot open the font /nonexistent/font.ttf"), std::string::npos);
    EXPECT_EQ(log.find("cannot open the font"), log.rfind("cannot open the font"));
}

// The recording is what the benchmarks draw with plain SDL to compare against the engine: it
// must hold every call of the frame, so that replaying it alone gives the very same pixels.
TEST_F(RenderLabelTest, ARecordedFrameReplaysToTheSamePixels) {
    // The scene mixes rotation, mirroring, flips, tints, partial fills, clipping, a missing
    // picture and label effects, so that the frame contains all the kinds of call the recording
    // knows.
    Sprite({-300, 100}, {1, 1, 1, 0.6f}, 0, "Textures/Test/Halves")->transform().SetLocalRotation(30);
    SpriteRenderer* mirrored = Sprite({-200, 100}, kBlue, 1, "Textures/Test/Halves");
    mirrored->transform().SetLocalScale({-2, 1.5f, 1});
    Sprite({-100, 100}, Color::White(), 2, "Textures/Test/Halves")->SetFlipX(true);
    Sprite({0, 100}, kRed, 3, "Textures/NotThere");
    SpriteWidget* dial = Image({-300, -100}, {80, 80});
    dial->SetFillType(ImageWidget::Radial360);
    dial->SetFillAmount(0.6f);
    SpriteWidget* bar = Image({-150, -100}, {120, 30});
    bar->SetFillType(ImageWidget::HorizontalBar);
    bar->SetFillAmount(0.3f);
    bar->SetColor({0, 1, 0, 0.5f});
    GameObject* panelObj = Object("Panel", {200, -100});
    auto* panel = panelObj->AddComponent<Panel>();
    panel->SetClipping(Panel::ClipRect);
    panel->SetClipSize({40, 40});
    // The image spans x 190 to 250 from the centre and the clip region 180 to 220, so its right
    // part is cut and the replay must repeat the clip.
    Image({20, 0}, {60, 60}, panelObj);
    Image({200, 100}, {50, 50});  // unclipped again after the panel
    Label* l = Text("Score 42", kRed, 30);
    l->SetOutline(true);
    l->SetShadow(true);

    DrawRecording rec;
    target->scene().Record(&rec);
    Draw();
    Draw();  // a recording holds one frame, not two
    // Recording stops here, and the calls kept are those of the last Draw, the same frame the
    // snapshot below is taken from.
    target->scene().Record(nullptr);
    // Taken before the surface is painted over, as both versions are drawn on the same target.
    const Texture engine = target->Snapshot();

    // A set keeps each kind once, so its size is the number of different kinds and not the number
    // of calls.
    std::set<DrawRecording::Call::Kind> kinds;
    for (const DrawRecording::Call& c : rec.calls) kinds.insert(c.kind);
    EXPECT_EQ(kinds.size(), 5u) << "begin, clip, fill, copy and geometry calls all occur";
    EXPECT_EQ(std::count_if(rec.calls.begin(), rec.calls.end(),
                            [](const DrawRecording::Call& c) { return c.kind == DrawRecording::Call::Begin; }),
              1);

    // Something else on the surface first, so a call the replay misses shows.
    SDL_SetRenderDrawColor(target->sdlRenderer(), 255, 255, 0, 255);
    SDL_RenderClear(target->sdlRenderer());
    rec.Replay(target->sdlRenderer());
    // The replay talks to SDL directly, so its queued drawing has to be finished before the pixels
    // are read.
    target->Flush();
    const Texture replayed = target->Snapshot();
    ASSERT_EQ(engine.pixels().size(), replayed.pixels().size());
    size_t differ = 0;
    // A comparison adds 1 for a differing byte, so even one channel of one pixel that is off makes
    // the sum nonzero.
    for (size_t i = 0; i < engine.pixels().size(); ++i) differ += engine.pixels()[i] != replayed.pixels()[i];
    EXPECT_EQ(differ, 0u);
    // And the frame is not blank: the sprites and the label are on it.
    EXPECT_TRUE(Near(At(640 + 200, 360 - 100), Color::White()));
}

TEST(RenderLetterbox, AWideWindowGetsBarsAndKeepsTheMapping) {
    kvtest::TempRoots roots;
    Resources resources(roots.roots());
    AssetCache cache(resources);
    World world;
    Camera* cam = world.CreateObject("Camera")->AddComponent<Camera>();
    cam->SetBackgroundColor(kBlue);
    GameObject* o = world.CreateObject("Sprite");
    o->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
    o->transform().SetPosition({0.5f, 0, 0});  // virtual (820, 360)
    // No such picture exists, so the sprite shows the placeholder, and the log is captured for the
    // warning this causes.
    o->AddComponent<SpriteRenderer>()->SetSprite("Textures/Missing");
    std::string log;
    Log::SetCapture(&log);
    // 640x480: scale 0.5, the screen 640x360 at y 60.
    OffscreenTarget small(cache, {}, 640, 480);
    small.Draw(world);
    // The captured string is local to this test, so the log must be detached before it goes out of
    // scope.
    Log::SetCapture(nullptr);
    // Rows 0 to 59 and 420 to 479 are the bars. They stay black because the camera's blue fills
    // only the scaled screen between them.
    EXPECT_TRUE(Near(small.Pixel(320, 30), Color::Black()));
    EXPECT_TRUE(Near(small.Pixel(320, 470), Color::Black()));
    EXPECT_TRUE(Near(small.Pixel(100, 100), kBlue));
    const Rgba inside = small.Pixel(410, 240 - 2);
    EXPECT_FALSE(Near(inside, kBlue)) << "the sprite at virtual (820, 360) lands at (410, 240)";
    // 20 pixels here are 40 virtual ones, beyond the placeholder's edge, so the sprite is scaled
    // down along with the screen.
    EXPECT_TRUE(Near(small.Pixel(410 + 20, 240), kBlue));
}

}  // namespace
}  // namespace kv
