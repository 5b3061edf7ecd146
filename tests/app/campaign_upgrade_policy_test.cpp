// The campaign player's spending policy on the real unit, skill and wallet controllers: it pays
// only what the wallet covers, keeps to the panels' caps, buys a stat before the gear that feeds
// it, spends on the units that fought, and upgrades skills cheapest first.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/campaign_upgrade_policy.hpp"
#include "battle/level_data_controller.hpp"
#include "progression/progression_fixture.hpp"
#include "progression/skill_data_controller.hpp"

namespace progression_test {
namespace {

using Policy = CampaignUpgradePolicy;

class CampaignUpgradePolicyTest : public ProgressionFixture {
  protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        StartGame();
        UseCatalogue({Row("01", 100, 50, 30, 300, 10, 1), Row("02", 120, 60, 40, 300, 10, 1)});
        stats().Gem(0);
    }
    std::vector<std::string> Names(const std::vector<Policy::Purchase>& bought) {
        std::vector<std::string> names;
        for (const auto& p : bought) names.push_back(p.what);
        return names;
    }
};

TEST_F(CampaignUpgradePolicyTest, PaysOnlyWhatTheStarsCoverOnTheUnitsThatFought) {
    stats().Star(5000);
    const auto bought = Policy::Spend({"01"});
    ASSERT_FALSE(bought.empty());
    int paid = 0;
    for (const auto& p : bought) {
        EXPECT_EQ(p.what.rfind("01 ", 0), 0u) << p.what << ": unit 02 did not fight";
        EXPECT_FALSE(p.gems);
        paid += p.price;
    }
    EXPECT_EQ(stats().Star(), 5000 - paid);
    // It stopped because nothing that helps was left within reach.
    for (const std::string& type : Policy::UnitUpgradeTypes()) {
        if (Policy::Gain("01", type) > 0) {
            EXPECT_GT(units().GetStarRequireUpgrade("01", type), stats().Star()) << type;
        }
    }
}

TEST_F(CampaignUpgradePolicyTest, ABigPurseFillsTheCountersUpToTheCapAndNoFurther) {
    stats().Star(200000000);
    Policy::Spend({"01"});
    for (const std::string& type : Policy::UnitUpgradeTypes())
        EXPECT_LE(units().GetCurrentUpgradedStats("01", type), Policy::kUnitUpgradeCap) << type;
    EXPECT_EQ(units().GetCurrentUpgradedStats("01", "Damage"), Policy::kUnitUpgradeCap);
    EXPECT_EQ(units().GetCurrentUpgradedStats("01", "Health"), Policy::kUnitUpgradeCap);
    EXPECT_EQ(units().GetCurrentUpgradedStats("01", "Cloak"), Policy::kUnitUpgradeCap);
    // Range and Critical are left alone.
    EXPECT_EQ(units().GetCurrentUpgradedStats("01", "Range"), 0);
    EXPECT_EQ(units().GetCurrentUpgradedStats("01", "Critical"), 0);
}

TEST_F(CampaignUpgradePolicyTest, AStatComesBeforeTheGearThatFeedsIt) {
    // Gear does nothing while its stat has no upgrade; with three, it adds to each of them.
    EXPECT_EQ(Policy::Gain("01", "Cloak"), 0.0);
    EXPECT_EQ(Policy::Gain("01", "Chest"), 0.0);
    SetCounters("01", {{"Damage", 3}});
    EXPECT_GT(Policy::Gain("01", "Cloak"), 0.0);
    EXPECT_EQ(Policy::Gain("01", "Chest"), 0.0);
    EXPECT_GT(Policy::Gain("01", "Damage"), Policy::Gain("01", "Health"));

    stats().Star(150);
    EXPECT_EQ(Names(Policy::Spend({"02"})), (std::vector<std::string>{"02 Damage"}));
}

TEST_F(CampaignUpgradePolicyTest, WithNoUnitThatFoughtTheLastUnlockedComesFirst) {
    stats().Star(150);
    EXPECT_EQ(Names(Policy::Spend({})), (std::vector<std::string>{"02 Damage"}));
}

TEST_F(CampaignUpgradePolicyTest, GemsBuyTheCheapestUnlockedSkillUpgradeInSkillOrder) {
    LevelDataController* levels = Master::LevelData.Get();
    SkillDataController* skills = Master::SkillData.Get();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(skills, nullptr);
    levels->lastLevel = levels->totalLevel;  // every skill unlocked
    stats().Star(0);
    stats().Gem(30 + 17);
    EXPECT_EQ(Names(Policy::Spend({"01"})),
              (std::vector<std::string>{"skill 01", "skill 02", "skill 03", "skill 01"}));
    EXPECT_EQ(stats().Gem(), 0);
    EXPECT_EQ(skills->GetUpgradeSkillByID("01"), 2);
    EXPECT_EQ(skills->GetUpgradeSkillByID("03"), 1);

    // A locked skill is never bought.
    levels->lastLevel = 0;
    stats().Gem(1000);
    for (const auto& p : Policy::Spend({"01"})) EXPECT_NE(p.what.rfind("skill", 0), 0u) << p.what;
}

}  // namespace
}  // namespace progression_test
