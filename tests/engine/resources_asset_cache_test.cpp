/*
 * Tests an asset cache that turns PNG files under two temporary roots into shared textures and
 * sprites. A test writes files, loads them by path without extension, then compares pointers,
 * pixels and captured log text; equal pointers mean the same cached object came back. Hits and
 * misses are both remembered, so a file added or changed after a load shows only after Reload.
 * Assets that no test variable holds any more are dropped by UnloadUnused, which returns how many
 * objects went.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/resources/png_file.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"

using kv::AssetCache;
using kv::Resources;
using kvtest::TempRoots;

namespace {

// Counts matches of `what`, stepping one character past each hit, so overlapping ones count too:
// "aa" occurs twice in "aaa". Counting "\n" gives the number of log lines.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Gives each test fresh roots, a fresh cache and its own log string. The logger is global, so the
// fixture must attach the string on entry and detach it on exit.
class ResourcesAssetCacheTest : public ::testing::Test {
protected:
    // Index 0 is the root searched first and index 1 the fallback. The body runs after all members
    // exist, so `log` is already constructed when its address is handed over.
    ResourcesAssetCacheTest() : roots(2), resources(roots.roots()), cache(resources) {
        kv::Log::ResetOnce();
        kv::Log::SetCapture(&log);
    }
    // The destructor body runs before any member is destroyed, so the logger lets go of `log`
    // while the string is still alive.
    ~ResourcesAssetCacheTest() override { kv::Log::SetCapture(nullptr); }

    // A w x h picture filled with (r, g, b, a) at `rel` (with extension) under `root`.
    void Picture(const std::string& rel, int w, int h, uint8_t r, size_t root = 0, uint8_t g = 10) {
        std::filesystem::path p = std::filesystem::path(roots.roots()[root]) / rel;
        // SavePng fails when the parent folder is missing, so the folders are made first. Folders
        // that already exist are no error, which lets several pictures share one.
        std::filesystem::create_directories(p.parent_path());
        std::vector<uint8_t> px;
        // Blue and alpha are fixed at 30 and 255, so tests tell pictures apart by red. Four bytes
        // go in per pixel: 6 x 4 gives 96.
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, 30, 255});
        std::string error;
        // A failed ASSERT returns from this helper only; the calling test is marked failed but
        // runs on.
        ASSERT_TRUE(kv::SavePng(p.string(), w, h, px, &error)) << error;
    }
    // Works on sprite and texture folders alike: items that have name() use it, others fall back
    // to the file stem of their path. The choice is made at compile time, so an item type without
    // name() still compiles.
    static std::vector<std::string> Names(const auto& folder) {
        std::vector<std::string> out;
        for (auto& item : folder.items) {
            if constexpr (requires { item->name(); })
                out.push_back(item->name());
            else
                out.push_back(std::filesystem::path(item->path()).stem().string());
        }
        return out;
    }

    // Declaration order matters here: members are built top to bottom, `resources` from the
    // folders of `roots` and `cache` on top of `resources`.
    TempRoots roots;
    Resources resources;
    AssetCache cache;
    std::string log;
};

TEST_F(ResourcesAssetCacheTest, SpriteIsTheWholePictureNamedAfterItsFile) {
    Picture("Textures/UI/x2Speed.png", 6, 4, 200);
    auto s = cache.LoadSprite("Textures/UI/x2Speed");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), "x2Speed");
    EXPECT_EQ(s->rect(), (kv::PixelRect{0, 0, 6, 4}));
    EXPECT_EQ(s->size(), kv::Vec2(6, 4));
    ASSERT_TRUE(s->texture());
    // (5, 3) is the last pixel of a 6 x 4 picture, so a wrong size or row stride would show here.
    // Green 10 is the helper's default.
    EXPECT_EQ(s->texture()->Pixel(5, 3), (std::array<uint8_t, 4>{200, 10, 30, 255}));
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_TRUE(log.empty()) << log;
}

TEST_F(ResourcesAssetCacheTest, OnePathOneAssetHoweverItIsSpelled) {
    Picture("Textures/A.png", 2, 2, 1);
    auto s = cache.LoadSprite("Textures/A");
    // Leading, doubled and trailing slashes and "." segments are normalised before the lookup, so
    // each spelling reaches the same entry.
    EXPECT_EQ(cache.LoadSprite("/Textures//A/"), s);
    EXPECT_EQ(cache.TryLoadSprite("Textures/./A"), s);
    EXPECT_EQ(cache.LoadTexture("Textures/A"), s->texture()) << "sprite and texture share the pixels";
    // Still one texture after four loads: the first sprite load already cached it, and the texture
    // load found it there.
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.spriteCount(), 1u);
}

TEST_F(ResourcesAssetCacheTest, PictureComesFromTheFirstRootThatHasIt) {
    // Red tells the roots apart: 11 in the first, 22 in the second. "Late" exists only in the
    // second, so finding 33 proves the search goes on past a root without the file.
    Picture("Textures/Bg.png", 1, 1, 11, 0);
    Picture("Textures/Bg.png", 1, 1, 22, 1);
    Picture("Textures/Late.png", 1, 1, 33, 1);
    EXPECT_EQ(cache.LoadTexture("Textures/Bg")->Pixel(0, 0)[0], 11);
    EXPECT_EQ(cache.LoadTexture("Textures/Late")->Pixel(0, 0)[0], 33);
}

TEST_F(ResourcesAssetCacheTest, MissingPictureWarnsOncePerPathAndProbesStaySilent) {
    // A probe first must not use up the warning of the ordinary load that follows.
    EXPECT_FALSE(cache.TryLoadSprite("Textures/Gone"));
    EXPECT_FALSE(cache.TryLoadTexture("Textures/Gone"));
    EXPECT_FALSE(cache.Exists("Textures/Gone"));
    EXPECT_TRUE(log.empty()) << log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(cache.LoadSprite("Textures/Gone"));
        EXPECT_FALSE(cache.LoadTexture("Textures/Gone"));
    }
    EXPECT_FALSE(cache.LoadSprite("Textures/Other"));
    // Seven ordinary loads give two lines, one per path. Sprite and texture loads of a path share
    // its single warning.
    EXPECT_EQ(Count(log, "\n"), 2u) << log;
    EXPECT_EQ(Count(log, "Textures/Gone"), 1u) << log;
    EXPECT_EQ(Count(log, "Textures/Other"), 1u) << log;
    // Placed after the counts, so anything this load logs cannot disturb them.
    EXPECT_FALSE(cache.LoadSprite("../outside")) << "paths never leave their root";
}

TEST_F(ResourcesAssetCacheTest, MissIsCachedUntilReload) {
    EXPECT_FALSE(cache.TryLoadSprite("Textures/Later"));
    Picture("Textures/Later.png", 3, 3, 5);
    // The file now exists, but the earlier miss still answers, for Exists as well. Code that adds
    // files at run time must call Reload to see them.
    EXPECT_FALSE(cache.TryLoadSprite("Textures/Later")) << "a miss is remembered";
    EXPECT_FALSE(cache.Exists("Textures/Later"));
    cache.Reload();
    EXPECT_TRUE(cache.Exists("Textures/Later"));
    auto s = cache.TryLoadSprite("Textures/Later");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture()->width(), 3);
}

TEST_F(ResourcesAssetCacheTest, NonPictureFilesAreNotPictures) {
    roots.Write("Textures/Notes.txt", "hello", 0);
    EXPECT_FALSE(cache.Exists("Textures/Notes"));
    EXPECT_FALSE(cache.TryLoadTexture("Textures/Notes"));
}

TEST_F(ResourcesAssetCacheTest, FolderFramesPlayInNumericOrder) {
    // Written out of order, with 2 and 10 both present: sorting as text would give 0, 1, 10, 2.
    for (const char* n : {"10", "2", "0", "1"}) Picture(std::string("Textures/Effects/Explosion/") + n + ".png", 1, 1, 0);
    // Neither the text file nor the picture in the subfolder may join. Were "readme" counted as a
    // frame, allNumeric would turn false and the order would change.
    roots.Write("Textures/Effects/Explosion/readme.txt", "not a frame", 0);
    Picture("Textures/Effects/Explosion/Sub/5.png", 1, 1, 0);
    auto sprites = cache.LoadAllSprites("Textures/Effects/Explosion");
    EXPECT_TRUE(sprites.found);
    EXPECT_TRUE(sprites.allNumeric);
    const std::vector<std::string> order{"0", "1", "2", "10"};
    EXPECT_EQ(sprites.names, order);
    EXPECT_EQ(Names(sprites), order);

    auto textures = cache.LoadAllTextures("Textures/Effects/Explosion/");
    EXPECT_EQ(textures.names, order);
    ASSERT_EQ(textures.size(), sprites.size());
    // Both folder loads go through the same cache, so texture i is the very object that sprite i
    // draws from.
    for (size_t i = 0; i < textures.size(); ++i) EXPECT_EQ(textures.items[i], sprites.items[i]->texture());
    EXPECT_TRUE(log.empty()) << log;
}

TEST_F(ResourcesAssetCacheTest, FolderWithAnyNonNumberNameIsOrderedByNameAndSaysSo) {
    // One name that is not a number switches the whole folder to text order, which puts "10"
    // before "2".
    for (const char* n : {"b", "10", "2", "a"}) Picture(std::string("Textures/Mixed/") + n + ".png", 1, 1, 0);
    auto f = cache.LoadAllSprites("Textures/Mixed");
    EXPECT_TRUE(f.found);
    EXPECT_FALSE(f.allNumeric);
    EXPECT_EQ(f.names, (std::vector<std::string>{"10", "2", "a", "b"}));
    EXPECT_EQ(Names(f), f.names);
}

TEST_F(ResourcesAssetCacheTest, FolderFramesComeFromOneRootOnly) {
    // Red 100 marks the first root and 200 the second. The second has extra frames 3, 4 and 10; a
    // merge of both folders would add them to the list.
    for (const char* n : {"0", "1", "2"}) Picture(std::string("Textures/Walk/") + n + ".png", 1, 1, 100, 0);
    for (const char* n : {"0", "1", "2", "3", "10"}) Picture(std::string("Textures/Walk/") + n + ".png", 1, 1, 200, 1);
    // Not a picture in the first root: a picture of that name in a later root must not join.
    roots.Write("Textures/Walk/4.txt", "", 0);
    Picture("Textures/Walk/4.png", 1, 1, 200, 1);
    auto f = cache.LoadAllTextures("Textures/Walk");
    EXPECT_EQ(f.names, (std::vector<std::string>{"0", "1", "2"}));
    for (auto& t : f.items) EXPECT_EQ(t->Pixel(0, 0)[0], 100);
}

TEST_F(ResourcesAssetCacheTest, MissingFolderWarnsOnceAndProbesStaySilent) {
    // A folder that does not exist gives an empty result with `found` false, not an error.
    auto probe = cache.TryLoadAllSprites("Textures/NoSuch");
    EXPECT_FALSE(probe.found);
    EXPECT_TRUE(probe.empty());
    EXPECT_TRUE(log.empty()) << log;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(cache.LoadAllSprites("Textures/NoSuch").found);
        EXPECT_FALSE(cache.LoadAllTextures("Textures/NoSuch").found);
    }
    // Four ordinary loads, two for sprites and two for textures, share one warning per folder.
    EXPECT_EQ(Count(log, "Textures/NoSuch"), 1u) << log;

    // An existing folder without pictures is found but empty, so callers can tell it from a
    // missing one. It lies in the second root, so the search must pass the first.
    std::filesystem::create_directories(std::filesystem::path(roots.roots()[1]) / "Textures/Empty");
    auto empty = cache.LoadAllSprites("Textures/Empty");
    EXPECT_TRUE(empty.found);
    EXPECT_TRUE(empty.empty());
}

TEST_F(ResourcesAssetCacheTest, UnloadUnusedKeepsHeldAssetsAndDropsTheRest) {
    for (const char* n : {"Held", "HeldTexture", "Loose"}) Picture(std::string("Textures/") + n + ".png", 2, 2, 9);
    auto sprite = cache.LoadSprite("Textures/Held");
    auto texture = cache.LoadTexture("Textures/HeldTexture");
    // The result is thrown away, which leaves this sprite and its texture with no holder outside
    // the cache.
    cache.LoadSprite("Textures/Loose");
    ASSERT_EQ(cache.spriteCount(), 2u);
    // Three textures for two sprites, because "HeldTexture" was loaded without a sprite.
    ASSERT_EQ(cache.textureCount(), 3u);

    // The texture is in use by its sprite, yet a single call must drop both.
    EXPECT_EQ(cache.UnloadUnused(), 2u) << "the loose sprite and its texture";
    EXPECT_EQ(cache.spriteCount(), 1u);
    EXPECT_EQ(cache.textureCount(), 2u);
    // Held ones are still the cached ones: no second copy of the same picture.
    EXPECT_EQ(cache.LoadSprite("Textures/Held"), sprite);
    EXPECT_EQ(cache.LoadTexture("Textures/Held"), sprite->texture()) << "a held sprite keeps its texture";
    EXPECT_EQ(cache.LoadTexture("Textures/HeldTexture"), texture);
    EXPECT_FALSE(sprite->texture()->pixels().empty());

    sprite.reset();
    texture.reset();
    // Three objects go: the "Held" sprite, its texture and "HeldTexture".
    EXPECT_EQ(cache.UnloadUnused(), 3u);
    EXPECT_EQ(cache.spriteCount(), 0u);
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_TRUE(cache.LoadSprite("Textures/Held")) << "dropped assets load again";
}

TEST_F(ResourcesAssetCacheTest, HeldFolderFramesSurviveUnloadUnused) {
    for (const char* n : {"0", "1"}) Picture(std::string("Textures/Idle/") + n + ".png", 1, 1, 0);
    auto frames = cache.LoadAllSprites("Textures/Idle");
    // Holding the sprites is enough to keep their textures as well, so nothing is dropped.
    EXPECT_EQ(cache.UnloadUnused(), 0u);
    EXPECT_EQ(cache.LoadAllSprites("Textures/Idle").items, frames.items);
    // Assigning an empty result releases the handles, which frees two sprites and two textures:
    // four objects.
    frames = {};
    EXPECT_EQ(cache.UnloadUnused(), 4u);
}

TEST_F(ResourcesAssetCacheTest, CorruptPictureWarnsOnceAndShowsTheFlaggedPlaceholder) {
    // Begins with the PNG signature but has no valid data after it, so the file is found and then
    // fails to decode.
    roots.Write("Textures/Bad.png", "\x89PNG\r\n\x1a\n garbage", 0);
    auto s = cache.TryLoadSprite("Textures/Bad");
    ASSERT_TRUE(s) << "the file is there: the fault must show, not vanish";
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(s->texture()->width(), kv::Texture::kPlaceholderSize);
    EXPECT_EQ(s->name(), "Bad");
    EXPECT_EQ(cache.LoadTexture("Textures/Bad"), s->texture());
    EXPECT_EQ(cache.LoadSprite("Textures/Bad"), s);
    // One line for three loads. The first was a Try load, so a corrupt file is reported even by a
    // probe, unlike a missing one.
    EXPECT_EQ(Count(log, "\n"), 1u) << log;
    EXPECT_NE(log.find("Textures/Bad"), std::string::npos) << log;

    // A broken frame keeps its place, so frame indices stay right.
    for (const char* n : {"0", "2"}) Picture(std::string("Textures/Anim/") + n + ".png", 1, 1, 0);
    // An empty file fails to decode too. If it were skipped, frame "2" would slide to index 1.
    roots.Write("Textures/Anim/1.png", "", 0);
    auto f = cache.LoadAllSprites("Textures/Anim");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_FALSE(f.items[0]->isPlaceholder());
    EXPECT_TRUE(f.items[1]->isPlaceholder());
    EXPECT_FALSE(f.items[2]->isPlaceholder());
}

TEST_F(ResourcesAssetCacheTest, PlaceholderIsFlaggedAndStable) {
    ASSERT_TRUE(cache.Placeholder());
    EXPECT_TRUE(cache.Placeholder()->isPlaceholder());
    EXPECT_EQ(cache.Placeholder()->width(), kv::Texture::kPlaceholderSize);
    // Each call returns the same object, so pointers to it can be compared.
    EXPECT_EQ(cache.Placeholder(), cache.Placeholder());
}

TEST_F(ResourcesAssetCacheTest, ReloadRereadsPicturesIntoTheHeldObjects) {
    Picture("Textures/Coin.png", 2, 2, 50);
    roots.Write("Textures/Broken.png", "junk", 0);
    Picture("Textures/Gone.png", 1, 1, 70);
    auto sprite = cache.LoadSprite("Textures/Coin");
    auto texture = sprite->texture();
    auto broken = cache.LoadTexture("Textures/Broken");
    auto gone = cache.LoadTexture("Textures/Gone");
    // Copied before Reload, because the held texture is changed in place and its old values would
    // be lost.
    const uint64_t id = texture->id(), gen = texture->generation();
    ASSERT_TRUE(broken->isPlaceholder());

    // Sets up three cases for one Reload: a picture that changes size, a corrupt file that becomes
    // valid, and a file that disappears.
    Picture("Textures/Coin.png", 5, 3, 60);
    Picture("Textures/Broken.png", 1, 1, 80);
    roots.Remove("Textures/Gone.png", 0);
    cache.Reload();

    EXPECT_EQ(texture->id(), id);
    EXPECT_EQ(texture->generation(), gen + 1) << "the backend uploads again";
    // (4, 2) is the last pixel of the new 5 x 3 picture and lies outside the old 2 x 2 one.
    EXPECT_EQ(texture->Pixel(4, 2)[0], 60);
    EXPECT_EQ(sprite->rect(), (kv::PixelRect{0, 0, 5, 3})) << "a whole-picture sprite follows its texture";
    EXPECT_FALSE(broken->isPlaceholder()) << "a fixed file replaces the checker";
    EXPECT_EQ(broken->Pixel(0, 0)[0], 80);
    EXPECT_EQ(cache.LoadSprite("Textures/Coin"), sprite);

    EXPECT_EQ(gone->Pixel(0, 0)[0], 70) << "holders keep the last pixels";
    // The path becomes a miss for new loads, even though `gone` still holds the old texture
    // object.
    EXPECT_FALSE(cache.TryLoadTexture("Textures/Gone"));
}

// Install leaves the world with both services, and the cache refers to the world's own Resources
// object, not a second one. Calling it again returns the existing cache, so repeated setup is
// harmless to assets already loaded.
TEST(ResourcesAssetCacheInstallTest, InstallAddsOneCacheOverTheWorldsResources) {
    kv::World world;
    AssetCache* a = AssetCache::Install(world);
    ASSERT_TRUE(a);
    EXPECT_EQ(world.Service<AssetCache>(), a);
    ASSERT_TRUE(world.Service<Resources>());
    EXPECT_EQ(&a->resources(), world.Service<Resources>());
    EXPECT_EQ(AssetCache::Install(world), a);
}

}  // namespace
