// Scroll views: moving the panel against its clip offset, normalized positions, drags that
// do not click, momentum, bounds and the real-time spring.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/scroll_view.hpp"
#include "ui_fixture.hpp"

namespace ui_test {
namespace {

using kv::Vec2;

// A horizontal strip: view 1000 x 400 at the screen centre; four 500 x 300 pages side by side
// from x -500 to 1500, so the view travels 1000 pixels.
class UiScrollView : public UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        strip = PanelObject("LevelSelect", uiRoot, 3);
        panel = strip->GetComponent<kv::Panel>();
        panel->SetClipping(kv::Panel::ClipRect);
        panel->SetClipSize({1000, 400});
        view = strip->AddComponent<kv::ScrollView>();
        for (int i = 0; i < 4; ++i) {
            auto* page = Object("Page" + std::to_string(i), strip, {-250.0f + 500 * i, 0})->AddComponent<kv::SpriteWidget>();
            page->SetSize({500, 300});
        }
        button = Clickable("Level1", strip, {0, 0}, {200, 200}, 1);
        listener = Object("Listener", uiRoot)->AddComponent<UiProbe>();
        view->onDragStarted_.Add(kv::Handler::Make(listener, "Handle"));
        view->onDragFinished_.Add(kv::Handler::Make(listener, "Other"));
    }

    float X() const { return strip->transform().localPosition().x; }
    void ExpectClipOppositeToMove() const {
        EXPECT_NEAR(panel->clipOffset().x, -X(), 1e-3f);
        EXPECT_NEAR(panel->clipOffset().y, -strip->transform().localPosition().y, 1e-3f);
    }

    kv::GameObject* strip = nullptr;
    kv::Panel* panel = nullptr;
    kv::ScrollView* view = nullptr;
    kv::GameObject* button = nullptr;
    UiProbe* listener = nullptr;
};

TEST_F(UiScrollView, NormalizedPositionRoundTripsAndShiftsTheClipOffsetAgainstTheMove) {
    EXPECT_EQ(view->NormalizedPosition(), (Vec2{0, 0}));
    for (float p : {0.25f, 1.0f, 0.0f, 0.66666f, 0.5f}) {
        SCOPED_TRACE(p);
        view->SetHorizontalNormalized(p);
        EXPECT_NEAR(view->NormalizedPosition().x, p, 1e-5f);
        EXPECT_NEAR(X(), -1000 * p, 1e-3f);
        ExpectClipOppositeToMove();
        // The view stays put on screen: a point in it stays inside the clip region.
        EXPECT_TRUE(panel->IsVisible({0, 0}));
        EXPECT_FALSE(panel->IsVisible({600.0f / 360, 0}));
    }
    // A horizontal view never moves vertically.
    view->SetNormalizedPosition({0.5f, 0.7f});
    EXPECT_EQ(strip->transform().localPosition().y, 0);
}

TEST_F(UiScrollView, VerticalNormalizedPositionCountsFromTheTop) {
    view->SetMovement(kv::ScrollView::Vertical);
    panel->SetClipSize({600, 300});  // content is 300 tall: nothing to scroll
    EXPECT_EQ(view->NormalizedPosition().y, 0);
    panel->SetClipSize({600, 100});  // 200 of travel
    view->SetVerticalNormalized(0);
    EXPECT_NEAR(strip->transform().localPosition().y, -100, 1e-3f);  // top edges meet
    view->SetVerticalNormalized(1);
    EXPECT_NEAR(strip->transform().localPosition().y, 100, 1e-3f);
    EXPECT_NEAR(view->NormalizedPosition().y, 1, 1e-5f);
    ExpectClipOppositeToMove();
}

TEST_F(UiScrollView, DragPastTheThresholdScrollsAndDoesNotClick) {
    Drag({{0, 0}, {-300, 0}}, 10);
    EXPECT_EQ(Probe(button).clicks, 0);
    EXPECT_EQ(Probe(button).presses, (std::vector<float>{1, 0}));
    EXPECT_EQ(listener->handled, 1);  // begin drag
    EXPECT_EQ(listener->others, 1);   // end drag
    EXPECT_LE(X(), -300 + 1e-3f);
    ExpectClipOppositeToMove();
    // Momentum carries it on, then it stops.
    for (int i = 0; i < 120; ++i) world.Step();
    const float settled = X();
    EXPECT_LT(settled, -300);
    world.Step();
    EXPECT_EQ(X(), settled);
    ExpectClipOppositeToMove();
}

TEST_F(UiScrollView, ASmallWobbleStillClicks) {
    Drag({{0, 0}, {-10, 5}}, 4);
    EXPECT_EQ(Probe(button).clicks, 1);
    EXPECT_EQ(listener->handled, 0);
    EXPECT_EQ(X(), 0);
}

TEST_F(UiScrollView, AViewDraggedPastItsBoundsSpringsBack) {
    Drag({{0, 0}, {200, 0}}, 10);
    EXPECT_GT(X(), 0);
    for (int i = 0; i < 180; ++i) world.Step();
    EXPECT_NEAR(X(), 0, 1e-3f);  // the view's left edge back on the content's
    EXPECT_FALSE(view->IsSpringing());
    ExpectClipOppositeToMove();
}

TEST_F(UiScrollView, AnEndDragHandlerThatSnapsCancelsTheMomentum) {
    listener->onHandle = nullptr;
    auto* snapper = Object("WorldScroll", uiRoot)->AddComponent<UiProbe>();
    snapper->onHandle = [&](UiProbe&) { view->SetHorizontalNormalized(0.33333f); };
    view->onDragFinished_.Add(kv::Handler::Make(snapper, "Handle"));
    Drag({{0, 0}, {-500, 0}}, 5);
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_NEAR(view->NormalizedPosition().x, 0.33333f, 1e-4f);
}

TEST_F(UiScrollView, SpringReachesItsTargetOnRealTimeWhileTheGameIsPaused) {
    world.time().SetTimeScale(0);
    world.Step();
    int arrivals = 0;
    view->onSpringFinished = [&] { ++arrivals; };
    view->SpringTo({-500, 0, 0}, 10);
    world.Step();
    // One frame covers 1 - exp(-strength / 60) of the way.
    EXPECT_NEAR(X(), -500 * (1 - std::exp(-10.0f / 60)), 1e-2f);
    ExpectClipOppositeToMove();
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_EQ(X(), -500);
    EXPECT_FALSE(view->IsSpringing());
    EXPECT_EQ(arrivals, 1);
    ExpectClipOppositeToMove();
    EXPECT_EQ(world.time().GameTime(), 0);
}

TEST_F(UiScrollView, StopHoldsTheSpringWhereItIsAndAPressStopsItToo) {
    view->SpringTo({-800, 0, 0}, 5);
    world.Step();
    view->StopSpring();
    const float held = X();
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_EQ(X(), held);

    view->SpringTo({-800, 0, 0}, 5);
    kv::ScriptedInput s(world);
    s.Press(Screen({0, 0}));
    Run(s);
    EXPECT_FALSE(view->IsSpringing());
}

}  // namespace
}  // namespace ui_test
