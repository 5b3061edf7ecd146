// Frame animation on real time: whole folders, ranges, the component's own Play, the
// class-wide completion list.
#include "core/frame_animation.hpp"

#include <string>
#include <vector>

#include "core/master.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/texture_widget.hpp"
#include "support/game_fixture.hpp"

// Plays frame animations step by step, sixty steps to the second, and checks which picture is on
// the image after each one. The fixture writes numbered picture folders before booting, then
// spawns the registry and one blank image; a test starts a run through the static PlayAnimation or
// a component's Play, and Watch logs every picture change with its frame number.
// FrameAnimation::onCompletes is static and shared by all runs, so it is cleared around each test.
// CoreFrameProbe counts its Done calls, which makes handlers bound by name visible to the tests.
class CoreFrameProbe : public kv::Behaviour {
    KV_COMPONENT(CoreFrameProbe)
  public:
    void Done() { ++done; }
    int done = 0;
};

// The string "Done" is what Handler::Make and the template's Call element look up, so a rename has
// to reach all three.
KV_REGISTER_TYPE(CoreFrameProbe, kv::Behaviour) {
    t.Method("Done", &CoreFrameProbe::Done);
}

namespace {

class FrameAnimationTest : public kv::testing::GameFixture {
  protected:
    void SetUp() override {
        // Handlers listed by an earlier test would otherwise still be there, and the content test
        // expects an empty list before its first frame.
        FrameAnimation::ResetStatics();
        GameFixture::SetUp();
        // Written out of order: the frames must still play by number.
        for (int i = 9; i >= 0; --i) AddPicture("Textures/CoreFrames/" + std::to_string(i) + ".png");
        // Two-digit names matter here: text order would put 10 before 2, and the 5 to 18 range
        // crosses from 9 to 10.
        for (int i = 19; i >= 0; --i) AddPicture("Textures/CoreFramesLong/" + std::to_string(i) + ".png");
        // The Call's target "." is the object itself, so its own probe gets counted. No startIndex
        // is written, which leaves the default of -1.
        AddResource("Prefabs/CoreFx/Animated.xml", R"(<Template format="1"><Object>
  <SpriteRenderer/>
  <CoreFrameProbe/>
  <FrameAnimation pathToTextures="Textures/CoreFrames" delay="0.05" isLoop="false">
    <onComplete><Call target="." type="CoreFrameProbe" method="Done"/></onComplete>
  </FrameAnimation>
</Object></Template>)");
        Boot();
        registry = world().Service<kv::ContentLoader>()->Instantiate(world(), "Master");
        renderer = world().CreateObject("Image")->AddComponent<kv::SpriteRenderer>();
    }
    void TearDown() override {
        GameFixture::TearDown();
        FrameAnimation::ResetStatics();
    }

    // Sprites are named by resource path without the ".png" that AddPicture was given: Frame(3) is
    // "Textures/CoreFrames/3".
    static std::string Frame(int i, const char* folder = "Textures/CoreFrames") {
        return std::string(folder) + "/" + std::to_string(i);
    }
    // Steps `frames` frames, noting each new picture and the frame it appeared on (no run here
    // shows one frame twice in a row).
    void Watch(int frames, kv::SpriteRenderer* image) {
        for (int f = 1; f <= frames; ++f) {
            // Counts on across Watch calls but not across a bare Step, so shownAt is measured in
            // watched frames.
            ++frame;
            // Held as a copy, since the step may change the string that sprite() refers to.
            const std::string before = image->IsDestroyed() ? "" : image->sprite();
            Step();
            if (image->IsDestroyed()) continue;
            if (image->sprite() != before) {
                shown.push_back(image->sprite());
                shownAt.push_back(frame);
            }
        }
    }

    kv::GameObject* registry = nullptr;
    kv::SpriteRenderer* renderer = nullptr;
    std::vector<std::string> shown;
    std::vector<int> shownAt;
    int frame = 0;
};

TEST_F(FrameAnimationTest, WholeFolderShowsFrameZeroAfterOneDelayAndFrameNineAfterTenThenLoops) {
    // -1 for both ends means the whole folder. A delay of 0.05 s is three frames, and the first
    // picture waits for it too.
    FrameAnimation::PlayAnimation(renderer, "Textures/CoreFrames", -1, -1, 0.05f, true);
    Watch(2, renderer);
    EXPECT_TRUE(shown.empty());
    Watch(1, renderer);  // 0.05 s
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Frame(0));
    Watch(27, renderer);  // 0.5 s
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.back(), Frame(9));
    EXPECT_EQ(shownAt.back(), 30);
    // Looping adds no pause: frame 0 returns on frame 33, one ordinary delay after frame 9, and
    // frame 1 follows on 36.
    Watch(6, renderer);
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown[10], Frame(0));
    EXPECT_EQ(shown[11], Frame(1));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)], Frame(i));
    for (size_t i = 0; i < shownAt.size(); ++i) EXPECT_EQ(shownAt[i], 3 * static_cast<int>(i + 1));
}

