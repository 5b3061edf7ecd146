// What a decided battle earns and records: the star rule, the star and gem rewards in both
// modes, the recording of normal and hard progress, and the units' experience.
#include "screens/level_result.hpp"

#include <string>
#include <vector>

#include "battle/battle_fixture.hpp"
#include "core/pref_keys.hpp"
#include "screens/reward_controller.hpp"

using battle_test::BattleFixture;
using battle_test::LevelRow;
using battle_test::SequenceRow;

namespace {

// Rates pairs of dead and allowed units on both sides of each limit. Less than 20 % lost keeps
// three stars, 20 % up to and including 40 % gives two, and more gives one. With nothing allowed
// there is no share to compute, and the rating is one star even without a loss.
TEST(LevelResultStarRule, RatesByTheShareOfUnitsLost) {
    struct Case {
        int dead, allowed, stars;
    };
    const Case cases[] = {
        {0, 5, 3},  {1, 5, 2},  {3, 5, 1},  {2, 5, 2},  // 0 %, 20 %, 60 %, 40 %
        {1, 6, 3},                                      // 16.7 %
        {2, 10, 2}, {8, 20, 2}, {9, 20, 1},             // 20 %, 40 %, 45 %
        {5, 5, 1},  {7, 5, 1},                          // 100 %, beyond
        {0, 0, 1},  {3, 0, 1},                          // nothing allowed: one star
    };
    for (Case k : cases)
        EXPECT_EQ(LevelResult::StarRule(k.dead, k.allowed), k.stars) << k.dead << " of " << k.allowed;
}

// Runs the result code on a real battle but calls it directly in most tests, so no results dialog
// is needed. Record rates the battle as it stands and stores the outcome, while Decide only rates
// it; a test therefore sets progress and counters before either call.
class LevelResultTest : public BattleFixture {
  protected:
    // Twenty levels; level i allows 5 units to die. The battle never ends by itself.
    void StartLevel(int level, GameDifficult difficulty = GameDifficult::Normal) {
        std::vector<LevelRow> levels;
        // Twenty levels are needed because the reward table below goes up to level 20.
        for (int i = 1; i <= 20; ++i)
            levels.push_back({i, 3, 5, 5, 100, {{SequenceRow{1000, {{"01", 1}}}}}});
        WriteContent(levels);
        StartBattle(level, difficulty);
    }
};

TEST_F(LevelResultTest, RewardsFollowTheLevelTheStarsAndTheProgressBefore) {
    struct Case {
        int level, stars;
        GameDifficult difficulty;
        bool first;  // first completion in that mode
        int starReward, gemReward;
    };
    // Level 10 with two stars shows the rule: 500 grown twice by 10 % is 605, a replay pays half,
    // cut to 302, and hard mode doubles it to 1210. Gems keep their fraction until the end: 8
    // grown twice by 5 % is 8.82, which gives 8, but 17 in hard mode and not 16.
    const Case cases[] = {
        {1, 1, GameDifficult::Normal, true, 55, 3},     {1, 1, GameDifficult::Normal, false, 27, 1},
        {1, 3, GameDifficult::Normal, true, 66, 4},     {1, 3, GameDifficult::Normal, false, 33, 2},
        {2, 3, GameDifficult::Normal, true, 133, 4},    {2, 3, GameDifficult::Normal, false, 66, 2},
        {10, 2, GameDifficult::Normal, true, 605, 8},   {10, 2, GameDifficult::Normal, false, 302, 4},
        {20, 3, GameDifficult::Normal, true, 1331, 15}, {20, 3, GameDifficult::Normal, false, 665, 7},
        {10, 2, GameDifficult::Hard, true, 1210, 17},   {10, 2, GameDifficult::Hard, false, 605, 8},
        {20, 3, GameDifficult::Hard, true, 2662, 30},   {20, 3, GameDifficult::Hard, false, 1331, 15},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.level) + " with " + std::to_string(k.stars) +
                     (k.difficulty == GameDifficult::Hard ? " hard" : " normal") +
                     (k.first ? " first" : " replay"));
        Master::ResetStatics();
        StartLevel(k.level, k.difficulty);
        // The other mode's progress must not count.
        if (k.difficulty == GameDifficult::Hard) {
            levels().lastLevel = 20;
            // A level is a first completion when the furthest level of its mode lies below it, so
            // one level less makes it new and the same number makes it a replay.
            levels().lastLevelHard(k.first ? k.level - 1 : k.level);
        } else {
            levels().lastLevel = k.first ? k.level - 1 : k.level + 3;
            levels().lastLevelHard(20);
        }
        // The totals before the calls; the rewards are checked as differences from them.
        const int star = stats().Star();
        const int gem = stats().Gem();
        // Despite their names these two calls also credit the reward, as the changed totals below
        // show. Calling either one again would pay twice.
        EXPECT_EQ(RewardController::GetStarReward(k.level, k.stars), k.starReward);
        EXPECT_EQ(RewardController::GetGemReward(k.level, k.stars), k.gemReward);
        EXPECT_EQ(stats().Star() - star, k.starReward);
        EXPECT_EQ(stats().Gem() - gem, k.gemReward);
        // The default of -1 cannot be a real total, so a key that was not written fails the check.
        EXPECT_EQ(prefs().GetInt(PrefKeys::Star, -1), stats().Star());
        EXPECT_EQ(prefs().GetInt(PrefKeys::Gem, -1), stats().Gem());
    }
}

