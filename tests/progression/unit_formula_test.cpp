// The stat formulas of the unit catalogue: upgrades, gear feeds, level growth, in-battle
// upgrades, attack speed, star prices, the experience bar and experience gain.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "progression/progression_fixture.hpp"
#include "progression/unit_upgrade_type.hpp"

namespace progression_test {
namespace {

using UnitFormula = ProgressionFixture;

// With no counters and level 1, two things still change the row: the stats are rounded to one
// decimal, and attack speed gains a tenth of its distance to 70. From 30 that is 4, giving 34. The
// remaining fields pass through unchanged.
TEST_F(UnitFormula, LevelOneWithoutUpgradesRoundsToOneDecimalAndTakesOneAttackSpeedStep) {
    StartGame();
    UnitData row = Row("01", 12.34f, 7.06f, 30, 250.25f, 0.25f);
    row.Chest = 12.34f;
    row.RingEnchant = 0.25f;
    row.Price = 120;
    row.NumberOfAmmoToReload = -1;
    row.NumberOfShootToUpgrade = 9;
    row.TimeCountdownSelect = 4.5f;
    row.UnlockAtLevel = 3;
    // The catalogue is replaced after StartGame, because the first frame has by then loaded the
    // shipped one.
    UseCatalogue({row});

    auto r = units().GetUnitDataWithUpgradeByID("01");
    ASSERT_TRUE(r.has_value());
    EXPECT_FLOAT_EQ(r->Health, 12.3f);
    EXPECT_FLOAT_EQ(r->Damage, 7.1f);
    EXPECT_FLOAT_EQ(r->Range, 250.2f);  // 2502.5 rounds to the even 2502
    // 0.25 is another tie: 2.5 goes to the even 2, so the result is 0.2. Rounding halves upwards
    // would give 0.3.
    EXPECT_FLOAT_EQ(r->Critical, 0.2f);
    EXPECT_FLOAT_EQ(r->Chest, 12.3f);
    EXPECT_FLOAT_EQ(r->RingEnchant, 0.2f);
    EXPECT_FLOAT_EQ(r->AttackSpeed, 34.0f);
    // maxTimeToShoot is 7, so 7 - 3.4 leaves 3.6. The tolerance absorbs the float error of the
    // multiplication by 0.1.
    EXPECT_NEAR(units().maxTimeToShoot - 0.1f * r->AttackSpeed, 3.6f, 1e-5);
    EXPECT_EQ(r->Level, 1);
    EXPECT_EQ(r->Exp, 0.0f);
    EXPECT_EQ(r->Price, 120);
    EXPECT_EQ(r->NumberOfAmmoToReload, -1);
    EXPECT_EQ(r->NumberOfShootToUpgrade, 9);
    EXPECT_FLOAT_EQ(r->TimeCountdownSelect, 4.5f);
    EXPECT_EQ(r->UnlockAtLevel, 3);
    EXPECT_EQ(r->UnitName, "Unit 01");
    // The catalogue row itself is untouched.
    EXPECT_FLOAT_EQ(units().GetUnitDataByID("01")->Health, 12.34f);
}

struct StatCase {
    const char* name;
    // Pairs of upgrade name and count. Names that are not listed stay unset and count as zero.
    std::vector<std::pair<const char*, int>> counters;
    int level;
    // Expected results after both the upgrade stage and the level stage, each rounded to one
    // decimal.
    float health, damage, range, critical;
};

class UnitStatTable : public ProgressionFixture, public ::testing::WithParamInterface<StatCase> {};

// Counters and level are written straight to the preferences, so LoadUnitUpgradeData must follow
// to bring them into the controller before the stats are computed.
TEST_P(UnitStatTable, UpgradesGearFeedsAndLevels) {
    const StatCase& c = GetParam();
    StartGame();
    UseCatalogue({Row("05", 100, 50, 30, 300, 10)});
    for (auto& [name, n] : c.counters) prefs().SetInt(PrefKeys::UnitUpgrade("05", name), n);
    prefs().SetInt(PrefKeys::UnitLevel("05"), c.level);
    units().LoadUnitUpgradeData();
    auto r = units().GetUnitDataWithUpgradeByID("05");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Level, c.level);
    EXPECT_FLOAT_EQ(r->Health, c.health);
    EXPECT_FLOAT_EQ(r->Damage, c.damage);
    EXPECT_FLOAT_EQ(r->Range, c.range);
    EXPECT_FLOAT_EQ(r->Critical, c.critical);
}

// A stat's own counter says how many times growth is applied, and its gear feeds raise the rate by
// one point per upgrade. Health and damage start at 20 %, range at 8 % and critical at 10 %. Two
// Health and three Chest therefore give 23 % applied twice, while Chest alone is applied zero
// times. In EveryHealthFeed seven feeds make 27 %, so one upgrade turns 100 into 127. Level growth
// then compounds on the rounded result, level - 1 times.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitStatTable,
    ::testing::Values(
        // 100 x 1.23 x 1.23 = 151.29; level 3: 151.3 x 1.1 x 1.1 = 183.07.
        StatCase{"HealthAndChest", {{"Health", 2}, {"Chest", 3}}, 1, 151.3f, 50, 300, 10},
        StatCase{"HealthAndChestLevel3", {{"Health", 2}, {"Chest", 3}}, 3, 183.1f, 60.5f, 334.5f, 11.4f},
        // A feed without the stat's own counter does nothing.
        StatCase{"ChestOnly", {{"Chest", 5}, {"Ruby", 2}}, 1, 100, 50, 300, 10},
        StatCase{"EveryHealthFeed",
                 {{"Health", 1},
                  {"Chest", 1},
                  {"Pants", 1},
                  {"Gloves", 1},
                  {"Boots", 1},
                  {"HeartStone", 1},
                  {"Ruby", 1},
                  {"ChestEnchant", 1}},
                 1,
                 127,
                 50,
                 300,
                 10},
        // Damage 50 x 1.23 = 61.5 from Weapon, Pearl and WeaponEnchant.
        StatCase{"DamageFeeds",
                 {{"Damage", 1}, {"Weapon", 1}, {"Pearl", 1}, {"WeaponEnchant", 1}},
                 1,
                 100,
                 61.5f,
                 300,
                 10},
        StatCase{"DamageOtherFeeds",
                 {{"Damage", 1}, {"Cloak", 1}, {"Ring", 1}, {"Necklace", 1}, {"Amethyst", 1}},
                 1,
                 100,
                 62,
                 300,
                 10},
        // Range: 300 x 1.08 x 1.08 = 349.92; no gear feeds it.
        StatCase{"RangeHasNoFeed", {{"Range", 2}, {"Chest", 4}, {"Emerald", 4}}, 1, 100, 50, 349.9f, 10},
        // Critical 10 x 1.12 x 1.12 = 12.544.
        StatCase{
            "CriticalFeeds", {{"Critical", 2}, {"Emerald", 1}, {"RingEnchant", 1}}, 1, 100, 50, 300, 12.5f},
        StatCase{"CriticalPeridot", {{"Critical", 1}, {"Peridot", 3}}, 1, 100, 50, 300, 11.3f},
        // Level 5: x 1.1^4 on health and damage, x 1.056^4 on range, x 1.07^4 on critical.
        StatCase{"LevelFive", {}, 5, 146.4f, 73.2f, 373.1f, 13.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitFormula, GearValuesGrowOnePercentPerUpgradeAndPointSevenPerLevel) {
    StartGame();
    UnitData row = Row("02");
    // Gear() yields pointers to members, so this loop fills the gear fields without naming them,
    // and a field added to that list is covered at once.
    for (const UnitData::GearRef& g : UnitData::Gear()) row.*(g.value) = 20;
    UseCatalogue({row});
    // Each gear counter set to 3, level 1: 20 x 1.01^3 = 20.606.
    for (const UnitData::GearRef& g : UnitData::Gear())
        prefs().SetInt(PrefKeys::UnitUpgrade("02", g.name), 3);
    units().LoadUnitUpgradeData();
    auto r = units().GetUnitDataWithUpgradeByID("02");
    for (const UnitData::GearRef& g : UnitData::Gear()) EXPECT_FLOAT_EQ((*r).*(g.value), 20.6f) << g.name;

    // Level 2 on top: 20.6 x 1.007 = 20.744.
    prefs().SetInt(PrefKeys::UnitLevel("02"), 2);
    units().LoadUnitUpgradeData();
    r = units().GetUnitDataWithUpgradeByID("02");
    // This value depends on rounding between the two stages. Carrying the unrounded 20.606 into
    // the level step would give 20.7502, which rounds to 20.8 instead of 20.7.
    for (const UnitData::GearRef& g : UnitData::Gear()) EXPECT_FLOAT_EQ((*r).*(g.value), 20.7f) << g.name;
}

// One upgrade adds a tenth of the distance from the catalogue rating to 70, here 4, and that step
// stays the same for later upgrades. Ten of them therefore land exactly on 70.
TEST_F(UnitFormula, AttackSpeedReachesSeventyAfterTenUpgrades) {
    StartGame();
    UseCatalogue({Row("01", 100, 50, 30)});
    SetCounters("01", {{"AttackSpeed", 10}});
    auto r = units().GetUnitDataWithUpgradeByID("01");
    EXPECT_EQ(r->AttackSpeed, 70.0f);  // 30 + 4 x 10, and the level step adds 0
    float interval = units().maxTimeToShoot - 0.1f * r->AttackSpeed;
    // At 70 the formula leaves 7 - 7 = 0, which is no usable interval, so the minimum of 0.2 takes
    // over. The test applies this fallback itself; the controller only supplies the two limits.
    if (interval <= 0) interval = units().minTimeToShoot;
    EXPECT_FLOAT_EQ(interval, 0.2f);
}

// The three gear counters each add a flat point per upgrade to the attack speed. Unlike the feeds
// of health or damage, they count even when the stat's own counter is zero.
struct SpeedCase {
    float rating;
    int upgrades;
    int beryl, topaz, glovesEnchant;
    float expected;  // after the level step
};

class AttackSpeedTable : public ProgressionFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AttackSpeedTable, LinearStepsFromTheCatalogueRatingThenOneLevelStep) {
    const SpeedCase& c = GetParam();
    StartGame();
    UseCatalogue({Row("01", 100, 50, c.rating)});
    SetCounters("01", {{"AttackSpeed", c.upgrades},
                       {"Beryl", c.beryl},
                       {"Topaz", c.topaz},
                       {"GlovesEnchant", c.glovesEnchant}});
    // A tolerance is needed because steps such as 3.7 are not exact in binary and ten of them add
    // up to only nearly 37.
    EXPECT_NEAR(units().GetUnitDataWithUpgradeByID("01")->AttackSpeed, c.expected, 1e-4);
}

// The step per upgrade depends on the starting rating: from 50 it is 2, so three upgrades reach
// 56. The level step is then a tenth of what is left to 70, 1.4 here, for 57.4. Gear can push the
// rating past 70, and the level step then pulls it back by a tenth of the excess: 72 becomes 71.8.
INSTANTIATE_TEST_SUITE_P(Cases, AttackSpeedTable,
                         ::testing::Values(SpeedCase{30, 0, 0, 0, 0, 34},      // 30, step 4
                                           SpeedCase{30, 5, 0, 0, 0, 52},      // 50, step 2
                                           SpeedCase{50, 3, 0, 0, 0, 57.4f},   // 56, step 1.4
                                           SpeedCase{33, 10, 0, 0, 0, 70},     // 33 + 37 = 70 up to rounding
                                           SpeedCase{30, 10, 1, 0, 0, 70.9f},  // 71, step -0.1
                                           SpeedCase{30, 10, 0, 1, 1, 71.8f},  // 72, step -0.2
                                           SpeedCase{30, 0, 2, 1, 1, 37.6f},   // 34, step 3.6
                                           SpeedCase{70, 4, 0, 0, 0, 70},      // at the ceiling the step is 0
                                           SpeedCase{80, 0, 0, 0, 0, 79}));  // above it the step is negative

TEST_F(UnitFormula, LevelGrowthAppliesInPlaceAndTheAttackSpeedStepOnce) {
    StartGame();
    UnitData r = Row("01", 100, 50, 30, 300, 10);
    r.Pants = 10;
    // The second argument is the number of level steps to apply, not the level to reach, so 2
    // means growing twice. The returned reference is the argument itself, and a caller who still
    // needs the old values must copy them first.
    UnitData& same = units().GetUnitDataAfterUpgradeLevel(r, 2);
    EXPECT_EQ(&same, &r);
    EXPECT_FLOAT_EQ(r.Health, 121);  // 10 % twice
    EXPECT_FLOAT_EQ(r.Damage, 60.5f);
    EXPECT_FLOAT_EQ(r.Range, 334.5f);    // 5.6 % twice: 334.54
    EXPECT_FLOAT_EQ(r.Critical, 11.4f);  // 7 % twice: 11.449
    EXPECT_FLOAT_EQ(r.Pants, 10.1f);     // 0.7 % twice: 10.14
    EXPECT_FLOAT_EQ(r.AttackSpeed, 34);  // one step, not two
    EXPECT_EQ(r.Level, 1);               // other fields stay
}

// The in-battle rates differ by stat: health and damage grow 12 %, range 8 %, critical 10 % and
// gear values 1 %. Like the level growth, the call changes the record it is given.
TEST_F(UnitFormula, InBattleUpgradeGrowsTwelvePercentAndLeavesAttackSpeed) {
    StartGame();
    UnitData r = Row("01", 100, 50, 30, 300, 10);
    r.Boots = 10;
    r.Price = 80;
    units().GetUnitDataAfterUpgradeInGameplay(r, 1);
    EXPECT_FLOAT_EQ(r.Health, 112);
    EXPECT_FLOAT_EQ(r.Damage, 56);
    EXPECT_FLOAT_EQ(r.Range, 324);
    EXPECT_FLOAT_EQ(r.Critical, 11);
    EXPECT_FLOAT_EQ(r.Boots, 10.1f);
    EXPECT_FLOAT_EQ(r.AttackSpeed, 30);
    EXPECT_EQ(r.Price, 80);
    // Growth starts from the record's present values, so this call compounds on the first one and
    // the record has now been upgraded three times in all.
    units().GetUnitDataAfterUpgradeInGameplay(r, 2);
    EXPECT_FLOAT_EQ(r.Health, 140.5f);  // 112 x 1.12^2 = 140.49
}

TEST_F(UnitFormula, CalculateAttackSpeedPerUpgradeIsATenthOfTheDistanceToSeventy) {
    StartGame();
    EXPECT_FLOAT_EQ(units().CalculateAttackSpeedPerUpgrade(30), 4);
    EXPECT_FLOAT_EQ(units().CalculateAttackSpeedPerUpgrade(0), 7);
    // Above 70 the result is negative and is not clamped to zero: (70 - 75) / 10 = -0.5.
    EXPECT_FLOAT_EQ(units().CalculateAttackSpeedPerUpgrade(75), -0.5f);
}

TEST_F(UnitFormula, MaxExpGrowsTwoAndAHalfTimesPerLevel) {
    StartGame();
    // These are 100 x 2.5^(level - 1), rounded to one decimal. Level 5 gives 3906.25, a tie that
    // goes to the even digit and so to 3906.2.
    const float expected[] = {100, 250, 625, 1562.5f, 3906.2f, 9765.6f, 24414.1f, 61035.2f};
    for (int level = 1; level <= 8; ++level)
        EXPECT_FLOAT_EQ(units().GetMaxExpAtLevel(level), expected[level - 1]) << "level " << level;
    // Both calls give 5, although level and second argument differ.
    EXPECT_EQ(units().GetExpPerShootAtLevel(1, 30), 5);
    EXPECT_EQ(units().GetExpPerShootAtLevel(9, 70), 5);
}

// Counters and levels hand-edited to the ends of the int range: two gear counters at INT_MAX
// feed one stat without their sum wrapping to a negative percent, and a level of INT_MIN reads
// as level 1 (no growth) instead of wrapping to INT_MAX levels of it.
TEST_F(UnitFormula, CountersAtTheEndsOfTheIntRangeNeitherWrapNorShrinkAStat) {
    StartGame();
    UseCatalogue({Row("01")});
    // The weapon and ring counters (both feed damage), three damage upgrades and the level.
    const auto stats = [&](int gear, int level) {
        for (const char* name : {"Weapon", "Ring"}) prefs().SetInt(PrefKeys::UnitUpgrade("01", name), gear);
        // Damage needs a count of its own whenever gear is set, since feeds have no effect on a
        // stat with zero upgrades. The plain case keeps it at 0.
        prefs().SetInt(PrefKeys::UnitUpgrade("01", "Damage"), gear ? 3 : 0);
        prefs().SetInt(PrefKeys::UnitLevel("01"), level);
        units().LoadUnitUpgradeData();
        // Returned by value, so the records from several calls can be held side by side while the
        // stored counters change.
        return *units().GetUnitDataWithUpgradeByID("01");
    };
    const UnitData plain = stats(0, 1);
    const UnitData fed = stats(std::numeric_limits<int>::max(), 1);
    const UnitData fedLess = stats(1000, 1);
    // Equality is allowed, as the huge counter only has to do no worse than 1000. A wrapped sum
    // would turn the percentage negative and fail here.
    EXPECT_GE(fed.Damage, fedLess.Damage);
    EXPECT_GT(fedLess.Damage, plain.Damage);

    const UnitData lowest = stats(0, std::numeric_limits<int>::min());
    EXPECT_EQ(lowest.Health, plain.Health);
    EXPECT_EQ(lowest.Damage, plain.Damage);
    EXPECT_EQ(lowest.Range, plain.Range);
    EXPECT_EQ(units().GetMaxExpAtLevel(std::numeric_limits<int>::min()), units().GetMaxExpAtLevel(1));
}

// One gain of experience: the stored state, the amount added, the two numbers returned, and the
// state expected in the preferences afterwards.
struct ExpCase {
    const char* name;
    int level;
    float storedExp;
    float add;
    // The pair returned by IncreaseExp: levels gained, then a whole number of points. After a
    // level-up these are the points left towards the next level; without one they are the added
    // amount with its fraction cut off.
    int ups, carried;
    int newLevel;
    float newExp;
};

class IncreaseExpTable : public ProgressionFixture, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(IncreaseExpTable, LevelsUpAndCarriesTheRest) {
    const ExpCase& c = GetParam();
    StartGame();
    UseCatalogue({Row("03")});
    prefs().SetInt(PrefKeys::UnitLevel("03"), c.level);
    prefs().SetFloat(PrefKeys::UnitExp("03"), c.storedExp);
    units().LoadUnitUpgradeData();
    // Without this frame a save requested earlier could still be pending, and the last check could
    // not tell whether IncreaseExp had asked for one.
    Step();  // any earlier save is written
    ASSERT_FALSE(prefs().saveRequested());

