/*
 * Moves an object towards a target with a SpringPosition while the world is stepped frame by
 * frame, and checks the path, the final snap and the callbacks. The fixture installs the tween
 * service, adds the spring to a strip and counts finishes; some tests put their own callback in
 * place of that counter. Begin sets a spring going, and the position then changes only in later
 * world steps, so the tests begin, step a number of frames and read the transform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/world.hpp"
#include "engine/tween/spring_position.hpp"
#include "engine/tween/tweens.hpp"

namespace kv {
namespace {

class SpringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Tweens::Install(world);
        strip = world.CreateObject("Strip");
        spring = strip->AddComponent<SpringPosition>();
        spring->onFinished = [this] { ++finished; };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }

    World world;
    GameObject* strip = nullptr;
    SpringPosition* spring = nullptr;
    int finished = 0;
};

TEST_F(SpringTest, IdleUntilBegun) {
    strip->transform().SetLocalPosition({30, 0, 0});
    Frames(10);
    EXPECT_EQ(strip->transform().localPosition(), Vec3(30, 0, 0));
    EXPECT_FALSE(spring->IsRunning());
}

TEST_F(SpringTest, ConvergesSnapsAndCallsBackOnce) {
    spring->Begin({-900, 40, 0}, 100);
    int frames = 0;
    // Larger than the real starting distance of about 901, so the first comparison holds.
    float lastDistance = 1e9f;
    // The cap of 600 frames turns a spring that never settles into a failed check instead of an
    // endless loop.
    while (spring->IsRunning() && frames < 600) {
        Frames(1);
        ++frames;
        const Vec3 d = spring->target() - strip->transform().localPosition();
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // Strictly smaller each frame, which rules out both overshoot and a frame without
        // progress.
        EXPECT_LT(distance, lastDistance);
        lastDistance = distance;
    }
    EXPECT_FALSE(spring->IsRunning());
    // Exact equality, because the spring must snap onto the target and not stop somewhere close to
    // it.
    EXPECT_EQ(strip->transform().localPosition(), Vec3(-900, 40, 0));
    EXPECT_EQ(finished, 1);
    Frames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(strip->transform().localPosition(), Vec3(-900, 40, 0));
}

TEST_F(SpringTest, ReportsEveryMoveBeforeItFinishes) {
    std::vector<float> moves;
    int finishedAtMove = -1;
    spring->onMoved = [&] { moves.push_back(strip->transform().localPosition().x); };
    spring->onFinished = [&] { finishedAtMove = static_cast<int>(moves.size()); };
    spring->Begin({20, 0, 0}, 30);
    Frames(120);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), 20.0f);
    // The count taken at the finish equals the final count, so the last move was reported before
    // the finish and no move came after it.
    EXPECT_EQ(finishedAtMove, static_cast<int>(moves.size()));
    // From 0 to 20 the reported x never falls, so the spring does not swing back.
    EXPECT_TRUE(std::is_sorted(moves.begin(), moves.end()));
}

TEST_F(SpringTest, StepsOnRealTimeWhilePaused) {
    world.time().SetTimeScale(0);
    spring->Begin({100, 0, 0}, 10);
    Frames(1);
    // A frame covers 1 - exp(-strength * dt) of the remaining way: with strength 10 and 1/60 s
    // that is about 0.154, or 15.4 of the 100 units.
    const float expected = 100 * (1 - std::exp(-10.0f / 60));
    EXPECT_NEAR(strip->transform().localPosition().x, expected, 1e-3);
    Frames(300);
    EXPECT_EQ(finished, 1);
}

TEST_F(SpringTest, StopHaltsWithoutCallbackAndBeginResumes) {
    spring->Begin({100, 0, 0}, 10);
    Frames(5);
    spring->Stop();
    const Vec3 held = strip->transform().localPosition();
    Frames(60);
    EXPECT_EQ(strip->transform().localPosition(), held);
    EXPECT_EQ(finished, 0);
    // Without arguments Begin goes on from the held position to the target given earlier.
    spring->Begin();
    Frames(300);
    EXPECT_EQ(strip->transform().localPosition(), Vec3(100, 0, 0));
    EXPECT_EQ(finished, 1);
}

TEST_F(SpringTest, DisabledSpringHolds) {
    spring->Begin({100, 0, 0}, 10);
    spring->SetEnabled(false);
    Frames(60);
    EXPECT_EQ(strip->transform().localPosition(), Vec3(0, 0, 0));
    // Disabling suspends the spring but does not end it, so enabling is enough to continue.
    EXPECT_TRUE(spring->IsRunning());
    spring->SetEnabled(true);
    Frames(300);
    EXPECT_EQ(finished, 1);
}

TEST_F(SpringTest, CallbackMayDestroyTheObject) {
    // The reference turns false once the object is gone, where the raw pointer would dangle.
    Ref<GameObject> ref(strip);
    spring->onFinished = [&] {
        ++finished;
        world.Destroy(ref.Get());
    };
    spring->Begin({1, 0, 0}, 100);  // within half a unit after one frame
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ref);
    // More steps after the destruction show that the spring is no longer updated.
    Frames(5);
}

TEST(SpringInstall, SpringsAddedBeforeInstallRun) {
    World w;
    GameObject* o = w.CreateObject("Early");
    auto* s = o->AddComponent<SpringPosition>();
    s->Begin({50, 0, 0}, 20);
    // Installed after the spring has begun, so the service must also pick up components that
    // already exist.
    Tweens::Install(w);
    for (int i = 0; i < 300; ++i) w.Step();
    EXPECT_EQ(o->transform().localPosition(), Vec3(50, 0, 0));
}

}  // namespace
}  // namespace kv
