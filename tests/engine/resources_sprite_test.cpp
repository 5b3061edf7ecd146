/*
 * Checks how a sprite turns a pixel rectangle, a pivot and a pixels-per-unit factor into local
 * bounds, and how its placeholder flag depends on its texture. The ordinary textures get a width
 * and height but no pixel data, so the geometry has to follow from the dimensions alone. The table
 * test builds one sprite per row and compares the clipped rectangle, then the bounds derived from
 * it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/resources/sprite.hpp"

using kv::PixelRect;
using kv::Sprite;
using kv::Texture;
using kv::Vec2;

namespace {

std::shared_ptr<const Texture> Blank(int w, int h) { return std::make_shared<const Texture>(w, h, std::vector<uint8_t>{}); }

TEST(ResourcesSpriteTest, WholePictureIsItsPixelSizeCentredOnThePivot) {
    Sprite s(Blank(120, 90), "3");
    EXPECT_EQ(s.name(), "3");
    EXPECT_EQ(s.rect(), (PixelRect{0, 0, 120, 90}));
    EXPECT_EQ(s.pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s.pixelsPerUnit(), 1.0f);
    EXPECT_EQ(s.size(), Vec2(120, 90));
    EXPECT_EQ(s.localMin(), Vec2(-60, -45));
    EXPECT_EQ(s.localMax(), Vec2(60, 45));
    EXPECT_FALSE(s.isPlaceholder());
}

TEST(ResourcesSpriteTest, RectanglePivotAndPixelsPerUnitShapeTheLocalBounds) {
    struct Case {
        const char* what;
        PixelRect rect;
        Vec2 pivot;
        float ppu;
        PixelRect clipped;
        Vec2 min, max;
    };
    const Case cases[] = {
        {"bottom-left pivot", {10, 20, 40, 30}, {0, 0}, 1, {10, 20, 40, 30}, {0, 0}, {40, 30}},
        {"top-right pivot, 2 px per unit", {0, 0, 40, 30}, {1, 1}, 2, {0, 0, 40, 30}, {-20, -15}, {0, 0}},
        {"feet pivot", {0, 0, 100, 50}, {0.5f, 0}, 1, {0, 0, 100, 50}, {-50, 0}, {50, 50}},
        {"clipped to the texture", {90, 60, 50, 50}, {0, 0}, 1, {90, 60, 10, 4}, {0, 0}, {10, 4}},
        {"negative extent is empty", {5, 5, -3, 2}, {0, 0}, 1, {5, 5, 0, 2}, {0, 0}, {0, 2}},
        {"non-positive ppu counts as 1", {0, 0, 8, 8}, {0, 0}, 0, {0, 0, 8, 8}, {0, 0}, {8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the second row 40x30 pixels at 2 per unit make 20x15 units, and pivot (1, 1) puts the
        // origin at the top right, so the minimum is (-20, -15). In the clipped row only 100-90=10
        // by 64-60=4 pixels lie inside the texture.
        Sprite s(Blank(100, 64), c.rect, c.pivot, c.ppu, "n");
        EXPECT_EQ(s.rect(), c.clipped);
        EXPECT_EQ(s.localMin(), c.min);
        EXPECT_EQ(s.localMax(), c.max);
        EXPECT_EQ(s.size(), c.max - c.min);
    }
}

TEST(ResourcesSpriteTest, PlaceholderFlagFollowsTheTexture) {
    EXPECT_TRUE(Sprite(std::make_shared<const Texture>(Texture::MakePlaceholder()), "x").isPlaceholder());
    // A null texture is accepted and gives an empty sprite, which does not count as a placeholder.
    EXPECT_FALSE(Sprite(nullptr, "x").isPlaceholder());
    EXPECT_EQ(Sprite(nullptr, "x").size(), Vec2(0, 0));
}

}  // namespace
