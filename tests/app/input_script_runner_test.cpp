// The script player on a live world: taps and drags reach the game as a finger's would, waits
// and expectations read the world between frames, and a failure names its line.
#include "app/input_script_runner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/gameplay_controller.hpp"
#include "battle/unit_select.hpp"
#include "core/master.hpp"
#include "engine/input/input.hpp"
#include "engine/resources/png_file.hpp"
#include "engine/scene/world.hpp"
#include "support/game_fixture.hpp"

namespace {

using korvane::InputScript;
using korvane::InputScriptRunner;

// Counts the taps and Space presses its object receives.
class ScriptProbe : public kv::Behaviour {
    KV_COMPONENT(ScriptProbe)
  public:
    // Both counts start at zero in each new component, so a reloaded scene is recognised by a
    // probe that has forgotten its clicks.
    int clicks = 0;
    int spaces = 0;
    void OnClick() { ++clicks; }
    void Update() override {
        // The key is read from the world's input, not from a tap on this object, so one Space
        // press counts on every active probe. GetKeyDown holds only for the frame the key goes
        // down, so a key held over several frames still counts once.
        if (auto* input = world().Service<kv::Input>(); input && input->GetKeyDown(kv::Key::Space)) ++spaces;
    }
};

}  // namespace

// The scene text below creates the probe from its ScriptProbe tag, and OnClick is exposed by its
// name, so both names must stay in step with this registration.
KV_REGISTER_TYPE(ScriptProbe, kv::Behaviour) { t.Method("OnClick", &ScriptProbe::OnClick); }

namespace {

// Each test loads a scene, runs a script over it with Play and then reads the world, the probes or
// the runner's state. The world outlives a Play call, so a second call goes on from where the
// first one stopped.
class ScriptRunnerTest : public kv::testing::GameFixture {
  protected:
    // The root's scale is 1/360, which makes one unit one pixel on the 1280 by 720 screen, with y
    // pointing up. Position 200,100 therefore lands at 640 + 200 = 840 and 360 - 100 = 260, the
    // point that the tap by coordinates uses.
    void SetUp() override {
        GameFixture::SetUp();
        // Screen centre (640, 360); "Ok" at (840, 260), a second "Ok" at (440, 560), and one
        // under "Panel" at (640, 660). A hidden "Ghost" and a label.
        AddScene("Buttons",
                 "  <Object name=\"UI Root\" layer=\"UI\" scale=\"0.0027777778,0.0027777778\">\n"
                 "    <Object name=\"Camera Anchor\"><Object name=\"Camera\">"
                 "<Camera depth=\"2\" layerMask=\"1024\"/></Object></Object>\n"
                 "    <Object name=\"Ok\" position=\"200,100\"><BoxCollider size=\"80,40\"/><ScriptProbe/></Object>\n"
                 "    <Object name=\"Ok\" position=\"-200,-200\"><BoxCollider size=\"80,40\"/><ScriptProbe/></Object>\n"
                 "    <Object name=\"Panel\"><Object name=\"Ok\" position=\"0,-300\">"
                 "<BoxCollider size=\"80,40\"/><ScriptProbe/></Object></Object>\n"
                 "    <Object name=\"Ghost\" active=\"false\"><BoxCollider size=\"80,40\"/></Object>\n"
                 "    <Object name=\"Title\"><Object name=\"Text\"><Label text=\"Level 1\"/></Object></Object>\n"
                 "  </Object>\n",
                 false);
        Boot();
    }

    // Plays `text` from the next frame on; returns the runner once it has ended (or after
    // `limit` frames). `onFrame` runs after every frame.
    InputScriptRunner& Play(const std::string& text, int limit = 2000,
                            const std::function<void(int)>& onFrame = nullptr) {
        std::string error;
        auto script = InputScript::Parse(text, "script.txt", &error);
        // An ASSERT cannot be used in a function that returns a value, so a script that does not
        // parse is reported here and an empty one is played in its place.
        EXPECT_TRUE(script) << error;
        // This destroys the runner of the previous call, so a reference returned by an earlier
        // Play must not be used after the next one.
        runner_ = std::make_unique<InputScriptRunner>(world(), script ? *script : InputScript());
        // BeforeFrame comes ahead of the step, and once it returns false no further frame runs.
        // The world's frame count thus grows by exactly the frames the script took, which the
        // timing tests rely on.
        for (int f = 0; f < limit && runner_->BeforeFrame(); ++f) {
            world().Step();
            // Frames are numbered from 1, and the callback runs before the runner looks at the
            // world again, so what it changes is seen by the very next BeforeFrame.
            if (onFrame) onFrame(f + 1);
        }
        return *runner_;
    }