    auto result = units().IncreaseExp(c.add, "03");
    EXPECT_EQ(result[0], c.ups);
    EXPECT_EQ(result[1], c.carried);
    EXPECT_EQ(prefs().GetInt(PrefKeys::UnitLevel("03"), 1), c.newLevel);
    EXPECT_FLOAT_EQ(prefs().GetFloat(PrefKeys::UnitExp("03")), c.newExp);
    // Reread at once, but not saved here.
    EXPECT_EQ(units().GetUnitUpgradeDataByID("03")->Level, c.newLevel);
    EXPECT_FLOAT_EQ(units().GetUnitUpgradeDataByID("03")->Exp, c.newExp);
    EXPECT_FALSE(prefs().saveRequested());
}

// Each level-up subtracts the current level's need, 100, then 250, then 625. From level 2, 200
// stored plus 700 makes 900; minus 250 and 625 leaves 25 at level 4. Reaching the need exactly is
// enough to level up. In NoLevelUp, 30 + 50.7 is stored as 80.7, but the returned number is 50,
// from the added amount alone.
INSTANTIATE_TEST_SUITE_P(Cases, IncreaseExpTable,
                         ::testing::Values(ExpCase{"ExactlyFills", 1, 0, 100, 1, 0, 2, 0},
                                           ExpCase{"TwoLevelUps", 1, 0, 400, 2, 50, 3, 50},
                                           ExpCase{"NoLevelUp", 1, 30, 50.7f, 0, 50, 1, 80.7f},
                                           ExpCase{"StoredExpCounts", 1, 90, 20, 1, 10, 2, 10},
                                           ExpCase{"FromLevelTwo", 2, 200, 700, 2, 25, 4, 25},
                                           ExpCase{"Zero", 4, 12.5f, 0, 0, 0, 4, 12.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitFormula, IncreaseExpRaisesTheLevelOfComputedStats) {
    StartGame();
    UseCatalogue({Row("03", 100)});
    units().IncreaseExp(100, "03");
    // No reload is called in between: IncreaseExp has already refreshed the controller's records,
    // so the new level's 10 % shows at once.
    EXPECT_FLOAT_EQ(units().GetUnitDataWithUpgradeByID("03")->Health, 110);
}

TEST_F(UnitFormula, UnknownIdsGiveNone) {
    StartGame();
    UseCatalogue({Row("01")});
    EXPECT_EQ(units().GetUnitDataByID("99"), nullptr);
    EXPECT_EQ(units().GetUnitUpgradeDataByID("99"), nullptr);
    EXPECT_FALSE(units().GetUnitDataWithUpgradeByID("99").has_value());
    EXPECT_FALSE(units().CheckUnitUnlocked("99"));
    auto result = units().IncreaseExp(500, "99");
    EXPECT_EQ(result[0], 0);
    // An unknown ID must not create preference keys, or stray progress would be stored for a unit
    // that does not exist.
    EXPECT_FALSE(prefs().HasKey(PrefKeys::UnitLevel("99")));
}

TEST_F(UnitFormula, CountersOfLevelExpAndUnknownNamesReadZero) {
    StartGame();
    UseCatalogue({Row("01")});
    prefs().SetInt(PrefKeys::UnitLevel("01"), 4);
    SetCounters("01", {{"Damage", 3}});
    EXPECT_EQ(units().GetCurrentUpgradedStats("01", UnitUpgradeType::Damage), 3);
    // Level and Exp are valid values of the type but are not upgrade counters, so they read 0 even
    // though level 4 is stored.
    EXPECT_EQ(units().GetCurrentUpgradedStats("01", UnitUpgradeType::Level), 0);
    EXPECT_EQ(units().GetCurrentUpgradedStats("01", UnitUpgradeType::Exp), 0);
    EXPECT_EQ(units().GetCurrentUpgradedStats("01", "Shield"), 0);
    // An unknown name counts as zero upgrades and so gets the first price, not an error.
    EXPECT_EQ(units().GetStarRequireUpgrade("01", "Shield"), 150);
}

TEST_F(UnitFormula, StarPricesDoublePerUpgradeOfTheSameType) {
    StartGame();
    UseCatalogue({Row("01")});
    // The price is 150 x 2^n, which reaches 76800 at n = 9.
    int expected = 150;
    for (int n = 0; n <= 9; ++n) {
        SetCounters("01", {{"Critical", n}});
        EXPECT_EQ(units().GetStarRequireUpgrade("01", "Critical"), expected) << "n = " << n;
        expected *= 2;
    }
    // A hand-edited counter prices at the largest int instead of wrapping to a negative price.
    for (int n : {40, 1000, 2147483647}) {
        // An int holds 150 x 2^23 but not 150 x 2^24, so these counts are all beyond the last
        // price that fits.
        SetCounters("01", {{"Critical", n}});
        EXPECT_EQ(units().GetStarRequireUpgrade("01", "Critical"), std::numeric_limits<int>::max()) << "n = " << n;
    }
}

TEST_F(UnitFormula, BuyingAnUpgradeTakesTheShownPriceAndDoublesOnlyThatPrice) {
    StartGame();
    UseCatalogue({Row("01", 100), Row("02", 100)});
    stats().Star(10000);
    for (int bought = 0; bought < 3; ++bought) {
        // The price must be read before the purchase, because buying raises the counter and with
        // it the next price.
        const int price = units().GetStarRequireUpgrade("01", "Health");
        const int before = stats().Star();
        auto r = units().doUpgradeUnitData("01", "Health");
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(stats().Star(), before - price);
        EXPECT_EQ(prefs().GetInt(PrefKeys::UnitUpgrade("01", "Health")), bought + 1);
        EXPECT_EQ(units().GetCurrentUpgradedStats("01", "Health"), bought + 1);
        EXPECT_FLOAT_EQ(r->Health, units().GetUnitDataWithUpgradeByID("01")->Health);
    }
    EXPECT_EQ(stats().Star(), 10000 - 150 - 300 - 600);
    EXPECT_FLOAT_EQ(units().GetUnitDataWithUpgradeByID("01")->Health, 172.8f);  // 1.2^3
    // Unlike IncreaseExp, a purchase asks for a save itself.
    EXPECT_TRUE(prefs().saveRequested());
    // Other types and other units keep their first price.
    EXPECT_EQ(units().GetStarRequireUpgrade("01", "Health"), 1200);
    EXPECT_EQ(units().GetStarRequireUpgrade("01", "Damage"), 150);
    EXPECT_EQ(units().GetStarRequireUpgrade("02", "Health"), 150);
    // Neither the balance nor the cap is checked here.
    stats().Star(0);
    // With a balance of 0 the purchase still goes through and leaves -150, so a caller must
    // compare the balance with the price before calling.
    units().doUpgradeUnitData("02", "Range");
    EXPECT_EQ(stats().Star(), -150);
}

}  // namespace
}  // namespace progression_test

// The gear list and the general field table describe the same members separately. This test keeps
// them in step, so that a gear name leads to the same field through either of them.
TEST(UnitDataGear, IsTheRunOfGearFieldsFromChestToRingEnchant) {
    const auto& gear = UnitData::Gear();
    EXPECT_STREQ(gear.front().name, "Chest");
    EXPECT_STREQ(gear.back().name, "RingEnchant");
    for (const UnitData::GearRef& g : gear) {
        const UnitData::FieldRef* f = UnitData::FindField(g.name);
        ASSERT_NE(f, nullptr) << g.name;
        // Two null member pointers compare equal, so the comparison below would prove nothing
        // without this check.
        EXPECT_NE(g.value, nullptr) << g.name;
        EXPECT_EQ(g.value, f->number) << g.name;
    }
}
