/*
 * Runs animators through World::Step with small hand-made clips and checks which state, frame and
 * track values come out. AnimationSystem::Install gives the world a ClipLibrary, so it has to come
 * before clips are added; an animator's states then refer to those clips by name. Play selects a
 * state, each step moves its time on by 1/60 s, and the result is read back from the animator and
 * from the sprite, transform or alpha it writes. Later tests cover blending into a next state and
 * filling an animator through the type registry.
 */
#include "engine/animation/animator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/clip_library.hpp"
#include "engine/core/log.hpp"
#include "engine/render/fadable.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {

// Four frames of 0.1 s: 6 logic frames each, 24 for the whole clip.
AnimationClip FrameClip(std::string name, std::string prefix, bool loop) {
    AnimationClip c;
    c.name = std::move(name);
    // Frame names are the prefix and an index, "w0" to "w3", so a name tells both the clip and the
    // position in it.
    for (int i = 0; i < 4; ++i) c.frames.push_back(prefix + std::to_string(i));
    c.frameTime = 0.1f;
    c.loop = loop;
    return c;
}

// Something fadable that is not a sprite renderer (a widget, a panel).
class FakePanel : public Component, public Fadable {
  public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    // Starts opaque, the value a panel would keep if nothing wrote to it.
    float alpha = 1;
};

// Builds a new world for each test with one hero that has a sprite and three states. The pointers
// refer to objects inside that world and must not outlive it.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The quiet switch is not tied to this world, so TearDown has to turn it back for the
        // tests that follow.
        Log::SetQuiet(true);
        AnimationSystem::Install(world);
        clips = world.Service<ClipLibrary>();
        clips->Add(FrameClip("idle", "i", true));
        clips->Add(FrameClip("walk", "w", true));
        clips->Add(FrameClip("dead", "d", false));
        hero = world.CreateObject("Hero");
        sprite = hero->AddComponent<SpriteRenderer>();
        anim = hero->AddComponent<Animator>();
        // The first state added serves as the default until SetDefaultState names another.
        anim->AddState("Idle", "idle");
        anim->AddState("Walk", "walk");
        anim->AddState("Dead", "dead");
    }
    void TearDown() override { Log::SetQuiet(false); }

    void Frames(int n) {
        // One step is one logic frame of 1/60 s, so Frames(6) is 0.1 s at normal time scale.
        for (int i = 0; i < n; ++i) world.Step();
    }

    World world;
    ClipLibrary* clips = nullptr;
    GameObject* hero = nullptr;
    SpriteRenderer* sprite = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ReadsAsDefaultStateBeforeAnyStep) {
    EXPECT_TRUE(anim->IsState("Idle"));
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
    // Changing the default still counts here because nothing has been stepped or played. One step
    // is 1/60 s, well inside the first 0.1 s frame, so "w0" shows.
    anim->SetDefaultState("Walk");
    EXPECT_TRUE(anim->IsState("Walk"));
    Frames(1);
    EXPECT_EQ(anim->CurrentFrameName(), "w0");
    EXPECT_EQ(sprite->sprite(), "w0");
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndShowsTheFirstFrame) {
    // Ten frames bring the idle clip to its second picture, so the switch has to change both clip
    // and index. No step follows Play: it writes the sprite itself.
    Frames(10);
    anim->Play("Walk");
    EXPECT_TRUE(anim->IsState("Walk"));
    EXPECT_FALSE(anim->IsState("Idle"));
    EXPECT_EQ(anim->CurrentStateName(), "Walk");
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
    EXPECT_EQ(anim->CurrentFrameName(), "w0");
    EXPECT_EQ(sprite->sprite(), "w0");
}

TEST_F(AnimatorTest, PlayingTheCurrentStateRestartsIt) {
    anim->Play("Walk");
    // 15 frames are 0.25 s of a 0.4 s clip: normalized time 0.625, third frame.
    Frames(15);
    ASSERT_GT(anim->NormalizedTime(), 0.5f);
    ASSERT_EQ(anim->CurrentFrameName(), "w2");
    anim->Play("Walk");
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
    EXPECT_EQ(anim->CurrentFrameName(), "w0");
    // Had the time not been reset, 15 + 6 frames would show "w3" instead.
    Frames(6);
    EXPECT_EQ(anim->CurrentFrameName(), "w1");
}

