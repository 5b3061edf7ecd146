/*
 * Checks how a resource path without an extension is resolved against an ordered list of root
 * folders, how folders are listed, and what is cached or logged on the way. The fixture makes two
 * temporary roots and redirects the log into a string, so a test writes files into root 0 or 1,
 * builds a Resources object over them and compares lookups with the captured warnings. Answers are
 * remembered inside the Resources object, so the order of writing, querying and clearing decides
 * what a query sees.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

using kv::Resources;
using kvtest::TempRoots;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : roots(2) {
        kv::Log::ResetOnce();
        kv::Log::SetCapture(&log);
    }
    // The log is redirected through static calls to a member of this fixture, so the redirection
    // has to end before that string is destroyed.
    ~ResourcesTest() override { kv::Log::SetCapture(nullptr); }
    Resources Make() { return Resources(roots.roots()); }

    TempRoots roots;
    std::string log;
};

TEST_F(ResourcesTest, FileComesFromTheFirstRootThatHasIt) {
    roots.Write("Data/Both.txt", "first", 0);
    roots.Write("Data/Both.txt", "second", 1);
    roots.Write("Data/Second.txt", "only second", 1);
    Resources r = Make();
    EXPECT_EQ(r.TryReadText("Data/Both"), "first");
    EXPECT_EQ(r.TryReadText("Data/Second"), "only second");
    ASSERT_TRUE(r.Find("Data/Second"));
    EXPECT_EQ(r.Find("Data/Second")->root, 1u);
}

TEST_F(ResourcesTest, RootOrderBeatsExtensionOrder) {
    // An earlier root wins even with a later-listed extension; inside one root the list order wins.
    roots.Write("Audios/Hit.ogg", "", 0);
    // Hit exists as .ogg in root 0 and as .wav in root 1, while Two has both in root 0. Expecting
    // .ogg for the first and .wav for the second separates the two rules.
    roots.Write("Audios/Hit.wav", "", 1);
    roots.Write("Audios/Two.ogg", "", 0);
    roots.Write("Audios/Two.wav", "", 0);
    Resources r = Make();
    EXPECT_EQ(std::filesystem::path(r.Find("Audios/Hit", Resources::kSoundExtensions)->fullPath).extension(), ".ogg");
    EXPECT_EQ(std::filesystem::path(r.Find("Audios/Two", Resources::kSoundExtensions)->fullPath).extension(), ".wav");
    EXPECT_FALSE(r.Exists("Audios/Hit", Resources::kPictureExtensions));
}

TEST_F(ResourcesTest, PathsNeverLeaveTheirRoot) {
    roots.Write("Secret.txt", "x", 0);
    roots.Write("Inner/Note.txt", "n", 1);
    // Only the second root is searched here. Secret.txt still exists on disk in the first, so the
    // refusals below are not just failed lookups of an absent file.
    Resources r({roots.roots()[1]});
    EXPECT_FALSE(r.Exists("../root0/Secret"));
    // The first \"..\" merely cancels Inner; the second would step out of the root.
    EXPECT_FALSE(r.Exists("Inner/../../root0/Secret"));
    // A leading slash and a \".\" segment are tolerated and still mean a path inside the root.
    EXPECT_TRUE(r.Exists("/Inner/./Note"));
}

TEST_F(ResourcesTest, FolderListingComesFromOneRootOnly) {
    for (const char* f : {"0.png", "1.png"}) roots.Write(std::string("Textures/Walk/") + f, "", 0);
    for (const char* f : {"0.png", "1.png", "2.png", "3.png"}) roots.Write(std::string("Textures/Walk/") + f, "", 1);
    roots.Write("Textures/Idle/0.png", "", 1);
    Resources r = Make();
    // Root 0 has two frames and root 1 has four. Merging them would give an animation with frames
    // from both sets, so the first root holding the folder supplies the whole list.
    EXPECT_EQ(r.ListFolder("Textures/Walk"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(r.ListFolder("Textures/Idle/"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(r.FolderRoot("Textures/Walk"), 0u);
    EXPECT_EQ(r.FolderRoot("Textures/Idle"), 1u);
    // Root 0 is a valid answer above, so callers must test for an empty result and not for zero.
    EXPECT_FALSE(r.FolderRoot("Textures/None"));
    EXPECT_FALSE(r.FolderRoot("../Textures"));
    EXPECT_TRUE(log.empty()) << log;
}

TEST_F(ResourcesTest, ListingDropsExtensionsDuplicatesAndSubfolders) {
    roots.Write("F/a.png", "", 0);
    roots.Write("F/a.xml", "", 0);
    roots.Write("F/b.wav", "", 0);
    roots.Write("F/Sub/c.png", "", 0);
    roots.Write("F/.hidden", "", 0);
    Resources r = Make();
    // a.png and a.xml collapse into one \"a\", the file in Sub is not reached, and the dot file is
    // left out.
    EXPECT_EQ(r.ListFolder("F"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ResourcesTest, MissingFolderWarnsOnceAndListsNothing) {
    Resources r = Make();
    EXPECT_FALSE(r.FolderExists("Nope"));
    // Asking whether a folder exists is a silent probe; listing it is what warns.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(r.ListFolder("Nope").empty());
    EXPECT_TRUE(r.ListFolder("Nope").empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(ResourcesTest, SortNumericallyOrdersFramesByValue) {
    struct Case {
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        {{"10", "9", "1", "0", "2"}, {"0", "1", "2", "9", "10"}},
        {{"b", "10", "a", "2"}, {"2", "10", "a", "b"}},
        {{"01", "1", "007", "6"}, {"01", "1", "6", "007"}},
        {{"123456789012345678901", "99"}, {"99", "123456789012345678901"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        auto v = c.in;
        // Names made of digits go before words and are compared by value, so 007 follows 6. The
        // 21-digit name is larger than a 64-bit integer can hold, so the comparison cannot rely on
        // converting to one.
        Resources::SortNumerically(v);
        EXPECT_EQ(v, c.out);
    }
}

TEST_F(ResourcesTest, HitsAndMissesAreCachedUntilCleared) {
    Resources r = Make();
    // This query has to come before the file is written, because it is what stores the miss.
    EXPECT_FALSE(r.Exists("Audios/Sounds/snd_upgraded"));
    roots.Write("Audios/Sounds/snd_upgraded.wav", "", 0);
    EXPECT_FALSE(r.Exists("Audios/Sounds/snd_upgraded")) << "a miss is remembered";
    roots.Write("Frames/0.png", "", 0);
    EXPECT_EQ(r.ListFolder("Frames").size(), 1u);
    roots.Write("Frames/1.png", "", 0);
    EXPECT_EQ(r.ListFolder("Frames").size(), 1u) << "a listing is remembered";
    r.ClearCache();
    EXPECT_TRUE(r.Exists("Audios/Sounds/snd_upgraded"));
    EXPECT_EQ(r.ListFolder("Frames").size(), 2u);
    roots.Remove("Audios/Sounds/snd_upgraded.wav", 0);
    EXPECT_TRUE(r.Exists("Audios/Sounds/snd_upgraded")) << "a hit is remembered";
}

TEST_F(ResourcesTest, OrdinaryLoadsWarnOncePerPathProbesStaySilent) {
    Resources r = Make();
    EXPECT_FALSE(r.Exists("Data/Gone"));
    EXPECT_FALSE(r.TryReadText("Data/Gone"));
    EXPECT_TRUE(log.empty()) << log;
    // The silent probes above have already missed on this path, yet the first ordinary read still
    // warns. Three failed reads over two paths then give two log lines.
    EXPECT_FALSE(r.ReadText("Data/Gone"));
    EXPECT_FALSE(r.ReadText("Data/Gone"));
    EXPECT_FALSE(r.ReadText("Data/Other"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("Data/Gone"), std::string::npos);
    EXPECT_NE(log.find("Data/Other"), std::string::npos);
}

TEST_F(ResourcesTest, RecursiveListingCoversEveryRootIncludingShadowedFiles) {
    roots.Write("Prefabs/A.xml", "", 0);
    roots.Write("Prefabs/A.xml", "", 1);
    roots.Write("Prefabs/Deep/B.xml", "", 1);
    roots.Write("Prefabs/Deep/B.png", "", 1);
    Resources r = Make();
    // Three of the four files match, as the .png is filtered out. Names are relative to the folder
    // and lack the extension, and A appears once per root, root 0 first.
    auto all = r.ListAllRecursive("Prefabs", ".xml");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "A");
    EXPECT_EQ(all[0].root, 0u);
    EXPECT_EQ(all[1].name, "A");
    EXPECT_EQ(all[1].root, 1u);
    EXPECT_EQ(all[2].name, "Deep/B");
}

TEST_F(ResourcesTest, DefaultRootsPutExtraRootsFirstThenSourceThenGenerated) {
    auto d = Resources::DefaultRoots({"/a", "/b"});
    // The first root with a file wins, so this order lets extra roots override the built-in
    // content.
    EXPECT_EQ(d, (std::vector<std::string>{"/a", "/b", KORVANE_SOURCE_RESOURCES, KORVANE_GENERATED_DIR}));
}

}  // namespace
