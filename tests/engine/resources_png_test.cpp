/*
 * Checks the PNG writer and reader against each other, and the Texture class they exchange.
 * Generated pixels are saved into a temporary folder, loaded back and compared byte for byte; bad
 * input must return failure with a reason. The Texture tests need no files: they cover the
 * placeholder pattern, the fixed buffer size, reads outside the picture, and the id and generation
 * that track replaced pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content_fixture.hpp"
#include "engine/resources/png_file.hpp"
#include "engine/resources/texture.hpp"

using kv::Texture;
using kvtest::TempRoots;

namespace {

// Every channel differs between neighbours, and alpha runs 0..255 with colour kept under it, so
// a premultiplying, channel-swapping or row-flipping writer or reader shows.
std::vector<uint8_t> Gradient(int w, int h) {
    // Widened to size_t before multiplying, so the byte count is not computed in int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stored top to bottom without padding, four bytes a pixel: with w = 5, pixel
            // (2, 1) starts at (5 + 2) * 4 = 28.
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The casts wrap modulo 256. Pixel (1, 2) gets red 48, green 113, blue 287 - 256 = 31
            // and alpha 561 - 512 = 49.
            p[0] = static_cast<uint8_t>(x * 37 + 11);
            p[1] = static_cast<uint8_t>(y * 53 + 7);
            p[2] = static_cast<uint8_t>((x + y) * 29 + 200);
            p[3] = static_cast<uint8_t>((x * 7 + y * 13) * 17);
        }
    return px;
}

class ResourcesPngTest : public ::testing::Test {
protected:
    // Full path of a file in the first root, since SavePng and LoadPng take real file paths, not
    // paths relative to a root.
    std::string Path(const std::string& name) const { return (std::filesystem::path(dir.roots()[0]) / name).string(); }
    TempRoots dir;
};

TEST_F(ResourcesPngTest, SaveThenLoadKeepsEveryPixelExactly) {
    // Runs from a single pixel to wide and tall shapes; unequal sides expose swapped width and
    // height.
    const std::pair<int, int> sizes[] = {{1, 1}, {5, 3}, {3, 7}, {64, 2}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto px = Gradient(w, h);
        const std::string file = Path("p" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        std::string error;
        ASSERT_TRUE(kv::SavePng(file, w, h, px, &error)) << error;

        std::ifstream in(file, std::ios::binary);
        std::string head(8, '\0');
        in.read(head.data(), 8);
        // The eight bytes that open every PNG file. Checking them directly shows a real PNG was
        // written, which a round trip alone would not prove.
        EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));

        auto t = kv::LoadPng(file, &error);
        ASSERT_TRUE(t) << error;
        EXPECT_EQ(t->width(), w);
        EXPECT_EQ(t->height(), h);
        // Pixel (0, 0) has alpha 0 with colour 11, 7, 200, so this also fails if colour under full
        // transparency is lost.
        EXPECT_EQ(t->pixels(), px);
        EXPECT_EQ(t->path(), file);
        EXPECT_FALSE(t->isPlaceholder());
    }
}

TEST_F(ResourcesPngTest, SavingATextureWritesItsPixels) {
    Texture source(4, 2, Gradient(4, 2));
    // This overload takes the size and pixels from the texture. The error argument may be left
    // out, for loading too.
    ASSERT_TRUE(kv::SavePng(Path("t.png"), source));
    auto back = kv::LoadPng(Path("t.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), source.pixels());
}

// Each case breaks one thing only, and a refusal must give a reason and leave no file behind.
TEST_F(ResourcesPngTest, SaveRefusesWhatItCannotWrite) {
    const auto px = Gradient(4, 4);
    struct Case {
        const char* what;
        std::string file;
        int w, h;
        size_t bytes;
    };
    const Case cases[] = {
        {"zero width", Path("a.png"), 0, 4, px.size()},
        {"negative height", Path("b.png"), 4, -1, px.size()},
        {"short buffer", Path("c.png"), 4, 4, px.size() - 1},
        {"missing folder", Path("no/such/dir/d.png"), 4, 4, px.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The span passes just c.bytes of the 64-byte buffer, so the short case offers 63 bytes
        // for a 4 x 4 picture.
        EXPECT_FALSE(kv::SavePng(c.file, c.w, c.h, std::span<const uint8_t>(px.data(), c.bytes), &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

TEST_F(ResourcesPngTest, UndecodableFilesFailWithAReason) {
    // A valid file cut short: the header promises rows that never come.
    ASSERT_TRUE(kv::SavePng(Path("whole.png"), 16, 16, Gradient(16, 16)));
    std::ifstream in(Path("whole.png"), std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), {});
    // Makes sure the 40-byte case below really is a cut. The signature and header chunk take 33
    // bytes, so that cut falls after a complete header.
    ASSERT_GT(whole.size(), 40u);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.png", ""},
        {"text.png", "this is not a picture"},
        {"cut.png", whole.substr(0, 40)},
        {"signature_only.png", whole.substr(0, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write(c.name, c.bytes);
        // Declared inside the loop, so a message from an earlier case cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(kv::LoadPng(Path(c.name), &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // A missing file is reported the same way as a damaged one: no texture, and a reason in
    // `error`.
    EXPECT_FALSE(kv::LoadPng(Path("absent.png"), &error));
    EXPECT_FALSE(error.empty());
}

TEST(ResourcesTextureTest, PlaceholderIsAFlaggedOpaqueCheckerOfMagentaAndBlack) {
    Texture p = Texture::MakePlaceholder("x.png");
    EXPECT_TRUE(p.isPlaceholder());
    EXPECT_EQ(p.path(), "x.png");
    ASSERT_EQ(p.width(), 64);
    ASSERT_EQ(p.height(), 64);
    const std::array<uint8_t, 4> magenta{255, 0, 255, 255}, black{0, 0, 0, 255};
    int magentaCount = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            auto c = p.Pixel(x, y);
            // ASSERT stops at the first wrong pixel; otherwise a bad pattern could report
            // thousands of failures.
            ASSERT_TRUE(c == magenta || c == black) << x << "," << y;
            magentaCount += c == magenta;
            // Neighbouring cells differ, across both axes.
            if (x % 8 == 0 && x > 0) {
                // Compares the first column of a cell with the last column of the one before, such
                // as x = 8 with x = 7.
                EXPECT_NE(c, p.Pixel(x - 1, y));
            }
            if (y % 8 == 0 && y > 0) {
                EXPECT_NE(c, p.Pixel(x, y - 1));
            }
        }
    // With 8-pixel cells there are 8 x 8 of them, half in each colour: 2048 magenta pixels.
    EXPECT_EQ(magentaCount, 64 * 64 / 2);
    EXPECT_FALSE(Texture(1, 1, {1, 2, 3, 4}).isPlaceholder());
}

TEST(ResourcesTextureTest, IdsAreUniqueAndPixelsKeepTheirSize) {
    // The constructor fits the buffer to w * h * 4 bytes: the empty one is filled with zeros up to
    // 16, and the 100 bytes are cut to 12.
    Texture a(2, 2, {}), b(3, 1, std::vector<uint8_t>(100, 9));
    EXPECT_NE(a.id(), b.id());
    EXPECT_NE(a.id(), Texture::MakePlaceholder().id());
    EXPECT_EQ(a.pixels().size(), 16u);
    EXPECT_EQ(b.pixels().size(), 12u);
    EXPECT_EQ(a.Pixel(1, 1), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(b.Pixel(2, 0), (std::array<uint8_t, 4>{9, 9, 9, 9}));
    // Width 3 makes x = 2 the last column, so x = 3 is just outside. A negative row is handled the
    // same way.
    EXPECT_EQ(b.Pixel(3, 0), (std::array<uint8_t, 4>{0, 0, 0, 0})) << "outside reads transparent";
    EXPECT_EQ(b.Pixel(0, -1), (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST(ResourcesTextureTest, ReplacingPixelsKeepsTheIdAndAdvancesTheGeneration) {
    Texture t(1, 1, {1, 2, 3, 4}, "a.png");
    const uint64_t id = t.id(), gen = t.generation();
    // Size and pixels come from the argument, but its id does not. Whoever keys on the id still
    // finds the texture and sees from the generation that its content changed.
    t.ReplacePixels(Texture(2, 1, {5, 6, 7, 8, 9, 10, 11, 12}, "a.png"));
    EXPECT_EQ(t.id(), id);
    EXPECT_EQ(t.generation(), gen + 1);
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.Pixel(1, 0), (std::array<uint8_t, 4>{9, 10, 11, 12}));
    // The placeholder flag travels with the pixels, and the generation rises by one per call.
    t.ReplacePixels(Texture::MakePlaceholder("a.png"));
    EXPECT_TRUE(t.isPlaceholder());
    EXPECT_EQ(t.id(), id);
    EXPECT_EQ(t.generation(), gen + 2);
}

}  // namespace