TEST_F(AnimatorTest, UnknownStateChangesNothing) {
    anim->Play("Walk");
    Frames(7);
    const float before = anim->NormalizedTime();
    anim->Play("Fly");
    EXPECT_TRUE(anim->IsState("Walk"));
    // An unknown name neither stops the running state nor restarts it; the time is compared
    // exactly.
    EXPECT_EQ(anim->NormalizedTime(), before);
}

// Frame shown after n logic frames of a 4 x 0.1 s clip; looping wraps, a one-shot holds.
TEST_F(AnimatorTest, FrameNamesOverTimeLoopingAndNot) {
    struct Case {
        int frames;
        const char* looping;
        const char* once;
    };
    // Counts run from Play and must ascend, since the loop steps only the difference. At 47 frames
    // the time is 0.783 s, which is 0.383 s into the second run and still "w3"; at 48 it wraps to
    // "w0". A frame that falls exactly on a boundary, such as 6, already shows the next picture.
    const Case cases[] = {
        {0, "w0", "d0"},  {5, "w0", "d0"},  {6, "w1", "d1"},  {12, "w2", "d2"}, {23, "w3", "d3"},
        {24, "w0", "d3"}, {30, "w1", "d3"}, {47, "w3", "d3"}, {48, "w0", "d3"}, {100, "w0", "d3"},
    };
    // The one-shot runs on a second animator in the same world, so the same steps drive both.
    GameObject* other = world.CreateObject("Other");
    other->AddComponent<SpriteRenderer>();
    auto* once = other->AddComponent<Animator>();
    once->AddState("Dead", "dead");
    anim->Play("Walk");
    once->Play("Dead");
    int done = 0;
    for (const Case& c : cases) {
        Frames(c.frames - done);
        done = c.frames;
        EXPECT_EQ(anim->CurrentFrameName(), c.looping) << "after " << c.frames << " frames";
        EXPECT_EQ(once->CurrentFrameName(), c.once) << "after " << c.frames << " frames";
    }
}

// Time is counted in clip lengths and does not stop at the end, even when a one-shot holds its
// last picture. 24 frames give 1.0 and 60 give 60 / 24 = 2.5. Code that waits for a value above 1
// depends on this.
TEST_F(AnimatorTest, NormalizedTimeKeepsGrowingPastOneForEveryClip) {
    for (const char* state : {"Walk", "Dead"}) {
        anim->Play(state);
        Frames(24);
        EXPECT_NEAR(anim->NormalizedTime(), 1.0f, 1e-4) << state;
        Frames(1);
        EXPECT_GT(anim->NormalizedTime(), 1.0f) << state;
        Frames(35);
        EXPECT_NEAR(anim->NormalizedTime(), 2.5f, 1e-4) << state;
    }
}

