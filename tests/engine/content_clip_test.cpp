/*
 * Writes small clip files to a temporary root, loads them through the content loader and checks
 * the resulting frames, tracks and settings, or the fault for bad input. Each test goes through
 * one helper that writes the file, drops the cached listing and loads by name, so the text in the
 * test is what gets parsed. A clip's name and its file path both follow from the name passed in.
 */
#include <gtest/gtest.h>

#include "content_fixture.hpp"

using kv::SourceError;

namespace {

class ContentClips : public kvtest::ContentTest {
protected:
    // Returns an empty optional on a fault and leaves the details in e. The cache is cleared after
    // the write and before the load, so that the new file is seen.
    std::optional<kv::AnimationClip> Clip(const std::string& name, const std::string& text, SourceError& e) {
        roots.Write("Animations/" + name + ".xml", text);
        resources.ClearCache();
        return loader.LoadClip(name, &e);
    }
};

TEST_F(ContentClips, FramesTracksAndSettings) {
    SourceError e;
    auto c = Clip("Walk", R"(<Clip frameTime="0.05" loop="false" target="Body/Sprite">
  <Frame sprite="Textures/A/0"/>
  <Frame sprite="Textures/A/1"/>
  <Position time="0" value="0,0"/>
  <Position time="0.5" value="10,5,2"/>
  <Scale time="0.25" value="2,2"/>
  <Alpha time="0" value="1"/>
  <Alpha time="1" value="0"/>
</Clip>
)", e);
    ASSERT_TRUE(c) << e.Message();
    EXPECT_EQ(c->name, "Walk");
    EXPECT_EQ(c->frames, (std::vector<std::string>{"Textures/A/0", "Textures/A/1"}));
    EXPECT_EQ(c->frameTime, 0.05f);
    EXPECT_FALSE(c->loop);
    EXPECT_EQ(c->target, "Body/Sprite");
    ASSERT_EQ(c->position.size(), 2u);
    EXPECT_EQ(c->position[1].value, kv::Vec3(10, 5, 2));
    EXPECT_EQ(c->position[0].value, kv::Vec3(0, 0, 0));
    EXPECT_EQ(c->scale[0].value, kv::Vec3(2, 2, 1)) << "a scale key's z defaults to 1";
    EXPECT_EQ(c->alpha[1].value, 0.0f);
    // The longest track decides here: the last alpha key is at 1, while two frames of 0.05 last
    // only 0.1.
    EXPECT_EQ(c->Length(), 1.0f);
    EXPECT_EQ(c->source.substr(c->source.size() - 2), ":1");
}

TEST_F(ContentClips, FrameFolderPlaysInNumericOrder) {
    // Written out of order on purpose. Sorted as text, 10 would come before 2; the expected order
    // puts it after 9.
    for (const char* f : {"0", "1", "2", "10", "9"}) roots.Write(std::string("Textures/Run/") + f + ".png", "");
    SourceError e;
    auto c = Clip("Run", "<Clip><Frames folder=\"Textures/Run/\"/></Clip>", e);
    ASSERT_TRUE(c) << e.Message();
    EXPECT_EQ(c->frames, (std::vector<std::string>{"Textures/Run/0", "Textures/Run/1", "Textures/Run/2",
                                                   "Textures/Run/9", "Textures/Run/10"}));
    EXPECT_TRUE(c->loop) << "clips loop unless told";
}

TEST_F(ContentClips, Faults) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"<Clip>\n<Frame/>\n</Clip>", 2, "needs the attribute \"sprite\""},
        {"<Clip frameTime=\"0\"/>", 1, "above 0"},
        {"<Clip frameTime=\"fast\"/>", 1, "expected a number"},
        {"<Clip>\n<Alpha time=\"1\" value=\"1\"/>\n<Alpha time=\"0.5\" value=\"0\"/>\n</Clip>", 3, "never decrease"},
        {"<Clip>\n<Position time=\"0\" value=\"1\"/>\n</Clip>", 2, "expected a vector"},
        {"<Clip>\n<Frames folder=\"Textures/None\"/>\n</Clip>", 2, "not found"},
        {"<Clip>\n<Rotation time=\"0\" value=\"1\"/>\n</Clip>", 2, "unexpected <Rotation>"},
        {"<Clip speed=\"2\"/>", 1, "unknown attribute \"speed\""},
        {"<Animation/>", 1, "must be <Clip>"},
        {"<Clip>\n<Frame sprite=\"a\">\n</Clip>", 3, "malformed XML"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SourceError e;
        // A new name per case gives each its own file, so the path check below can't be met by the
        // file of an earlier case.
        std::string name = "Bad" + std::to_string(i++);
        EXPECT_FALSE(Clip(name, c.text, e));
        EXPECT_EQ(e.line, c.line) << e.Message();
        EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.Message();
        EXPECT_NE(e.file.find("Animations/" + name + ".xml"), std::string::npos);
    }
}

}  // namespace