    // Looks an "Ok" button up through the runner's own search, so parent and index mean what they
    // mean in a script: index 1 is the first match. The result is null when nothing matches, and
    // the tests dereference it unchecked.
    ScriptProbe* Probe(const char* parent, int index) {
        InputScript::Target t;
        t.name = "Ok";
        t.parent = parent;
        t.index = index;
        kv::GameObject* obj = InputScriptRunner::Find(world(), t);
        return obj ? obj->GetComponent<ScriptProbe>() : nullptr;
    }

    std::unique_ptr<InputScriptRunner> runner_;
};

TEST_F(ScriptRunnerTest, TapsKeysAndLabelsOnAScreen) {
    ASSERT_TRUE(LoadScene("Buttons"));
    const InputScriptRunner& r = Play(
        "tap Ok\n"
        "tap Ok[2]\n"
        "tap Ok[2]\n"
        "tap Panel/Ok\n"
        "tap 840 260\n"
        "key Space\n"
        "expect-visible Panel/Ok\n"
        "expect-label Title \"Level 1\"\n"
        "expect-scene Buttons\n");
    ASSERT_EQ(r.state(), InputScriptRunner::State::Finished) << r.failure();
    EXPECT_EQ(Probe("", 1)->clicks, 2) << "by name and by the point of its centre";
    EXPECT_EQ(Probe("", 2)->clicks, 2);
    EXPECT_EQ(Probe("Panel", 1)->clicks, 1);
    EXPECT_EQ(Probe("", 1)->spaces, 1);
}

TEST_F(ScriptRunnerTest, AFailedCommandNamesItsLineAndReason) {
    struct Case {
        const char* script;
        // Only the start of the message is compared, so a case may leave out the tail, as the one
        // for Ok[4] leaves out the scene's name.
        const char* failure;
    };
    const Case cases[] = {
        {"wait 0.1\nexpect-scene Menu\n", "script.txt:2: the scene is \"Buttons\", expected \"Menu\""},
        {"tap NoSuchButton\n", "script.txt:1: no active object \"NoSuchButton\" in the scene \"Buttons\""},
        {"tap Ok[4]\n", "script.txt:1: no active object \"Ok[4]\""},
        {"expect-visible Ghost\n", "script.txt:1: no active object \"Ghost\""},
        {"tap Ghost\n", "script.txt:1: no active object \"Ghost\""},
        {"# c\nexpect-label Title Level 2\n", "script.txt:2: \"Title\" shows \"Level 1\", expected \"Level 2\""},
        {"expect-label Ok 3\n", "script.txt:1: \"Ok\" has no label"},
        {"tap Ok\nautoplay\n", "script.txt:2: autoplay: the scene \"Buttons\" has no battle"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh scene, so a tap made by one case cannot affect the next.
        ASSERT_TRUE(LoadScene("Buttons"));
        const InputScriptRunner& r = Play(c.script);
        EXPECT_EQ(r.state(), InputScriptRunner::State::Failed) << c.script;
        EXPECT_EQ(r.failure().rfind(c.failure, 0), 0u) << c.script << " -> " << r.failure();
    }
}

TEST_F(ScriptRunnerTest, WaitSceneWaitsForTheLoadAndTheDoors) {
    AddScene("Second", "", false);
    ASSERT_TRUE(LoadScene("Buttons"));
    int shown = 0;
    // Taken after the load, so the difference at the end counts only the frames stepped by Play.
    const uint64_t start = world().FrameCount();
    const InputScriptRunner& r = Play("wait-scene Second 3\nexpect-scene Second\n", 2000, [&](int frame) {
        if (frame == 20) world().LoadScene("Second");  // loads at the end of the next frame
        // The door transition covers the new scene until frame 60.
        if (frame == 21) world().CreateObject(InputScriptRunner::kTransitionName);
        if (frame == 60) world().Destroy(world().FindByName(InputScriptRunner::kTransitionName));
        if (!shown && world().sceneName() == "Second") shown = frame;
    });
    ASSERT_EQ(r.state(), InputScriptRunner::State::Finished) << r.failure();
    EXPECT_EQ(shown, 21);
    EXPECT_EQ(world().FrameCount() - start, 60u) << "it waited for the doors to open";

    ASSERT_TRUE(LoadScene("Buttons"));
    const uint64_t again = world().FrameCount();
    const InputScriptRunner& late = Play("wait-scene Menu 0.5\n");
    EXPECT_EQ(late.failure().rfind("script.txt:1: the scene \"Menu\" was not shown within 0.5 s", 0), 0u)
        << late.failure();
    // Half a second at 60 frames a second is 30 frames, and giving up costs no frame beyond them.
    EXPECT_EQ(world().FrameCount() - again, 30u);
}

// After a tap, wait-scene waits for the scene change the tap started, even to the same scene
// (Replay reloads the battle after its dialog has slid away).
TEST_F(ScriptRunnerTest, WaitSceneAfterAnInputWaitsForItsSceneChange) {
    ASSERT_TRUE(LoadScene("Buttons"));
    const uint64_t start = world().FrameCount();
    int loadedAt = 0;
    const InputScriptRunner& r = Play("tap Ok\nwait-scene Buttons 2\n", 2000, [&](int frame) {
        if (frame == 30) world().LoadScene("Buttons");
        // A zero click count means the tapped button has been replaced by a new one. The check
        // starts after frame 30 because the count is also zero before the tap arrives.
        if (frame > 30 && !loadedAt && !Probe("", 1)->clicks) loadedAt = frame;
    });
    ASSERT_EQ(r.state(), InputScriptRunner::State::Finished) << r.failure();
    EXPECT_EQ(loadedAt, 31) << "a fresh scene";
    EXPECT_EQ(world().FrameCount() - start, 31u);

    ASSERT_TRUE(LoadScene("Buttons"));
    // The right scene is on show throughout, yet the wait must fail, because the tap led to no
    // load.
    const InputScriptRunner& still = Play("tap Ok\nwait-scene Buttons 0.5\n");
    EXPECT_EQ(still.failure().rfind("script.txt:2: the scene \"Buttons\" is shown, but no scene change followed", 0),
              0u)
        << still.failure();
}

TEST_F(ScriptRunnerTest, WaitsRunWholeFrames) {
    ASSERT_TRUE(LoadScene("Buttons"));
    const uint64_t start = world().FrameCount();
    EXPECT_EQ(Play("wait 0.5\nwait 0\nwait 0.0167\n").state(), InputScriptRunner::State::Finished);
    // The waits add up to 30 + 0 + 1 frames. At 60 frames a second 0.0167 s is 1.002 frames, which
    // must count as one and not be rounded up to two.
    EXPECT_EQ(world().FrameCount() - start, 31u);
}

TEST_F(ScriptRunnerTest, ScreenshotIsWrittenMidScript) {
    ASSERT_TRUE(LoadScene("Buttons"));
    const std::string shot = (dataDir() / "shot.png").string();
    std::filesystem::create_directories(dataDir());
    const InputScriptRunner& r = Play("wait 0.1\nscreenshot " + shot + "\nscreenshot " + shot + ".d/no/x.png\n");
    EXPECT_EQ(r.failure().rfind("script.txt:3: cannot write the screenshot", 0), 0u) << r.failure();
    std::string error;
    auto png = kv::LoadPng(shot, &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width(), 1280);
    EXPECT_EQ(png->height(), 720);
}

// The shipped battle: a card dragged onto a build position places its unit and costs its price
// (three seconds in, once the level title has gone and the battle has begun).
TEST_F(ScriptRunnerTest, DraggingACardOntoABuildPositionPaysForTheUnit) {
    ASSERT_TRUE(LoadScene("Play"));
    ASSERT_EQ(Play("wait-scene Play\nwait 3\n").state(), InputScriptRunner::State::Finished);
    GameplayController* gameplay = Master::Gameplay.Get();
    ASSERT_TRUE(gameplay);
    const UnitSelect* card = world().FindObjectOfType<UnitSelect>();
    ASSERT_TRUE(card);
    const int price = card->unitData.Price;
    // Price and gold are copied before the drag, since paying for the unit changes the gold that
    // the later checks compare with.
    const int goldBefore = gameplay->gold;
    ASSERT_GE(goldBefore, price) << "the first card is affordable at the start";

    const InputScriptRunner& r =
        Play("expect-label Price/PriceLabel " + std::to_string(price) +
             "\nexpect-visible UnitSelect\ndrag UnitSelect Lane_1/Position\nwait 0.1\n");
    ASSERT_EQ(r.state(), InputScriptRunner::State::Finished) << r.failure();
    // The gold tick may have paid one coin meanwhile.
    EXPECT_LE(gameplay->gold, goldBefore - price + 1);
    // With 150 gold and a price of 100, for example, 50 or 51 passes: the price was paid once,
    // with at most one coin earned since.
    EXPECT_GE(gameplay->gold, goldBefore - price);
    kv::GameObject* units = world().FindByName("Units");
    ASSERT_TRUE(units);
    EXPECT_EQ(units->children().size(), 1u);
}

}  // namespace