TEST_F(LevelResultTest, ANormalVictoryIsRecordedWithItsStarsAndRewards) {
    // Level 3, first completion, no unit lost: 3 stars; 150 grown 3 times by 10 % is 199.6.
    StartLevel(3);
    // Level 2 as the furthest makes level 3 new, so the full reward is due.
    levels().lastLevel = 2;
    // No unit is lost and no zombie has escaped at this point, which Record takes as a victory
    // although the battle was not played to its end.
    LevelResult r = LevelResult::Record();
    EXPECT_TRUE(r.isVictory);
    EXPECT_FALSE(r.isPlayedThisLevel);
    EXPECT_EQ(r.level, 3);
    EXPECT_EQ(r.difficulty, GameDifficult::Normal);
    EXPECT_EQ(r.star, 3);
    EXPECT_EQ(r.starRewardValue, 199);
    EXPECT_EQ(r.gemRewardValue, 5);  // 4.5 grown three times by 5 % is 5.2
    EXPECT_EQ(stats().Star(), 199);
    EXPECT_EQ(stats().Gem(), 5);
    EXPECT_EQ(stats().TimesLevelComplete(), 1);
    EXPECT_EQ(levels().lastLevel, 3);
    EXPECT_EQ(prefs().GetInt(PrefKeys::LastLevel, 0), 3);
    EXPECT_EQ(levels().GetStarAtLevel(3), 3);
    EXPECT_EQ(levels().lastLevelHard(), 0);
}

TEST_F(LevelResultTest, AReplayHalvesTheRewardsAndOverwritesTheStars) {
    StartLevel(3);
    // A furthest level of 7 puts level 3 among those already played. The three stars stored next
    // are there to be replaced by a worse rating.
    levels().lastLevel = 7;
    levels().SetStarAtLevel(3, 3);
    gameplay().unitsDead = 3;  // 60 % of 5: one star
    LevelResult r = LevelResult::Record();
    EXPECT_TRUE(r.isVictory);
    EXPECT_TRUE(r.isPlayedThisLevel);
    EXPECT_EQ(r.unitsLost, 3);
    EXPECT_EQ(r.star, 1);
    EXPECT_EQ(r.starRewardValue, 82);  // 165 / 2
    EXPECT_EQ(r.gemRewardValue, 2);    // 4.7 / 2
    // A replay must not pull the furthest level back from 7 to 3, although it does lower the
    // level's stars and counts as one more completion.
    EXPECT_EQ(levels().lastLevel, 7);
    EXPECT_EQ(levels().GetStarAtLevel(3), 1);
    EXPECT_EQ(stats().TimesLevelComplete(), 1);
}

TEST_F(LevelResultTest, HardProgressOnlyGrows) {
    struct Case {
        const char* name;
        int lastHardBefore, level;
        int lastHardAfter;
        int starReward;
    };
    // The star reward is cut to a whole number before hard mode doubles it: 302.5 becomes 302 and
    // then 604, not 605. The replay halves that again to 302.
    const Case cases[] = {
        {"first hard completion", 4, 5, 5, 2 * 302},  // 250 grown by 10 % twice: 302.5
        {"an earlier hard level again", 9, 5, 9, 302},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Master::ResetStatics();
        StartLevel(k.level, GameDifficult::Hard);
        levels().lastLevel = 20;
        levels().lastLevelHard(k.lastHardBefore);
        gameplay().unitsDead = 1;  // 20 %: two stars
        LevelResult r = LevelResult::Record();
        EXPECT_TRUE(r.isVictory);
        EXPECT_EQ(r.difficulty, GameDifficult::Hard);
        EXPECT_EQ(r.star, 2);
        EXPECT_EQ(r.starRewardValue, k.starReward);
        // The furthest hard level moves from 4 to 5 on a new completion but stays at 9 when level
        // 5 is repeated.
        EXPECT_EQ(levels().lastLevelHard(), k.lastHardAfter);
        EXPECT_EQ(prefs().GetInt(PrefKeys::LastLevelHard, 0), k.lastHardAfter);
        EXPECT_EQ(levels().GetStarAtLevelHard(k.level), 2);
        // Normal progress is untouched.
        EXPECT_EQ(levels().lastLevel, 20);
        // Hard stars are stored apart from the normal ones, so the same level still has none in
        // normal mode.
        EXPECT_EQ(levels().GetStarAtLevel(k.level), 0);
    }
}

