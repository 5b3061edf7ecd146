/*
 * Checks the timer and the claim list of kv::TimedRewards on a simulated clock. A claim succeeds
 * once a full period has passed, passes the index of the reward to the handlers, moves on to the
 * next reward and starts a new period. The next claim time and the index go to a key-value store,
 * so a second instance on the same store carries on from there. The fixture's listener records the
 * indices it receives and can remove a handler in the middle of a claim.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/memory_key_value_store.hpp"
#include "engine/platform/timed_rewards.hpp"
#include "engine/scene/world.hpp"

namespace {

using kv::TimedRewards;

const int64_t kStart = *kv::WallClock::Parse("2024-03-10 08:00:00");

class TimedRewardsListener : public kv::Behaviour {
    KV_COMPONENT(TimedRewardsListener)
public:
    // The index arrives as a float, the argument type of the handler, and is turned back into an
    // int for comparison. The removal happens while Claim is still going through its handlers.
    void OnClaim(float index) {
        claimed.push_back(static_cast<int>(index));
        if (toRemove) rewards->RemoveClaimHandler(*toRemove);
    }
    std::vector<int> claimed;
    TimedRewards* rewards = nullptr;
    // Points at a handler owned by the test, which has to stay alive until the claim is over.
    const kv::Handler* toRemove = nullptr;
};

}  // namespace

// Handlers name their method by text, so "OnClaim" has to be registered before Handler::Make can
// refer to it.
KV_REGISTER_TYPE(TimedRewardsListener, kv::Behaviour) { t.Method("OnClaim", &TimedRewardsListener::OnClaim); }

namespace {

class TimedRewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.clock().UseSimulated(kStart, &world_.time());
        rewards_ = &TimedRewards::Install(world_, store_, 3600);
        rewards_->SetRewards({{1000, "Star"}, {5, "Gem"}, {2, "Energy"}});
        listener_ = world_.CreateObject("Listener")->AddComponent<TimedRewardsListener>();
        listener_->rewards = rewards_;
        rewards_->AddClaimHandler(kv::Handler::Make(listener_, "OnClaim"));
    }

    kv::World world_;
    // Shared with the rewards, so they still have their store when this member is released before
    // world_.
    std::shared_ptr<kv::MemoryKeyValueStore> store_ = std::make_shared<kv::MemoryKeyValueStore>();
    TimedRewards* rewards_ = nullptr;
    TimedRewardsListener* listener_ = nullptr;
};

TEST_F(TimedRewardsTest, ClaimsComeOncePerPeriodInListOrder) {
    EXPECT_FALSE(rewards_->IsAvailable());
    EXPECT_EQ(rewards_->SecondsLeft(), 3600);
    EXPECT_FALSE(rewards_->Claim());
    EXPECT_TRUE(listener_->claimed.empty());

    // One second short of the period is still too early; at exactly 3600 s the reward is
    // available.
    world_.clock().Advance(3599);
    EXPECT_FALSE(rewards_->IsAvailable());
    EXPECT_EQ(rewards_->TimeLeftText(), "00:00:01");
    world_.clock().Advance(1);
    ASSERT_TRUE(rewards_->IsAvailable());
    EXPECT_EQ(rewards_->TimeLeftText(), "00:00:00");

    // Three rewards and four claims, so the last one wraps round to index 0.
    for (int expected : {0, 1, 2, 0}) {
        ASSERT_TRUE(rewards_->IsAvailable());
        EXPECT_EQ(rewards_->CurrentIndex(), expected);
        EXPECT_TRUE(rewards_->Claim());
        EXPECT_FALSE(rewards_->Claim());  // one claim per period
        EXPECT_EQ(rewards_->SecondsLeft(), 3600);
        // Two periods go by, but the next one is counted from the claim, so missed periods do not
        // add up.
        world_.clock().Advance(7200);  // a long absence still gives one reward
    }
    EXPECT_EQ(listener_->claimed, (std::vector<int>{0, 1, 2, 0}));
    ASSERT_NE(rewards_->Reward(1), nullptr);
    EXPECT_EQ(rewards_->Reward(1)->reward, 5);
    EXPECT_EQ(rewards_->Reward(1)->unit, "Gem");
    EXPECT_EQ(rewards_->Reward(3), nullptr);
    EXPECT_EQ(rewards_->Reward(-1), nullptr);
}

TEST_F(TimedRewardsTest, TheTimerRunsOnTheEngineClockDuringPlay) {
    // Exactly one period's worth of frames. The simulated clock is tied to the world's time, so
    // Step moves it without Advance.
    for (int i = 0; i < 3600 * kv::Time::kFramesPerSecond; ++i) world_.Step();
    EXPECT_TRUE(rewards_->IsAvailable());
}

TEST_F(TimedRewardsTest, StateSurvivesARestart) {
    world_.clock().Advance(3600);
    ASSERT_TRUE(rewards_->Claim());
    world_.clock().Advance(1000);
    ASSERT_GE(store_->saves(), 1);

    // Next start: same store, clock 1000 s later.
    TimedRewards again(world_.clock(), store_, 3600);
    // The new instance gets the reward list again, while its position in the list comes from the
    // store.
    again.SetRewards(rewards_->rewards());
    // The claim at 09:00:00 set the next one to 10:00:00, and 1000 of those 3600 seconds have
    // passed.
    EXPECT_EQ(again.SecondsLeft(), 2600);
    EXPECT_EQ(again.CurrentIndex(), 1);
    EXPECT_EQ(store_->GetString(TimedRewards::kNextTimeKey, ""), "2024-03-10 10:00:00");
}

TEST_F(TimedRewardsTest, AClockSetBackCannotLockTheRewardAway) {
    store_->SetString(TimedRewards::kNextTimeKey, "2030-01-01 00:00:00");
    // Setting the store reads its state again. The stored time is years ahead of the clock, so the
    // wait is cut to one period.
    rewards_->SetStore(store_);
    EXPECT_EQ(rewards_->SecondsLeft(), 3600);
}

TEST_F(TimedRewardsTest, HandlersRemovedOrGoneAreSkipped) {
    auto* second = world_.CreateObject("Second")->AddComponent<TimedRewardsListener>();
    auto* third = world_.CreateObject("Third")->AddComponent<TimedRewardsListener>();
    const kv::Handler secondHandler = kv::Handler::Make(second, "OnClaim");
    rewards_->AddClaimHandler(secondHandler);
    rewards_->AddClaimHandler(kv::Handler::Make(third, "OnClaim"));
    listener_->toRemove = &secondHandler;  // the first handler removes the second while running
    // The handler of the destroyed object stays registered, and Claim has to pass over it. The
    // pointer third is not used after this.
    world_.Destroy(third->gameObject());

    world_.clock().Advance(3600);
    ASSERT_TRUE(rewards_->Claim());
    EXPECT_EQ(listener_->claimed, std::vector<int>{0});
    EXPECT_TRUE(second->claimed.empty());
}

TEST_F(TimedRewardsTest, TheListRulesHoldForEqualEntriesAndStoredArguments) {
    // Listed twice; the first handler takes one entry out while running, so the other runs once.
    // A handler with a stored argument gets the claimed index all the same.
    auto* twice = world_.CreateObject("Twice")->AddComponent<TimedRewardsListener>();
    kv::Handler stored = kv::Handler::Make(twice, "OnClaim");
    stored.hasFloat = true;
    // If the stored argument were used instead of the index, 42 would turn up in the claimed list.
    stored.floatArgument = 42;
    rewards_->AddClaimHandler(stored);
    rewards_->AddClaimHandler(stored);
    listener_->toRemove = &stored;

    world_.clock().Advance(3600);
    ASSERT_TRUE(rewards_->Claim());
    EXPECT_EQ(listener_->claimed, std::vector<int>{0});
    EXPECT_EQ(twice->claimed, std::vector<int>{0});
    // Three entries were registered and one of the equal pair was removed, which leaves the
    // listener's and one other.
    EXPECT_EQ(rewards_->claimHandlers().size(), 2u);
}

struct LeftCase {
    int64_t seconds;
    const char* text;
};

// Hours do not roll over into days: 90000 s is 25 hours. For 3661 s each part is 1.
TEST(TimedRewardsText, TimeLeftIsHoursMinutesSeconds) {
    const LeftCase cases[] = {{59, "00:00:59"}, {3661, "01:01:01"}, {90000, "25:00:00"}, {36000, "10:00:00"}};
    for (const auto& c : cases) {
        kv::World world;
        world.clock().UseSimulated(kStart, &world.time());
        // A new timer starts with its whole period to run, so the case's seconds are the time
        // left. A null store is accepted.
        TimedRewards r(world.clock(), nullptr, c.seconds);
        EXPECT_EQ(r.TimeLeftText(), c.text) << c.seconds;
    }
}

TEST(TimedRewardsEmpty, NothingToClaimWithoutRewards) {
    kv::World world;
    world.clock().UseSimulated(kStart, &world.time());
    TimedRewards r(world.clock(), nullptr);
    r.SetRewards({});
    world.clock().Advance(TimedRewards::kDefaultPeriod);
    // The period has run out, so it is the empty list that keeps a reward from being available.
    EXPECT_FALSE(r.IsAvailable());
    EXPECT_FALSE(r.Claim());
}

}  // namespace
