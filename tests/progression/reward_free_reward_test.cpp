// Free gifts: who is offered them, the drawn gift growing with progress and staying the same
// until taken, the 15-minute gate, and stored dates from damaged stores or shifted clocks.
#include <climits>
#include <optional>
#include <string>

#include "battle/level_data_controller.hpp"
#include "engine/time/wall_clock.hpp"
#include "progression/free_reward_controller.hpp"
#include "progression/progression_fixture.hpp"

namespace progression_test {
namespace {

using Pair = FreeRewardController::Pair;
// Fifteen minutes in seconds, the unit of the clock and of the TimeRemaining calls, so it can be
// added to Now() directly.
constexpr int kVideoGate = 15 * 60;

// The argument is the furthest level completed, so 3 means the fourth level has just opened; 2 and
// 3 are the two sides of the limit.
TEST(FreeRewardRules, OfferedFromTheFourthLevelOn) {
    struct Case {
        int lastLevel;
        bool offered;
    };
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{10, true}})
        EXPECT_EQ(FreeRewardController::IsOffered(c.lastLevel), c.offered) << c.lastLevel;
}

// A factor that takes 50 to 98 takes 2 to about 3.9, and the expected 3 shows that the fraction is
// cut, not rounded.
TEST(FreeRewardRules, GiftsGrowPerCompletedLevelAndAreTruncated) {
    EXPECT_EQ(FreeRewardController::Grow({2, 50}, 10), (Pair{3, 98}));
    EXPECT_EQ(FreeRewardController::Grow({1, 40}, 0), (Pair{1, 40}));
    // Growth multiplies the base, so a zero count stays zero at every level instead of being
    // lifted to some minimum.
    EXPECT_EQ(FreeRewardController::Grow({0, 0}, 20), (Pair{0, 0}));
    // A hand-edited furthest level: the largest gift, never a negative one.
    EXPECT_EQ(FreeRewardController::Grow({2, 50}, 100000), (Pair{INT_MAX, INT_MAX}));
}

