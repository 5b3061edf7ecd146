// Missing pictures, sounds and clips named by content: listed with file and line by the asset
// check, never by the start-up check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.hpp"
#include "content_test_types.hpp"
#include "engine/content/content_check.hpp"

namespace {

using kv::ContentCheck;

// Fixture with two temporary content roots, index 0 and 1, so that a test can put an asset in
// another root than the content that names it. Log output goes to the log member while a test
// runs.
class ContentAssetCheckTest : public ::testing::Test {
protected:
    ContentAssetCheckTest() : roots(2) { kv::Log::SetCapture(&log); }
    // The capture points at this object's own string, so it is taken away before that string is
    // destroyed; otherwise later logging would write to a dead object.
    ~ContentAssetCheckTest() override { kv::Log::SetCapture(nullptr); }

    // Runs the asset check and turns each fault into its message text, in the order of the faults.
    // A new Resources is built per call, so files written since the last call are seen.
    std::vector<std::string> Found() {
        kv::Resources res(roots.roots());
        std::vector<std::string> got;
        for (auto& f : ContentCheck::RunAssets(res)) got.push_back(f.Message());
        return got;
    }
    kvtest::TempRoots roots;
    std::string log;
};

// Pairs references that resolve with ones that don't, so the exact list shows both that missing
// assets are found and that present ones stay silent.
TEST_F(ContentAssetCheckTest, EveryMissingAssetOfTemplatesScenesAndClipsWithFileAndLine) {
    roots.Write("Textures/UI/Here.png", "");
    roots.Write("Textures/Frames/0.png", "", 1);  // a frame folder in the second root only
    roots.Write("Audios/Sounds/snd_here.wav", "");
    roots.Write("Animations/Blink.xml", "<Clip>\n<Frame sprite=\"Textures/UI/Here\"/>\n</Clip>\n");
    const std::string clip = roots.Write(
        "Animations/Broken.xml", "<Clip>\n<Frame sprite=\"Textures/UI/Here\"/>\n<Frame sprite=\"Textures/UI/Gone\"/>\n</Clip>\n");
    const std::string sprite = roots.Write("Prefabs/Coin.xml",
                                           "<Template>\n<Object>\n"
                                           "<SpriteRenderer sprite=\"Textures/UI/Here\"/>\n"
                                           "<Object name=\"Shine\">\n<SpriteRenderer sprite=\"Textures/UI/Gone\"/>\n</Object>\n"
                                           "</Object>\n</Template>\n");
    const std::string sound = roots.Write("Prefabs/Speaker.xml",
                                          "<Template>\n<Object>\n"
                                          "<AudioSource clip=\"Audios/Sounds/snd_here\"/>\n"
                                          "<AudioSource clip=\"Audios/Sounds/snd_gone\"/>\n"
                                          "<Animator>\n<states>\n"
                                          "<Item name=\"A\" clip=\"Blink\"/>\n<Item name=\"B\" clip=\"Wink\"/>\n"
                                          "</states>\n</Animator>\n"
                                          "</Object>\n</Template>\n");
    // Texts no one marked as assets still count when written as resource paths.
    const std::string scene = roots.Write("Scenes/Menu.xml",
                                          "<Scene>\n<Object name=\"A\">\n"
                                          "<ExampleDialog Title=\"Textures/Frames\"/>\n"
                                          "<ExampleDialog Title=\"Textures/Nowhere\"/>\n"
                                          "<ExampleDialog Title=\"Leave the battle?\"/>\n"
                                          "<ExampleRegistry>\n<Names>\n<Item value=\"Audios/Musics/bg_gone\"/>\n</Names>\n"
                                          "</ExampleRegistry>\n"
                                          "</Object>\n</Scene>\n");

    // Scenes come first, then templates, then clips, and Coin before Speaker. Textures/Frames is
    // absent from the list because a folder in root 1 is enough, and the dialog's question because
    // it isn't written as a resource path.
    EXPECT_EQ(Found(), (std::vector<std::string>{
                           scene + ":4: missing picture or frame folder \"Textures/Nowhere\" (field \"Title\" of ExampleDialog)",
                           scene + ":8: missing sound \"Audios/Musics/bg_gone\" (field \"Names\" of ExampleRegistry)",
                           sprite + ":5: missing picture \"Textures/UI/Gone\" (field \"sprite\" of SpriteRenderer)",
                           sound + ":4: missing sound \"Audios/Sounds/snd_gone\" (field \"clip\" of AudioSource)",
                           sound + ":8: missing animation clip \"Wink\" (field \"clip\" of AnimatorState)",
                           clip + ":3: missing picture \"Textures/UI/Gone\" (frame of clip \"Broken\")",
                       }));
    // The same content starts: a missing asset is a warning after start, never a start-up fault.
    kv::Resources res(roots.roots());
    EXPECT_TRUE(ContentCheck::Run(res).empty());
}

TEST_F(ContentAssetCheckTest, MarkedFieldsTakeTheirPrefixAndAnEmptyValueNamesNothing) {
    // The prefix goes before the field's value: snd_click is looked up as Audios/Sounds/snd_click
    // and found through its .ogg file.
    ContentCheck::AddAssetField("ExampleButton", "Label", ContentCheck::Asset::Sound, "Audios/Sounds/");
    roots.Write("Audios/Sounds/snd_click.ogg", "");
    const std::string file = roots.Write("Prefabs/Buttons.xml",
                                         "<Template>\n<Object>\n"
                                         "<ExampleButton Label=\"snd_click\"/>\n"
                                         "<ExampleButton Label=\"\"/>\n"
                                         "<ExampleButton Label=\"snd_clack\"/>\n"
                                         "</Object>\n</Template>\n");
    EXPECT_EQ(Found(), (std::vector<std::string>{
                           file + ":5: missing sound \"Audios/Sounds/snd_clack\" (field \"Label\" of ExampleButton)"}));
}

TEST_F(ContentAssetCheckTest, AddedChecksRunAfterTheContentAndNotAtStartUp) {
    // The added check isn't removed when the test ends, so this flag keeps it quiet elsewhere.
    // Being static, it can be read by the lambda without a capture.
    static bool on = false;
    // A static initialiser runs once per process, so repeating this test doesn't register the
    // check a second time.
    static const bool added = [] {
        ContentCheck::AddAssetCheck([](const kv::Resources& r, std::vector<kv::SourceError>& faults) {
            if (on) ContentCheck::Require(r, "Textures/Built/Icon", ContentCheck::Asset::Picture, "catalogue", 3, "unit 01", faults);
        });
        return true;
    }();
    (void)added;
    on = true;
    kv::Resources res(roots.roots());
    EXPECT_TRUE(ContentCheck::Run(res).empty());
    EXPECT_EQ(Found(), (std::vector<std::string>{"catalogue:3: missing picture \"Textures/Built/Icon\" (unit 01)"}));
    roots.Write("Textures/Built/Icon.png", "");
    EXPECT_TRUE(Found().empty());
    // A failed EXPECT doesn't leave the function, so this line is still reached. Left on, the
    // check would add its fault to the lists of other tests.
    on = false;
}

}  // namespace
