// Timed rewards: every claim pays 1000 stars whatever the service lists, keeps the running total
// of what it lists, and is heard only while the manager's object is active.
#include <string>

#include "engine/platform/timed_rewards.hpp"
#include "engine/scene/game_object.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/progression_fixture.hpp"
#include "progression/timed_rewards_manager.hpp"

namespace progression_test {
namespace {

class TimedRewardsClaim : public ProgressionFixture {
  protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        AddScene("Rewards", "  <Object name=\"Manager\"><TimedRewardsManager/></Object>\n");
        Boot();
        ASSERT_TRUE(LoadScene("Rewards"));
        Step();
        rewards_ = world().Service<kv::TimedRewards>();
        ASSERT_NE(rewards_, nullptr);
        rewards_->SetRewards({{1000, "Star"}, {5, "Gem"}});
    }
    // Waits out the service's timer and claims.
    bool ClaimNext() {
        world().clock().Advance(rewards_->SecondsLeft());
        return rewards_->Claim();
    }
    kv::TimedRewards* rewards_ = nullptr;
};

TEST_F(TimedRewardsClaim, EachClaimPaysAThousandStarsAndAddsWhatTheListSays) {
    ASSERT_NE(Master::QuestData.Get(), nullptr);
    const int stars = stats().Star();
    const int counted = Master::QuestData->GetCurrentProgressValue("07");
    ASSERT_TRUE(ClaimNext());
    EXPECT_EQ(stats().Star(), stars + 1000);
    EXPECT_EQ(Master::QuestData->GetCurrentProgressValue("07"), counted + 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::MY_REWARD_KEY), 1000);
    // The second entry lists 5 gems: still 1000 stars.
    ASSERT_TRUE(ClaimNext());
    EXPECT_EQ(stats().Star(), stars + 2000);
    EXPECT_EQ(stats().Gem(), 0);
    EXPECT_EQ(Master::QuestData->GetCurrentProgressValue("07"), counted + 2);
    EXPECT_EQ(prefs().GetInt(PrefKeys::MY_REWARD_KEY), 1005);
}

TEST_F(TimedRewardsClaim, NothingIsPaidWhileTheManagerIsHiddenOrBeforeTheRewardIsDue) {
    const int stars = stats().Star();
    EXPECT_FALSE(rewards_->Claim());
    EXPECT_EQ(stats().Star(), stars);

    world().FindByName("Manager")->SetActive(false);
    ASSERT_TRUE(ClaimNext());
    EXPECT_EQ(stats().Star(), stars);

    world().FindByName("Manager")->SetActive(true);
    ASSERT_TRUE(ClaimNext());
    EXPECT_EQ(stats().Star(), stars + 1000) << "the manager listens once, not twice";
}

}  // namespace
}  // namespace progression_test