// An empty optional means that no gift is pending, which differs from "0-0", a valid gift of
// nothing.
TEST(FreeRewardRules, PendingGiftTextsThatAreNotTwoCountsAreNoGift) {
    struct Case {
        const char* text;
        std::optional<Pair> gift;
    };
    // The refused texts cover a missing count on either side, a negative second count, letters and
    // a third count. The empty text matters most, because that is what the store reads after a
    // gift is taken.
    const Case cases[] = {{"2-55", Pair{2, 55}}, {"0-0", Pair{0, 0}}, {"", std::nullopt},
                          {"abc", std::nullopt}, {"2-", std::nullopt}, {"-5", std::nullopt},
                          {"3--1", std::nullopt}, {"12-x", std::nullopt}, {"1-2-3", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(FreeRewardController::ParsePending(c.text), c.gift) << c.text;
}

class FreeReward : public ProgressionFixture {
  protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        StartGame();
        // The level controller exists only once the game has started, and SetLastLevel
        // dereferences it, so the set-up stops here if it is absent.
        ASSERT_NE(Master::LevelData.Get(), nullptr);
    }
    void SetLastLevel(int level) { Master::LevelData->lastLevel = level; }
    int64_t Now() { return world().clock().Now(); }
};

TEST_F(FreeReward, NeverTakenMeansTheGateIsOpen) {
    EXPECT_EQ(FreeRewardController::TimeRemainingWatchVideo(), 0);
    EXPECT_TRUE(FreeRewardController::IsCanGetFreeReward());
}

TEST_F(FreeReward, TheDrawnGiftIsKeptUntilItIsTaken) {
    SetLastLevel(10);
    // The draw is random, so the test checks it against the grown ends of the base ranges rather
    // than one exact pair.
    const Pair first = FreeRewardController::GetReward(FreeRewardController::WatchVideo);
    // Bases 1..2 gems and 40..60 stars, grown by ten levels.
    EXPECT_GE(first[0], FreeRewardController::Grow({1, 40}, 10)[0]);
    EXPECT_LE(first[0], FreeRewardController::Grow({2, 60}, 10)[0]);
    EXPECT_GE(first[1], FreeRewardController::Grow({1, 40}, 10)[1]);
    EXPECT_LE(first[1], FreeRewardController::Grow({2, 60}, 10)[1]);
    // The gift is stored after growth as "gems-stars", the form that ParsePending reads.
    EXPECT_EQ(prefs().GetString(PrefKeys::CurrentWatchVideoReward),
              std::to_string(first[0]) + "-" + std::to_string(first[1]));
    // A further ten levels would enlarge a new draw, so getting the first pair back shows that it
    // is neither redrawn nor grown again.
    SetLastLevel(20);
    EXPECT_EQ(FreeRewardController::GetReward(FreeRewardController::WatchVideo), first);

    // A stored gift is returned as it stands.
    prefs().SetString(PrefKeys::CurrentWatchVideoReward, "3-98");
    EXPECT_EQ(FreeRewardController::GetReward(FreeRewardController::WatchVideo), (Pair{3, 98}));
    // A kind that does not exist gets a zero pair, and the Facebook key must stay unwritten, so
    // such a kind does not fall through to the other gift.
    EXPECT_EQ(FreeRewardController::GetReward(7), (Pair{0, 0}));
    EXPECT_FALSE(prefs().HasKey(PrefKeys::CurrentShareFacebookReward)) << "an unknown kind wrote a gift";
}

TEST_F(FreeReward, TakingTheGiftPaysItAndShutsTheGateForFifteenMinutes) {
    prefs().SetString(PrefKeys::CurrentWatchVideoReward, "2-55");
    const int gems = stats().Gem();
    const int stars = stats().Star();
    EXPECT_EQ(FreeRewardController::TakeWatchVideoReward(), (Pair{2, 55}));
    EXPECT_EQ(stats().Gem(), gems + 2);
    EXPECT_EQ(stats().Star(), stars + 55);
    EXPECT_EQ(prefs().GetString(PrefKeys::CurrentWatchVideoReward), "");
    // The stored date is the end of the wait, not the moment of taking.
    EXPECT_EQ(prefs().GetString(PrefKeys::DateTimeGetRewardWatchVideo), kv::WallClock::Format(Now() + kVideoGate));
    EXPECT_EQ(FreeRewardController::TimeRemainingWatchVideo(), kVideoGate);
    EXPECT_FALSE(FreeRewardController::IsCanGetFreeReward());

    // Shut: nothing more is paid.
    EXPECT_EQ(FreeRewardController::TakeWatchVideoReward(), (Pair{0, 0}));
    EXPECT_EQ(stats().Gem(), gems + 2);

    // Advancing by exactly the gate length is enough: the gate opens when the remaining time
    // reaches 0.
    world().clock().Advance(kVideoGate);
    EXPECT_TRUE(FreeRewardController::IsCanGetFreeReward());
    // The emptied text makes the next take draw a new gift. The smallest star base is 40, so its
    // star count must be above zero whatever is drawn.
    EXPECT_GT(FreeRewardController::TakeWatchVideoReward()[1], 0);
}

TEST_F(FreeReward, AHugeGiftFillsTheWalletToTheTopWithoutWrapping) {
    SetLastLevel(100000);
    stats().Gem(100);
    // A debt of 500 leaves room for the whole gift, so the stars end at INT_MAX - 500, while 100
    // gems plus INT_MAX would overflow and must stop at INT_MAX.
    stats().Star(-500);
    const Pair gift = FreeRewardController::TakeWatchVideoReward();
    EXPECT_EQ(gift, (Pair{INT_MAX, INT_MAX}));
    EXPECT_EQ(stats().Gem(), INT_MAX);
    EXPECT_EQ(stats().Star(), INT_MAX - 500);
}

TEST_F(FreeReward, StoredGateDatesFromDamagedStoresOrShiftedClocksGiveASaneWait) {
    struct Case {
        const char* what;
        std::string date;
        int remaining;
    };
    // Read once, so every case date is measured from the same moment.
    const int64_t now = Now();
    const Case cases[] = {
        {"unparsable", "soon", 0},
        {"a month that does not exist", "2026-13-01 00:00:00", 0},
        {"clock moved forward by days", kv::WallClock::Format(now - 2 * 86400), 0},
        {"clock moved back by days", kv::WallClock::Format(now + 3 * 86400), kVideoGate},
        {"a plain wait", kv::WallClock::Format(now + 100), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().SetString(PrefKeys::DateTimeGetRewardWatchVideo, c.date);
        EXPECT_EQ(FreeRewardController::TimeRemainingWatchVideo(), c.remaining);
        EXPECT_EQ(FreeRewardController::IsCanGetFreeReward(), c.remaining == 0);
    }
    // The pulled-in wait runs down like any other.
    prefs().SetString(PrefKeys::DateTimeGetRewardShareFacebook, kv::WallClock::Format(now + 9 * 86400));
    // The sharing gate is capped at one day, so nine days ahead is cut to 86400 seconds.
    EXPECT_EQ(FreeRewardController::TimeRemainingShareFacebook(), 86400);
    Step(60);
    // One second less shows that the first read also moved the stored date. Had it only capped the
    // answer, the date would still be almost nine days off and the result would be 86400 again.
    EXPECT_EQ(FreeRewardController::TimeRemainingShareFacebook(), 86399);
}

}  // namespace
}  // namespace progression_test