TEST_F(FrameAnimationTest, KeepsPlayingWhileTheGameIsPaused) {
    world().time().SetTimeScale(0);
    // Lets the zero scale take hold first, so the whole run happens while paused.
    Step();
    FrameAnimation::PlayAnimation(renderer, "Textures/CoreFrames", -1, -1, 0.05f, false);
    Watch(30, renderer);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.back(), Frame(9));
    EXPECT_EQ(shownAt.back(), 30);
}

TEST_F(FrameAnimationTest, RangeShowsItsFramesThenRunsItsOwnActionOnly) {
    int own = 0;
    int listed = 0;
    auto* probe = world().CreateObject("Probe")->AddComponent<CoreFrameProbe>();
    FrameAnimation::onCompletes.Add(kv::Handler::Make(probe, "Done"));
    FrameAnimation::PlayAnimation(renderer, "Textures/CoreFramesLong", 5, 18, 0.05f, false, [&] { ++own; });
    // Fourteen pictures end on frame 42 and the action is due on 45; the other 15 frames would
    // reveal a second call.
    Watch(60, renderer);
    std::vector<std::string> expected;
    for (int i = 5; i <= 18; ++i) expected.push_back(Frame(i, "Textures/CoreFramesLong"));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(own, 1);
    listed = probe->done;
    EXPECT_EQ(listed, 0);
}

TEST_F(FrameAnimationTest, EndWithoutAnActionRunsEveryListedHandlerOncePerRegistration) {
    auto* a = world().CreateObject("A")->AddComponent<CoreFrameProbe>();
    auto* b = world().CreateObject("B")->AddComponent<CoreFrameProbe>();
    FrameAnimation::onCompletes.Add(kv::Handler::Make(a, "Done"));
    // The same handler twice is deliberate: the list keeps duplicates, so a's count must reach 2.
    FrameAnimation::onCompletes.Add(kv::Handler::Make(a, "Done"));
    FrameAnimation::onCompletes.Add(kv::Handler::Make(b, "Done"));
    FrameAnimation::PlayAnimation(renderer, "Textures/CoreFrames", 0, 2, 0.05f, false);
    Step(9);  // three frames
    EXPECT_EQ(a->done, 0);
    Step(3);  // one delay after the last
    EXPECT_EQ(a->done, 2);
    EXPECT_EQ(b->done, 1);
    // A looping run never ends.
    FrameAnimation::PlayAnimation(renderer, "Textures/CoreFrames", 0, 2, 0.05f, true);
    // Sixty frames are twenty picture changes, more than six passes over the range, with no
    // handler called.
    Step(60);
    EXPECT_EQ(a->done, 2);
}

TEST_F(FrameAnimationTest, ComponentFromContentPlaysOnItsFirstFrameAndRegistersItsHandler) {
    kv::GameObject* obj = world().Service<kv::ContentLoader>()->Instantiate(world(), "CoreFx/Animated");
    ASSERT_NE(obj, nullptr);
    auto* image = obj->GetComponent<kv::SpriteRenderer>();
    auto* probe = obj->GetComponent<CoreFrameProbe>();
    auto* anim = obj->GetComponent<FrameAnimation>();
    EXPECT_EQ(anim->startIndex, -1);
    // Loading alone lists nothing; the content handler is added by Play, which Start calls on the
    // first frame.
    EXPECT_EQ(FrameAnimation::onCompletes.size(), 0u);
    Step();  // Start: Play
    EXPECT_EQ(FrameAnimation::onCompletes.size(), 1u);
    Watch(30, image);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.back(), Frame(9));
    EXPECT_EQ(probe->done, 0);
    // The tenth picture came 30 frames after Start, so the end falls on the 33rd.
    Step(3);
    EXPECT_EQ(probe->done, 1);

    // Playing again adds the handler again: the next end calls it twice.
    anim->Play();
    EXPECT_EQ(FrameAnimation::onCompletes.size(), 2u);
    // Ten delays plus the closing one make 33 frames, and two list entries take the count from 1
    // to 3.
    Step(33);
    EXPECT_EQ(probe->done, 3);
}

