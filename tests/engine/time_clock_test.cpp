// Game and real clocks derived from the fixed 1/60 s frame.
#include <gtest/gtest.h>

#include "engine/time/time.hpp"

namespace kv {
namespace {

TEST(TimeClocks, RealTimeFollowsFramesGameTimeFollowsTheScale) {
    Time t;
    EXPECT_EQ(t.FrameCount(), 0u);
    EXPECT_EQ(t.GameTime(), 0.0);
    for (int i = 0; i < 60; ++i) t.BeginFrame();
    // Sixty frames of 1/60 s make one second; the tolerance covers rounding in the sum.
    EXPECT_NEAR(t.RealTime(), 1.0, 1e-12);
    EXPECT_NEAR(t.GameTime(), 1.0, 1e-12);
    t.SetTimeScale(0);
    for (int i = 0; i < 60; ++i) t.BeginFrame();
    EXPECT_NEAR(t.RealTime(), 2.0, 1e-12);
    EXPECT_NEAR(t.GameTime(), 1.0, 1e-12) << "a pause stops game time only";
    EXPECT_EQ(t.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 1.0f / 60);
    t.SetTimeScale(2);
    for (int i = 0; i < 30; ++i) t.BeginFrame();
    // Game time stood at 1.0, and 30 frames at 2/60 s add one more second.
    EXPECT_NEAR(t.GameTime(), 2.0, 1e-12);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 2.0f / 60);
    EXPECT_EQ(t.FrameCount(), 150u);
}

TEST(TimeClocks, ScaleChangeAppliesFromTheNextFrame) {
    Time t;
    t.BeginFrame();
    t.SetTimeScale(2);
    EXPECT_EQ(t.TimeScale(), 2.0f);
    // The new scale is stored at once, but the frame already begun keeps the scale it started
    // with, so its delta stays 1/60 s.
    EXPECT_EQ(t.EffectiveTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 1.0f / 60);
    t.BeginFrame();
    EXPECT_EQ(t.EffectiveTimeScale(), 2.0f);
    // The first frame gave 1/60 s and the second 2/60 s.
    EXPECT_NEAR(t.GameTime(), 3.0 / 60, 1e-12);
}

TEST(TimeClocks, NegativeScaleIsAPause) {
    Time t;
    t.SetTimeScale(-1);
    t.BeginFrame();
    EXPECT_EQ(t.GameTime(), 0.0);
    // The negative value reads back as 0, so time cannot run backwards.
    EXPECT_EQ(t.TimeScale(), 0.0f);
}

TEST(TimeClocks, EqualFrameSequencesGiveBitEqualTimes) {
    auto run = [] {
        Time t;
        const float scales[] = {1, 2, 0, 0.5f, 2, 1};
        for (int i = 0; i < 600; ++i) {
            // The scale changes every 37 frames, so the run mixes pauses, halves and doubles at
            // uneven points.
            t.SetTimeScale(scales[(i / 37) % 6]);
            t.BeginFrame();
        }
        return t.GameTime();
    };
    double a = run(), b = run();
    // Compared exactly, without a tolerance: equal input must repeat to the last bit.
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace kv