// With no clip there is no length to divide by, so one second stands in: 30 frames read 0.5 and 61
// read just above 1. Whoever waits for the end is still released, though no frame is shown.
TEST_F(AnimatorTest, AMissingClipCountsAsOneSecond) {
    anim->AddState("Ghost", "no_such_clip");
    anim->Play("Ghost");
    Frames(30);
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_EQ(anim->CurrentFrameName(), "");
    Frames(31);
    EXPECT_GT(anim->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroHoldsTheFrame) {
    anim->Play("Walk");
    anim->SetSpeed(2);
    // At double speed 6 frames count as 0.2 s, half of the 0.4 s clip.
    Frames(6);
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_EQ(anim->CurrentFrameName(), "w2");
    anim->SetSpeed(0);
    Frames(30);
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_EQ(anim->CurrentFrameName(), "w2");
    // The state's own speed multiplies the animator's.
    anim->AddState("Run", "walk", 0.5f);
    anim->SetSpeed(4);
    anim->Play("Run");
    // The speeds multiply to 4 * 0.5 = 2, so 3 frames advance 0.1 s, a quarter of the clip.
    Frames(3);
    EXPECT_NEAR(anim->NormalizedTime(), 0.25f, 1e-4);
}

TEST_F(AnimatorTest, RealTimeAnimatorRunsWhilePausedGameTimeOneStands) {
    // This object has no sprite renderer, and its time advances all the same.
    GameObject* dialog = world.CreateObject("Dialog");
    auto* dialogAnim = dialog->AddComponent<Animator>();
    dialogAnim->AddState("Open", "walk");
    dialogAnim->SetUseRealTime(true);
    anim->Play("Walk");
    dialogAnim->Play("Open");
    world.time().SetTimeScale(0);
    // Real time moves 0.2 s, half the clip, while game time stands still.
    Frames(12);
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
    EXPECT_NEAR(dialogAnim->NormalizedTime(), 0.5f, 1e-4);
    world.time().SetTimeScale(2);
    // In 0.1 s of real time the hero's clip advances 0.2 s, from 0 to 0.5, and the dialog's only
    // 0.1 s, from 0.5 to 0.75.
    Frames(6);
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_NEAR(dialogAnim->NormalizedTime(), 0.75f, 1e-4);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorIsFrozen) {
    anim->Play("Walk");
    Frames(7);
    const float t = anim->NormalizedTime();
    anim->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(anim->NormalizedTime(), t);
    EXPECT_EQ(anim->CurrentFrameName(), "w1");
    anim->SetEnabled(true);
    hero->SetActive(false);
    Frames(10);
    EXPECT_EQ(anim->NormalizedTime(), t);
    hero->SetActive(true);
    // 7 + 6 counted frames are 0.217 s, the third picture. The 20 frozen frames are left out, and
    // switching back on continues the state instead of restarting it.
    Frames(6);
    EXPECT_GT(anim->NormalizedTime(), t);
    EXPECT_EQ(anim->CurrentFrameName(), "w2");
}

TEST_F(AnimatorTest, AnimatorsMadeBeforeInstallAndDestroyedOnesAreHandled) {
    // A separate world, because the fixture's already has the animation system and this test needs
    // an animator that exists before it.
    World w;
    AnimationClip clip = FrameClip("walk", "w", true);
    GameObject* early = w.CreateObject("Early");
    auto* a = early->AddComponent<Animator>();
    a->AddState("Walk", "walk");
    AnimationSystem& sys = AnimationSystem::Install(w);
    // A second Install returns the existing system, so callers need not know whether it was done
    // before.
    EXPECT_EQ(&AnimationSystem::Install(w), &sys);
    w.Service<ClipLibrary>()->Add(clip);
    GameObject* doomed = w.CreateObject("Doomed");
    doomed->AddComponent<Animator>()->AddState("Walk", "walk");
    EXPECT_EQ(sys.AnimatorCount(), 2u);
    w.Step();
    w.Destroy(doomed);
    for (int i = 0; i < 6; ++i) w.Step();
    // Nothing is played here: the default state runs by itself, and its clip was added after the
    // state that names it. 1 + 6 steps are 0.117 s, hence the second picture.
    EXPECT_EQ(a->CurrentFrameName(), "w1");
    EXPECT_EQ(sys.AnimatorCount(), 1u);
}

TEST_F(AnimatorTest, AReplacedClipIsPickedUp) {
    anim->Play("Walk");
    Frames(1);
    // Adding under a used name replaces the clip. The playing state must show the new one without
    // another Play, so it may not hold on to the old clip's data.
    clips->Add(FrameClip("walk", "v", true));
    Frames(1);
    EXPECT_EQ(anim->CurrentFrameName(), "v0");
}

// Tracks -----------------------------------------------------------------------------------

class AnimatorTrackTest : public AnimatorTest {
  protected:
    // Half a second: position (0,0) -> (10,20) -> (10,-20); scale 0 -> 1; alpha 0 -> 1 -> 0.
    AnimationClip TrackClip(std::string target, bool loop) {
        AnimationClip c;
        c.name = "tracks";
        c.loop = loop;
        c.target = std::move(target);
        // Keys are a time in seconds and a value. The clip has no frames, so its length comes from
        // the last key, 0.5 s. An empty target means the animator's own object.
        c.position = {{0, {0, 0, 0}}, {0.25f, {10, 20, 0}}, {0.5f, {10, -20, 0}}};
        c.scale = {{0, {0, 0, 1}}, {0.5f, {1, 1, 1}}};
        c.alpha = {{0, 0}, {0.25f, 1}, {0.5f, 0}};
        return c;
    }
};

TEST_F(AnimatorTrackTest, TracksInterpolateLinearlyAndHoldTheEnd) {
    clips->Add(TrackClip("", false));
    anim->AddState("Pop", "tracks");
    anim->Play("Pop");
    // No step has run yet, so an object that grows from nothing is not seen at full size first.
    EXPECT_EQ(hero->transform().localScale(), Vec3(0, 0, 1)) << "first key applied at Play";
    EXPECT_EQ(sprite->GetAlpha(), 0.0f);
    struct Case {
        int frames;
        Vec3 position, scale;
        float alpha;
    };
    // After 3 frames, 0.05 / 0.25 = 0.2 of the first section is done: position (2, 4), alpha 0.2.
    // After 21, 0.1 / 0.25 = 0.4 of the second: y = 20 - 40 * 0.4 = 4, alpha 0.6. Scale has just
    // two keys, so it runs evenly to 0.7.
    const Case cases[] = {
        {3, {2, 4, 0}, {0.1f, 0.1f, 1}, 0.2f},     // 0.05 s
        {15, {10, 20, 0}, {0.5f, 0.5f, 1}, 1.0f},  // the middle key
        {21, {10, 4, 0}, {0.7f, 0.7f, 1}, 0.6f},   // 0.35 s
        {30, {10, -20, 0}, {1, 1, 1}, 0.0f},       // the end
        {60, {10, -20, 0}, {1, 1, 1}, 0.0f},       // held after the end
    };
    int done = 0;
    for (const Case& c : cases) {
        Frames(c.frames - done);
        done = c.frames;
        Vec3 p = hero->transform().localPosition(), s = hero->transform().localScale();
        EXPECT_NEAR(p.x, c.position.x, 1e-3) << c.frames;
        EXPECT_NEAR(p.y, c.position.y, 1e-3) << c.frames;
        EXPECT_NEAR(s.x, c.scale.x, 1e-4) << c.frames;
        EXPECT_NEAR(s.y, c.scale.y, 1e-4) << c.frames;
        EXPECT_EQ(s.z, 1.0f);
        EXPECT_NEAR(sprite->GetAlpha(), c.alpha, 1e-4) << c.frames;
    }
}

TEST_F(AnimatorTrackTest, LoopingTracksWrapAround) {
    clips->Add(TrackClip("", true));
    anim->AddState("Bounce", "tracks");
    anim->Play("Bounce");
    Frames(33);  // 0.55 s: 0.05 s into the second run
    EXPECT_NEAR(hero->transform().localPosition().y, 4.0f, 1e-3);
    // The tracks wrap but the normalized time does not: 0.55 / 0.5 = 1.1.
    EXPECT_NEAR(anim->NormalizedTime(), 1.1f, 1e-4);
}

TEST_F(AnimatorTrackTest, TargetChildGetsFramesAndTracksOwnObjectStays) {
    // The target is a path of child names starting below the animator's object.
    AnimationClip c = TrackClip("Body/Skin", false);
    c.frames = {"a", "b"};
    // Two frames of 0.25 s match the 0.5 s of the tracks, so at 15 frames the second picture
    // starts just as the middle keys are reached.
    c.frameTime = 0.25f;
    clips->Add(c);
    GameObject* body = world.CreateObject("Body", hero);
    GameObject* skin = world.CreateObject("Skin", body);
    auto* skinSprite = skin->AddComponent<SpriteRenderer>();
    // An unusual position, so that a track written to the wrong object could not go unnoticed.
    hero->transform().SetLocalPosition({7, 8, 0});
    anim->AddState("Pop", "tracks");
    anim->Play("Pop");
    Frames(15);
    EXPECT_EQ(skinSprite->sprite(), "b");
    EXPECT_EQ(anim->CurrentFrameName(), "b");
    EXPECT_NEAR(skin->transform().localPosition().y, 20.0f, 1e-3);
    EXPECT_NEAR(skinSprite->GetAlpha(), 1.0f, 1e-4);
    EXPECT_EQ(hero->transform().localPosition(), Vec3(7, 8, 0));
    EXPECT_EQ(sprite->sprite(), "");
    EXPECT_EQ(sprite->GetAlpha(), 1.0f);
}

TEST_F(AnimatorTrackTest, AlphaFallsBackToTheAnimatorObjectsFadable) {
    // A dialog: the animator and its panel on the root, the clip scaling a child.
    clips->Add(TrackClip("Frame", false));
    GameObject* dialog = world.CreateObject("Dialog");
    auto* panel = dialog->AddComponent<FakePanel>();
    // The target child has nothing fadable on it. Alpha therefore goes to the panel beside the
    // animator, while scale still goes to the child.
    GameObject* frame = world.CreateObject("Frame", dialog);
    auto* a = dialog->AddComponent<Animator>();
    a->AddState("ScaleOpen", "tracks");
    a->Play("ScaleOpen");
    Frames(15);
    EXPECT_NEAR(panel->alpha, 1.0f, 1e-4);
    EXPECT_NEAR(frame->transform().localScale().x, 0.5f, 1e-4);
    Frames(3);
    // 18 frames are 0.3 s, so the fade back is 0.05 / 0.25 = 0.2 done.
    EXPECT_NEAR(panel->alpha, 0.8f, 1e-4);
}

TEST_F(AnimatorTrackTest, OnlyTheTracksAClipHasAreWritten) {
    AnimationClip c;
    c.name = "fade";
    c.loop = false;
    c.alpha = {{0, 1}, {0.5f, 0}};
    clips->Add(c);
    anim->AddState("Fade", "fade");
    hero->transform().SetLocalPosition({3, 4, 5});
    hero->transform().SetLocalScale({2, 2, 2});
    // Set with no step in between, because the default idle state would otherwise write its own
    // picture over it before Play.
    sprite->SetSprite("keep");
    anim->Play("Fade");
    Frames(10);
    EXPECT_EQ(hero->transform().localPosition(), Vec3(3, 4, 5));
    EXPECT_EQ(hero->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(sprite->sprite(), "keep");
    EXPECT_LT(sprite->GetAlpha(), 1.0f);
}

// Automatic transitions ----------------------------------------------------------------------

// Does what the game's completion watches do: every frame, once the state's normalized time
// exceeds 1, stop watching and call back unless the animator is in a transition.
class CompletionWatch : public Behaviour {
  public:
    void Update() override {
        if (!watching) return;
        if (anim->NormalizedTime() > 1) {
            // Cleared before the transition check, so the watch gets a single chance. If the time
            // first passed 1 during a blend, the completion would be lost; the animator must
            // therefore show the end for one step before blending.
            watching = false;
            if (!anim->IsInTransition()) ++completions;
        }
    }
    // Must be set before the first step, since Update uses it unchecked.
    Animator* anim = nullptr;
    bool watching = true;
    int completions = 0;
};

TEST_F(AnimatorTest, FinishedStateBlendsIntoNextAndWatchersSeeItsEnd) {
    AnimationClip fadeOut;
    fadeOut.name = "shoot";
    fadeOut.loop = false;
    fadeOut.frames = {"s0", "s1"};
    // A track with one key holds a constant value. One clip stays at alpha 1 and the other at 0,
    // so the sprite's alpha shows how far the blend has come.
    fadeOut.alpha = {{0, 1}};
    AnimationClip fadedIn = FrameClip("idle2", "i", true);
    fadedIn.alpha = {{0, 0}};
    clips->Add(fadeOut);
    clips->Add(fadedIn);
    // After the state's speed come the next state and the length of the blend in seconds.
    anim->AddState("Shoot", "shoot", 1, "Rest", 0.1f);
    anim->AddState("Rest", "idle2");
    auto* watch = hero->AddComponent<CompletionWatch>();
    watch->anim = anim;
    anim->Play("Shoot");

    int frames = 0;
    // The limit of 100 turns a transition that never starts into a failed assertion instead of an
    // endless loop.
    while (!anim->IsInTransition() && frames < 100) {
        Frames(1);
        ++frames;
        if (!anim->IsInTransition()) {
            EXPECT_TRUE(anim->IsState("Shoot"));
        }
    }
    ASSERT_TRUE(anim->IsInTransition());
    EXPECT_EQ(watch->completions, 1) << "the end was visible outside the transition";
    EXPECT_GT(anim->NormalizedTime(), 1.0f);

    // Counting the step that began it, 0.1 s at 60 steps a second makes 6.
    int blendSteps = 1;  // the step that began it
    float lastAlpha = 1;
    while (anim->IsInTransition() && blendSteps < 100) {
        // Until the blend is over, state queries answer with the old state although the pictures
        // already come from the next one. Code that reacts to a state's name sees the change only
        // at the end.
        EXPECT_TRUE(anim->IsState("Shoot")) << "the old state reads back while blending";
        EXPECT_EQ(anim->CurrentFrameName().substr(0, 1), "i") << "the next state's frames show";
        EXPECT_LT(sprite->GetAlpha(), lastAlpha);
        EXPECT_GT(sprite->GetAlpha(), 0.0f);
        lastAlpha = sprite->GetAlpha();
        Frames(1);
        ++blendSteps;
    }
    EXPECT_EQ(blendSteps, 6) << "0.1 s of blending";
    EXPECT_TRUE(anim->IsState("Rest"));
    EXPECT_EQ(sprite->GetAlpha(), 0.0f);
    // The next state has been running since the blend began.
    EXPECT_NEAR(anim->NormalizedTime(), 0.25f, 1e-4);
    // The next state's time, 0.1 of 0.4 s, is below 1, and the watch has switched itself off, so
    // no second completion is counted.
    EXPECT_EQ(watch->completions, 1);
}

TEST_F(AnimatorTest, ZeroDurationNextSwitchesWithoutTransition) {
    anim->AddState("Once", "dead", 1, "Walk", 0);
    anim->Play("Once");
    bool sawTransition = false;
    bool sawEnd = false;
    for (int i = 0; i < 40 && anim->IsState("Once"); ++i) {
        Frames(1);
        sawTransition |= anim->IsInTransition();
        // Checked after each step: the end must be visible for at least one step while the old
        // state is current, even when no blend follows. An immediate switch on reaching the end
        // would hide it from watchers.
        sawEnd |= anim->IsState("Once") && anim->NormalizedTime() > 1;
    }
    EXPECT_TRUE(anim->IsState("Walk"));
    EXPECT_TRUE(sawEnd);
    EXPECT_FALSE(sawTransition);
    EXPECT_EQ(anim->CurrentFrameName(), "w0");
}

TEST_F(AnimatorTest, PlayCancelsATransition) {
    anim->AddState("Once", "dead", 1, "Walk", 0.5f);
    anim->Play("Once");
    // 27 frames are 0.45 s, just past the end of the 0.4 s clip and early in the 0.5 s blend.
    Frames(27);
    ASSERT_TRUE(anim->IsInTransition());
    anim->Play("Idle");
    EXPECT_FALSE(anim->IsInTransition());
    // A full second is longer than the blend would have needed, so a transition still pending
    // would have ended in Walk by now.
    Frames(60);
    EXPECT_TRUE(anim->IsState("Idle"));
}

// Template fields --------------------------------------------------------------------------

TEST(AnimatorFields, StateListIsSettableThroughTheRegistry) {
    const TypeInfo* type = TypeRegistry::Find("Animator");
    ASSERT_NE(type, nullptr);
    const FieldInfo* states = type->FindField("states");
    ASSERT_NE(states, nullptr);
    // The writes below cast raw addresses, so the element type is confirmed first; a cast to the
    // wrong type would be undefined behaviour.
    ASSERT_EQ(states->elementType, std::type_index(typeid(AnimatorState)));
    const RecordInfo* record = TypeRegistry::FindRecord(typeid(AnimatorState));
    ASSERT_NE(record, nullptr);

    World w;
    GameObject* o = w.CreateObject("Enemy");
    Component* c = o->AddComponent(*type);
    ASSERT_NE(c, nullptr);
    // Appends an empty state and gives its address, which is then filled field by field through
    // the record's description. No Animator setter is called, so the fields alone must be enough.
    void* element = states->appendElement(states->address(c));
    *static_cast<std::string*>(record->FindField("name")->address(element)) = "Attack";
    *static_cast<std::string*>(record->FindField("clip")->address(element)) = "attack";
    *static_cast<float*>(record->FindField("speed")->address(element)) = 0.7f;
    *static_cast<std::string*>(record->FindField("next")->address(element)) = "Idle";
    *static_cast<float*>(record->FindField("transitionDuration")->address(element)) = 0.2f;
    *static_cast<bool*>(type->FindField("useRealTime")->address(c)) = true;
    *static_cast<std::string*>(type->FindField("defaultState")->address(c)) = "Attack";

    auto* a = static_cast<Animator*>(c);
    ASSERT_EQ(a->states().size(), 1u);
    EXPECT_EQ(a->states()[0].speed, 0.7f);
    EXPECT_EQ(a->states()[0].next, "Idle");
    EXPECT_EQ(a->states()[0].transitionDuration, 0.2f);
    EXPECT_TRUE(a->useRealTime());
    // The default state was written straight into its field and takes effect without a step.
    EXPECT_TRUE(a->IsState("Attack"));
}

}  // namespace
}  // namespace kv