TEST_F(LevelResultTest, ADefeatRecordsNothing) {
    StartLevel(2);
    levels().lastLevel = 1;
    // A single escaped zombie is enough to turn the result into a defeat.
    gameplay().zombiesEscaped = 1;
    // 400 would be worth two level-ups after a victory, so a unit still on level 1 shows that the
    // experience was dropped.
    gameplay().UnitGetExp("01", 400);
    LevelResult r = LevelResult::Record();
    EXPECT_FALSE(r.isVictory);
    EXPECT_EQ(r.star, 0);
    EXPECT_EQ(r.starRewardValue, 0);
    EXPECT_EQ(r.gemRewardValue, 0);
    EXPECT_EQ(stats().Star(), 0);
    EXPECT_EQ(stats().Gem(), 0);
    EXPECT_EQ(stats().TimesLevelComplete(), 0);
    EXPECT_EQ(levels().lastLevel, 1);
    EXPECT_EQ(levels().GetStarAtLevel(2), 0);
    EXPECT_EQ(prefs().GetInt(PrefKeys::UnitLevel("01"), 1), 1);
    EXPECT_EQ(prefs().GetFloat(PrefKeys::UnitExp("01"), 0), 0.0f);
}

TEST_F(LevelResultTest, AVictoryGivesEveryUnitItsBattleExperience) {
    StartLevel(1);
    // 400 at level 1 with nothing stored: two level-ups (100 + 250), 50 into level 3.
    gameplay().UnitGetExp("01", 400);
    gameplay().UnitGetExp("02", 30);
    prefs().SetInt(PrefKeys::UnitLevel("03"), 2);
    prefs().SetFloat(PrefKeys::UnitExp("03"), 200);
    // The values were written straight to the store, so the units have to read them again before
    // the result adds to them.
    units().LoadUnitUpgradeData();
    // 200 stored and 50 earned make exactly the 250 that level 2 needs, so the unit moves to level
    // 3 with nothing left over.
    gameplay().UnitGetExp("03", 50);  // exactly fills level 2's bar
    LevelResult r = LevelResult::Record();
    ASSERT_TRUE(r.isVictory);
    struct Expected {
        const char* id;
        int level;
        float exp;
    };
    // Unit "04" earned nothing and still has to be stored with level 1 and no experience: the
    // defaults used below, 0 and -1, would fail if its keys were missing.
    for (Expected e :
         {Expected{"01", 3, 50}, Expected{"02", 1, 30}, Expected{"03", 3, 0}, Expected{"04", 1, 0}}) {
        EXPECT_EQ(prefs().GetInt(PrefKeys::UnitLevel(e.id), 0), e.level) << e.id;
        EXPECT_FLOAT_EQ(prefs().GetFloat(PrefKeys::UnitExp(e.id), -1), e.exp) << e.id;
    }
}

TEST_F(LevelResultTest, TheResultCarriesTheBattlesCounts) {
    StartLevel(4, GameDifficult::Normal);
    const double start = gameplay().battleStartTime;
    Run(5.0);
    gameplay().unitsDead = 2;
    gameplay().enemiesKilled = 17;
    // Decide fills in the same counts as Record but leaves the store alone, which the last two
    // checks confirm.
    LevelResult r = LevelResult::Decide();
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(r.difficulty, GameDifficult::Normal);
    EXPECT_EQ(r.unitsLost, 2);
    EXPECT_EQ(r.enemiesKilled, 17);
    // The time is counted from battleStartTime and not from the start of the test, so whatever
    // passed before the battle began is left out.
    EXPECT_DOUBLE_EQ(r.gameTime, Now() - start);
    EXPECT_NEAR(r.gameTime, 5.0, 1e-9);
    // Deciding records nothing.
    EXPECT_EQ(stats().TimesLevelComplete(), 0);
    EXPECT_EQ(levels().lastLevel, 0);
}

TEST_F(LevelResultTest, TheBattleRecordsItsOwnResultWithoutAResultsScreen) {
    StartLevel(1);
    gameplay().unitsDead = 1;
    // 100 of the 120 lift the unit to level 2, and 20 remain.
    gameplay().UnitGetExp("01", 120);
    gameplay().InstantWin();
    // Longer than the wait between the decision and the results, so the battle has recorded by
    // itself; Record is not called here.
    Run(3.2);
    ASSERT_TRUE(gameplay().lastResult.has_value());
    // Refers to the result held by the gameplay controller, so it is valid as long as that battle
    // and its result are.
    const LevelResult& r = *gameplay().lastResult;
    EXPECT_TRUE(r.isVictory);
    EXPECT_EQ(r.star, 2);
    EXPECT_EQ(r.starRewardValue, 60);  // 50 grown twice by 10 %: 60.5
    EXPECT_EQ(stats().Star(), 60);
    EXPECT_EQ(levels().lastLevel, 1);
    EXPECT_EQ(levels().GetStarAtLevel(1), 2);
    EXPECT_EQ(prefs().GetInt(PrefKeys::UnitLevel("01"), 0), 2);
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 0.0f);
}

}  // namespace