TEST_F(FrameAnimationTest, ComponentPrefersItsSpriteRendererAndElseUsesItsTextureWidget) {
    kv::GameObject* both = world().CreateObject("Both");
    auto* r = both->AddComponent<kv::SpriteRenderer>();
    auto* w = both->AddComponent<kv::TextureWidget>();
    auto* a1 = both->AddComponent<FrameAnimation>();
    a1->pathToTextures = "Textures/CoreFrames";

    kv::GameObject* widgetOnly = world().CreateObject("WidgetOnly");
    auto* w2 = widgetOnly->AddComponent<kv::TextureWidget>();
    auto* a2 = widgetOnly->AddComponent<FrameAnimation>();
    a2->pathToTextures = "Textures/CoreFrames";

    kv::GameObject* idle = world().CreateObject("Idle");
    auto* r3 = idle->AddComponent<kv::SpriteRenderer>();
    auto* a3 = idle->AddComponent<FrameAnimation>();
    a3->pathToTextures = "Textures/CoreFrames";
    // Has to be set before the first step, because Start reads it there.
    a3->playOnAwake = false;

    // One frame for Start, then three for the first delay.
    Step(1 + 3);
    EXPECT_EQ(r->sprite(), Frame(0));
    EXPECT_EQ(w->texture(), "");
    EXPECT_EQ(w2->texture(), Frame(0));
    EXPECT_EQ(r3->sprite(), "");
    a3->Play();
    Step(3);
    EXPECT_EQ(r3->sprite(), Frame(0));
}

TEST_F(FrameAnimationTest, PlayCancelsTheComponentsOtherWaitsAndReplacesARunningAnimation) {
    kv::GameObject* obj = world().CreateObject("Anim");
    auto* image = obj->AddComponent<kv::SpriteRenderer>();
    auto* anim = obj->AddComponent<FrameAnimation>();
    anim->pathToTextures = "Textures/CoreFramesLong";
    anim->playOnAwake = false;
    bool otherRan = false;
    Master::WaitAndDo(
        0.2f, [&] { otherRan = true; }, anim);
    // Play stops every wait hosted by this component, including the 0.2 s one that was due on
    // frame 12.
    anim->Play();
    Watch(6, image);
    // Passing the component as host is what replaces the run in progress; frames 2 and 3 must not
    // appear among the new ones.
    FrameAnimation::PlayAnimation(image, "Textures/CoreFramesLong", 15, 16, 0.05f, false, nullptr, anim);
    Watch(30, image);
    EXPECT_FALSE(otherRan);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         Frame(0, "Textures/CoreFramesLong"), Frame(1, "Textures/CoreFramesLong"),
                         Frame(15, "Textures/CoreFramesLong"), Frame(16, "Textures/CoreFramesLong")}));
}

TEST_F(FrameAnimationTest, StopsSilentlyWhenTheImageGoesOrItsHostDies) {
    int completed = 0;
    FrameAnimation::PlayAnimation(renderer, "Textures/CoreFrames", 0, 9, 0.05f, false, [&] { ++completed; });
    // Frames 0 and 1 appeared on steps 3 and 6, so the image is destroyed in the middle of a wait.
    Step(7);
    world().Destroy(renderer->gameObject());
    Step(60);
    EXPECT_EQ(completed, 0);

    // Without a host the registry carries the steps, and they go with it.
    auto* other = world().CreateObject("Other")->AddComponent<kv::SpriteRenderer>();
    FrameAnimation::PlayAnimation(other, "Textures/CoreFrames", 0, 9, 0.05f, false, [&] { ++completed; });
    Step(7);
    const std::string reached = other->sprite();
    EXPECT_EQ(reached, Frame(1));
    world().Destroy(registry);
    Step(60);
    // The image is still alive here; it stays on frame 1 because the steps were waits on the
    // destroyed registry.
    EXPECT_EQ(other->sprite(), reached);
    EXPECT_EQ(completed, 0);
}

TEST_F(FrameAnimationTest, AMissingFolderShowsNothingAndCompletes) {
    int completed = 0;
    FrameAnimation::PlayAnimation(renderer, "Textures/NoSuchFolder", -1, -1, 0.05f, false,
                                  [&] { ++completed; });
    // With no pictures to show, the run still ends and calls its action once, so a caller waiting
    // for the end is not left hanging.
    Step(10);
    EXPECT_EQ(renderer->sprite(), "");
    EXPECT_EQ(completed, 1);
}

}  // namespace
