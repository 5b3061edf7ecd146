/*
 * Checks how a window of a given size is fitted around the 1280x720 virtual screen and how points
 * are carried between the two. A Letterbox is built from a window size and then just queried, so
 * each test is a constructor call followed by comparisons. The table covers equal, wider and
 * taller windows, while the plain tests cover round trips, the default box and windows with no
 * area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/letterbox.hpp"

namespace kv {
namespace {

struct ViewportCase {
    int w, h;
    Letterbox::Rect viewport;
};

class InputLetterboxViewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(InputLetterboxViewport, FitsCentredInWholePixels) {
    const ViewportCase c = GetParam();
    const Letterbox box(c.w, c.h);
    const Letterbox::Rect v = box.viewport();
    EXPECT_EQ(v, c.viewport) << v.x << "," << v.y << " " << v.w << "x" << v.h;
    // The viewport's corners map to the virtual screen's corners (to within a floored pixel).
    const Vec2 tl = box.WindowToVirtual({float(v.x), float(v.y)});
    EXPECT_FLOAT_EQ(tl.x, 0);
    EXPECT_FLOAT_EQ(tl.y, 0);
    const Vec2 br = box.WindowToVirtual({float(v.x + v.w), float(v.y + v.h)});
    // One window pixel is 1 / scale virtual units, and flooring loses less than one pixel. At
    // 1000x1000 the scale is 0.78125 and the height 562.5 is cut to 562, so the corner maps to y =
    // 719.36, within the allowed 1.28 of 720.
    EXPECT_NEAR(br.x, 1280, 1.0f / box.scale());
    EXPECT_NEAR(br.y, 720, 1.0f / box.scale());
}

INSTANTIATE_TEST_SUITE_P(Windows, InputLetterboxViewport,
                         ::testing::Values(ViewportCase{1280, 720, {0, 0, 1280, 720}},
                                           ViewportCase{2560, 1440, {0, 0, 2560, 1440}},
                                           ViewportCase{1920, 1200, {0, 60, 1920, 1080}},
                                           ViewportCase{1000, 1000, {0, 219, 1000, 562}},
                                           ViewportCase{2560, 1080, {320, 0, 1920, 1080}},
                                           ViewportCase{1366, 768, {0, 0, 1365, 768}},
                                           ViewportCase{641, 360, {0, 0, 640, 360}},
                                           ViewportCase{1, 1, {0, 0, 1, 0}}));

TEST(InputLetterbox, RoundTripsAndLeavesBarsOutside) {
    const Letterbox box(1000, 1000);
    for (Vec2 p : {Vec2{0, 0}, Vec2{640, 360}, Vec2{1280, 720}, Vec2{17.5f, 700.25f}}) {
        const Vec2 back = box.WindowToVirtual(box.VirtualToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // Points in the bars are not clamped to the screen: (100 - 219) / 0.78125 is about -152, and y
    // = 900 gives about 872.
    EXPECT_LT(box.WindowToVirtual({500, 100}).y, 0);    // top bar
    EXPECT_GT(box.WindowToVirtual({500, 900}).y, 720);  // bottom bar
}

TEST(InputLetterbox, DefaultIsIdentity) {
    const Letterbox box;
    EXPECT_EQ(box.WindowToVirtual({123, 456}), (Vec2{123, 456}));
    EXPECT_EQ(box.NormalizedToVirtual({0.5f, 0.5f}), (Vec2{640, 360}));
}

// A scale taken straight from a zero size would be 0, and dividing by it would give infinity or
// NaN.
TEST(InputLetterbox, EmptyWindowStaysFinite) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 720}, std::pair{-5, 100}}) {
        const Letterbox box(w, h);
        EXPECT_EQ(box.viewport(), (Letterbox::Rect{}));
        const Vec2 p = box.NormalizedToVirtual({0.5f, 0.5f});
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        const Vec2 q = box.WindowToVirtual({3, 4});
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    }
}

}  // namespace
}  // namespace kv
