/*
 * Starts tweens on objects, steps the world in frames of 1/60 s and compares positions, scales,
 * alphas and callback counts with the values worked out for that frame. A start call registers the
 * tween and returns a handle; the target is first written in a later step, so each test starts,
 * steps, then reads. Finishing calls back once, while being replaced, killed or losing the target
 * ends a tween silently. The fixture installs the tween service in its world, and the last test
 * shows the helpers without it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/fadable.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tweens.hpp"

namespace kv {
namespace {

// A component that is Fadable without being a renderer, so a fade has to find it through the
// interface.
class FakeWidget : public Component, public Fadable {
  public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1;
};

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The setting is static and outlives the fixture, so TearDown has to switch it back.
        Log::SetQuiet(true);
        Tweens::Install(world);
        obj = world.CreateObject("Thing");
    }
    void TearDown() override { Log::SetQuiet(false); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }

    World world;
    GameObject* obj = nullptr;
};

TEST_F(TweenTest, LinearByDefaultEndsExactlyAndCallsBackOnce) {
    obj->transform().SetLocalPosition({10, 20, 1});
    int calls = 0;
    TweenHandle h = Tweens::LocalMove(obj, {70.3f, -9.7f, 1}, 1.0f).OnComplete([&] { ++calls; });
    Frames(30);
    // Halfway through 60 frames: (10 + 70.3) / 2 = 40.15, and for y (20 - 9.7) / 2 = 5.15.
    EXPECT_NEAR(obj->transform().localPosition().x, 40.15f, 1e-3);
    EXPECT_NEAR(obj->transform().localPosition().y, 5.15f, 1e-3);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(calls, 0);
    Frames(30);
    // Compared exactly: the last step must write the end value itself, since start plus difference
    // could be off by a rounding.
    EXPECT_EQ(obj->transform().localPosition(), Vec3(70.3f, -9.7f, 1));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsActive());
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, EveryKindReachesItsEndValue) {
    GameObject* parent = world.CreateObject("Root");
    parent->transform().SetLocalPosition({-16.0f / 9, -1, 0});
    // With this root a local value v becomes v / 360 - 16/9 in world x and v / 360 - 1 in world y.
    // A world move to (0.5, 0.25) therefore ends at local (820, 450).
    parent->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
    obj->SetParent(parent, false);
    obj->transform().SetLocalPosition({100, 200, 0});
    auto* sprite = obj->AddComponent<SpriteRenderer>();
    Tweens::Move(obj, {0.5f, 0.25f, 0}, 0.3f);
    Tweens::Scale(obj, {2, 0, 1}, 0.3f);
    Tweens::Fade(obj, 0.25f, 0.3f);
    Frames(18);
    // The world position passes through the parent's scale and offset, so it gets a tolerance; the
    // scale and alpha below are written directly and must match exactly.
    EXPECT_NEAR(obj->transform().position().x, 0.5f, 1e-5);
    EXPECT_NEAR(obj->transform().position().y, 0.25f, 1e-5);
    EXPECT_EQ(obj->transform().localScale(), Vec3(2, 0, 1));
    EXPECT_EQ(sprite->GetAlpha(), 0.25f);
    // A sum of 18 float steps can land slightly under 0.3, and that must not cost a nineteenth
    // frame.
    EXPECT_EQ(world.Service<Tweens>()->ActiveCount(), 0u) << "0.3 s is 18 frames";
}

TEST_F(TweenTest, SingleAxisMovesKeepTheOtherAxes) {
    GameObject* parent = world.CreateObject("Root");
    parent->transform().SetLocalPosition({-16.0f / 9, -1, 0});
    parent->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
    obj->SetParent(parent, false);
    obj->transform().SetLocalPosition({100.1f, 200.3f, 7});

    Tweens::MoveX(obj, 0.5f, 0.5f);
    Frames(30);
    EXPECT_NEAR(obj->transform().position().x, 0.5f, 1e-5);
    // Local y must keep its exact bits. Rewriting it by way of world space and back could change
    // 200.3 slightly, so a move in x may write x alone.
    EXPECT_EQ(obj->transform().localPosition().y, 200.3f);
    EXPECT_EQ(obj->transform().localPosition().z, 7.0f);

    Tweens::LocalMoveY(obj, -40, 0.5f);
    Frames(30);
    EXPECT_EQ(obj->transform().localPosition().y, -40.0f);
    EXPECT_NEAR(obj->transform().position().x, 0.5f, 1e-5);
    EXPECT_EQ(obj->transform().localPosition().z, 7.0f);

    // An x and a y move run together.
    Tweens::LocalMoveX(obj, 10, 0.5f);
    Tweens::LocalMoveY(obj, 20, 0.25f);
    // The y move ends after 15 frames and the x move after 30; neither may overwrite the other's
    // axis with an old value.
    Frames(30);
    EXPECT_EQ(obj->transform().localPosition(), Vec3(10, 20, 7));
}

// Which older tween a newer one replaces on the same target.
TEST_F(TweenTest, NewTweenReplacesOlderOnesThatWriteTheSameValues) {
    using Start = TweenHandle (*)(GameObject*, float);
    // Pairs a starter with the name shown on failure, so that the cases can combine kinds freely.
    struct Kind {
        const char* name;
        Start start;
    };
    // The lambdas capture nothing and so convert to plain function pointers. The one value v
    // serves for both axes, and the duration is 1 s throughout.
    const Kind move{"Move", [](GameObject* o, float v) { return Tweens::Move(o, {v, v, 0}, 1); }};
    const Kind moveX{"MoveX", [](GameObject* o, float v) { return Tweens::MoveX(o, v, 1); }};
    const Kind moveY{"MoveY", [](GameObject* o, float v) { return Tweens::MoveY(o, v, 1); }};
    const Kind local{"LocalMove", [](GameObject* o, float v) { return Tweens::LocalMove(o, {v, v, 0}, 1); }};
    const Kind localX{"LocalMoveX", [](GameObject* o, float v) { return Tweens::LocalMoveX(o, v, 1); }};
    const Kind fade{"Fade", [](GameObject* o, float v) { return Tweens::Fade(o, v, 1); }};
    const Kind scale{"Scale", [](GameObject* o, float v) { return Tweens::Scale(o, {v, v, 1}, 1); }};
    struct Case {
        Kind older, newer;
        bool replaced;
    };
    // Replacement depends on whether the two write a common value. A full move includes x, so it
    // and MoveX replace each other, and world and local moves share the same axes. An x move next
    // to a y move, or a fade next to a scale, share nothing and both live on.
    const Case cases[] = {
        {fade, fade, true},    {scale, scale, true}, {move, move, true},    {moveX, move, true},
        {move, moveX, true},   {moveX, moveX, true}, {localX, local, true}, {moveX, localX, true},
        {moveX, moveY, false}, {fade, scale, false}, {scale, move, false},  {local, fade, false},
    };
    for (const Case& c : cases) {
        // A new target for each case, so tweens from an earlier case cannot take part.
        GameObject* target = world.CreateObject("Target");
        target->AddComponent<SpriteRenderer>();
        int olderCalls = 0, newerCalls = 0;
        TweenHandle older = c.older.start(target, 0).OnComplete([&] { ++olderCalls; });
        Frames(10);
        TweenHandle newer = c.newer.start(target, 1).OnComplete([&] { ++newerCalls; });
        // Checked before another step: the replacement happens inside the start call itself.
        EXPECT_EQ(older.IsActive(), !c.replaced) << c.older.name << " then " << c.newer.name;
        // Enough for both: the newer needs 60 frames and a surviving older one has 50 left. A
        // replaced tween stays silent for good.
        Frames(60);
        EXPECT_EQ(olderCalls, c.replaced ? 0 : 1) << c.older.name << " then " << c.newer.name;
        EXPECT_EQ(newerCalls, 1) << c.older.name << " then " << c.newer.name;
        world.Destroy(target);
    }
}

TEST_F(TweenTest, ReplacementOnlyTouchesTheSameTarget) {
    GameObject* other = world.CreateObject("Other");
    int calls = 0;
    Tweens::LocalMove(obj, {5, 5, 0}, 0.5f).OnComplete([&] { ++calls; });
    // Same kind and same values, but another object, so both must finish.
    Tweens::LocalMove(other, {5, 5, 0}, 0.5f).OnComplete([&] { ++calls; });
    Frames(30);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutCallingBack) {
    GameObject* child = world.CreateObject("Child", obj);
    int calls = 0;
    Tweens::Fade(obj, 0, 0.5f).OnComplete([&] { ++calls; });
    // This tween is on the child, so it is lost indirectly when the parent is destroyed; the fade
    // above is on the destroyed object itself.
    TweenHandle h = Tweens::LocalMove(child, {9, 9, 0}, 0.5f).OnComplete([&] { ++calls; });
    Frames(5);
    world.Destroy(obj);  // the child goes with it
    EXPECT_FALSE(h.IsActive());
    Frames(60);
    EXPECT_EQ(calls, 0);
    // Silence alone could also mean tweens that hang on; the count shows both were removed.
    EXPECT_EQ(world.Service<Tweens>()->ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackMayDestroyTheTargetAndStartNewTweens) {
    obj->AddComponent<SpriteRenderer>();
    // The callbacks look the object up through this reference, which also shows afterwards whether
    // it is gone.
    Ref<GameObject> ref(obj);
    int scaleCalls = 0, chained = 0;
    Tweens::Scale(obj, {3, 3, 1}, 1.0f).OnComplete([&] { ++scaleCalls; });
    // The callback runs while the first fade is being finished, and starts another on the same
    // target. The end of the old one must not take the new one with it, and the stepping must cope
    // with a tween added midway.
    Tweens::Fade(obj, 0, 0.25f).OnComplete([&] {
        // A chained tween of the same kind from inside the callback keeps running.
        Tweens::Fade(ref.Get(), 1, 0.25f).OnComplete([&] {
            ++chained;
            world.Destroy(ref.Get());
        });
    });
    // 15 frames are the 0.25 s of the first fade; the next 15 finish the chained one, whose
    // callback destroys the target.
    Frames(15);
    ASSERT_TRUE(ref);
    Frames(15);
    EXPECT_EQ(chained, 1);
    EXPECT_FALSE(ref);
    // The scale was at 30 of its 60 frames when the target died, so these frames would have
    // finished it.
    Frames(60);
    EXPECT_EQ(scaleCalls, 0) << "the scale died with the target";
}

TEST_F(TweenTest, RealTimeTweenRunsWhilePausedGameTimeTweenStands) {
    GameObject* dialog = world.CreateObject("Dialog");
    int dialogDone = 0, gameDone = 0;
    // SetRealTime makes the tween follow the unscaled frame time, so the pause below does not hold
    // it.
    Tweens::LocalMove(dialog, {0, 100, 0}, 0.5f).SetRealTime().OnComplete([&] { ++dialogDone; });
    Tweens::LocalMove(obj, {0, 100, 0}, 0.5f).OnComplete([&] { ++gameDone; });
    world.time().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(dialog->transform().localPosition().y, 100.0f);
    EXPECT_EQ(dialogDone, 1);
    EXPECT_EQ(obj->transform().localPosition().y, 0.0f);
    EXPECT_EQ(gameDone, 0);
    world.time().SetTimeScale(1);
    Frames(15);
    // 15 of 30 frames have counted; the paused ones left no trace.
    EXPECT_NEAR(obj->transform().localPosition().y, 50.0f, 1e-3);
    world.time().SetTimeScale(2);
    // 15/60 s remain and each frame now brings 2/60 s: seven frames would give 14/60, the eighth
    // passes the end.
    Frames(8);
    EXPECT_EQ(gameDone, 1);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueThen) {
    obj->transform().SetLocalScale({1, 1, 1});
    int calls = 0;
    // The delay takes 30 frames and the scaling another 30, so the callback is due at frame 60.
    Tweens::Scale(obj, {3, 3, 1}, 0.5f).SetDelay(0.5f).OnComplete([&] { ++calls; });
    Frames(15);
    EXPECT_EQ(obj->transform().localScale(), Vec3(1, 1, 1));
    obj->transform().SetLocalScale({2, 2, 1});  // changed during the delay
    Frames(15);
    EXPECT_NEAR(obj->transform().localScale().x, 2.0f, 1e-4) << "starts from the value at the delay's end";
    Frames(15);
    // Halfway from 2 to 3. Had the start value been taken at the call, the way from 1 to 3 would
    // give 2.0 here.
    EXPECT_NEAR(obj->transform().localScale().x, 2.5f, 1e-4);
    EXPECT_EQ(calls, 0);
    Frames(15);
    EXPECT_EQ(obj->transform().localScale(), Vec3(3, 3, 1));
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, GameTimeDelayStandsWhilePaused) {
    int calls = 0;
    // With no duration the move ends as soon as its delay of 6 frames has passed, so the callback
    // shows exactly when the delay ran out.
    Tweens::LocalMoveX(obj, 5, 0).SetDelay(0.1f).OnComplete([&] { ++calls; });
    world.time().SetTimeScale(0);
    // Ten times the delay in real time, none of it in game time.
    Frames(60);
    EXPECT_EQ(calls, 0);
    world.time().SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(obj->transform().localPosition().x, 5.0f);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstStep) {
    int calls = 0;
    Tweens::LocalMove(obj, {4, 4, 0}, 0).OnComplete([&] { ++calls; });
    EXPECT_EQ(obj->transform().localPosition(), Vec3(0, 0, 0)) << "nothing happens inside the call";
    Frames(1);
    EXPECT_EQ(obj->transform().localPosition(), Vec3(4, 4, 0));
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallingBack) {
    int calls = 0;
    TweenHandle h = Tweens::LocalMoveX(obj, 60, 1).OnComplete([&] { ++calls; });
    Frames(30);
    h.Kill();
    // Read after Kill, about halfway; the value must neither go on to 60 nor return to the start.
    const float x = obj->transform().localPosition().x;
    Frames(60);
    EXPECT_EQ(obj->transform().localPosition().x, x);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.IsActive());
    h.Kill();  // twice is harmless

    Tweens::LocalMoveY(obj, 60, 1).OnComplete([&] { ++calls; });
    // A second tween of another kind, so KillAll has more than one to find on the object.
    Tweens::Fade(obj, 0, 1);
    EXPECT_TRUE(Tweens::IsTweening(obj));
    Tweens::KillAll(obj);
    EXPECT_FALSE(Tweens::IsTweening(obj));
    // Longer than the 1 s that either tween would have needed.
    Frames(70);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, FadeDrivesAnyFadable) {
    auto* widget = obj->AddComponent<FakeWidget>();
    widget->alpha = 0;
    Tweens::Fade(obj, 1, 0.5f);
    Frames(15);
    EXPECT_NEAR(widget->alpha, 0.5f, 1e-4);
    Frames(15);
    EXPECT_EQ(widget->alpha, 1.0f);

    // Nothing to fade: the tween still waits out its time and calls back.
    GameObject* bare = world.CreateObject("Bare");
    int calls = 0;
    Tweens::Fade(bare, 0, 0.5f).OnComplete([&] { ++calls; });
    // One frame short of 0.5 s, so the callback comes neither early nor at once for lack of a
    // Fadable.
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, EaseChangesTheWayNotTheEnds) {
    struct Case {
        Ease ease;
        bool belowLinearAtQuarter;
    };
    const Case cases[] = {
        {Ease::InQuad, true}, {Ease::OutQuad, false}, {Ease::InOutQuad, true}, {Ease::OutBack, false}};
    for (const Case& c : cases) {
        GameObject* o = world.CreateObject("Eased");
        // From 0.1 to 0.7, a linear move is at 0.1 + 0.6 * 0.25 = 0.25 after 15 of 60 frames.
        // InQuad has covered 0.0625 of the way by then and stands at 0.1375, below that mark.
        o->transform().SetLocalPosition({0.1f, 0, 0});
        Tweens::LocalMoveX(o, 0.7f, 1).SetEase(c.ease);
        Frames(15);
        const float x = o->transform().localPosition().x;
        EXPECT_EQ(x < 0.25f, c.belowLinearAtQuarter) << static_cast<int>(c.ease);
        Frames(45);
        // An ease must not blur the end: progress 1 maps to exactly 1.
        EXPECT_EQ(o->transform().localPosition().x, 0.7f) << static_cast<int>(c.ease);
        EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
    }
    bool overshoots = false;
    // Samples 0.01 to 0.99; the two ends are left out because they are exactly 0 and 1.
    for (int i = 1; i < 100; ++i) overshoots |= EaseValue(Ease::OutBack, i / 100.0f) > 1;
    EXPECT_TRUE(overshoots);
}

TEST(TweenWithoutModule, HelpersDoNothing) {
    Log::SetQuiet(true);
    World w;
    GameObject* o = w.CreateObject("Lonely");
    bool called = false;
    // The handle comes back inactive, yet OnComplete can still be chained on it. With zero
    // duration a working tween would have moved the object and called back in the single step
    // below.
    TweenHandle h = Tweens::LocalMove(o, {5, 5, 0}, 0).OnComplete([&] { called = true; });
    w.Step();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(o->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_FALSE(Tweens::IsTweening(o));
    // No fixture here, so the log setting is put back by hand.
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace kv
