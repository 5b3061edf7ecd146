// The experience boost: factor, countdown and text from the store, a new boost replacing a
// running one, and wall-clock jumps either way never giving a negative or stuck countdown.
#include <cstdint>
#include <string>

#include "engine/time/wall_clock.hpp"
#include "progression/boost_exp_controller.hpp"
#include "progression/progression_fixture.hpp"

namespace progression_test {
namespace {

// Checks the experience boost through its controller, two store keys and a wall clock the tests
// move by hand. SetBoosting writes the type and the end date; the time left, the boosting flag and
// the factor then follow from those keys and the clock. A boost needs a type from 1 to 3 and time
// left; its factor is the type plus one, otherwise 1. SetUp starts the game first, since every
// later call goes through the static instance.
constexpr int64_t kDay = 86400;

class BoostEXP : public ProgressionFixture {
  protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        StartGame();
        ASSERT_NE(BoostEXPController::Instance(), nullptr);
    }
    BoostEXPController& boost() { return *BoostEXPController::Instance(); }
    int64_t Now() { return world().clock().Now(); }
    void StepSeconds(int seconds) { Step(seconds * 60); }
};

TEST(BoostEXPText, HoursMinutesSecondsWithoutLeadingZerosOrDays) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Hours wrap at a day: 86400 + 3661 seconds leaves 3661, shown as 1:1:1. A negative time reads
    // as zero.
    for (const Case& c : {Case{0, "0:0:0"}, Case{5 * 3600 + 3 * 60 + 9, "5:3:9"}, Case{kDay - 1, "23:59:59"},
                          Case{kDay, "0:0:0"}, Case{kDay + 3661, "1:1:1"}, Case{-5, "0:0:0"}})
        EXPECT_EQ(BoostEXPController::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(BoostEXP, NeverBoostedMeansNoBoostAndFactorOne) {
    EXPECT_FALSE(boost().IsBoosting());
    EXPECT_EQ(boost().TimeRemaining(), 0.0f);
    EXPECT_EQ(boost().BoostType(), 0);
    EXPECT_EQ(BoostEXPController::ExpFactor(), 1);
}

TEST_F(BoostEXP, AChosenBoostRunsOneDayThenEndsKeepingItsType) {
    boost().SetBoosting(2, 1);
    EXPECT_EQ(prefs().GetString(PrefKeys::BoostEXPDateTimeEnd), kv::WallClock::Format(Now() + kDay));
    EXPECT_EQ(prefs().GetInt(PrefKeys::BoostEXPType), 2);
    EXPECT_TRUE(boost().IsBoosting());
    EXPECT_EQ(BoostEXPController::ExpFactor(), 3);
    StepSeconds(1);
    EXPECT_EQ(boost().getTimeRemainingString(), "23:59:59");

    // One second has already passed, so 1 + 86399 lands exactly on the end, where the boost is
    // over. The type stays 2, so the factor has to depend on the time left too.
    world().clock().Advance(kDay - 1);
    EXPECT_FALSE(boost().IsBoosting());
    EXPECT_EQ(boost().BoostType(), 2);
    EXPECT_EQ(BoostEXPController::ExpFactor(), 1);
}

TEST_F(BoostEXP, AHandEditedTypeOutsideTheBoostsSoldIsNoBoost) {
    struct Case {
        int type;
        bool boosting;
        int factor;
    };
    // Each round writes a fresh end date, so the type alone decides. For INT32_MAX, adding one
    // before checking the range would overflow.
    for (const Case& c : {Case{-1, false, 1}, Case{0, false, 1}, Case{1, true, 2}, Case{3, true, 4},
                          Case{4, false, 1}, Case{1000, false, 1}, Case{INT32_MAX, false, 1}}) {
        SCOPED_TRACE(c.type);
        boost().SetBoosting(c.type, 1);
        EXPECT_EQ(boost().IsBoosting(), c.boosting);
        EXPECT_EQ(BoostEXPController::ExpFactor(), c.factor);
    }
}

TEST_F(BoostEXP, ANewBoostReplacesTheRunningOneWithAFullDay) {
    boost().SetBoosting(3, 1);
    world().clock().Advance(5 * 3600);
    boost().SetBoosting(1, 1);
    EXPECT_EQ(boost().BoostType(), 1);
    // A full day, neither the 19 hours left of the old boost nor the two added together.
    EXPECT_EQ(boost().TimeRemaining(), static_cast<float>(kDay));
    EXPECT_EQ(BoostEXPController::ExpFactor(), 2);
}

TEST_F(BoostEXP, StoredEndsFromDamagedOrShiftedClocksGiveASaneCountdown) {
    struct Case {
        const char* what;
        std::string end;
        int64_t remaining;
    };
    const int64_t now = Now();
    const Case cases[] = {
        {"unparsable", "tomorrow", 0},
        {"no such day", "2026-02-30 10:00:00", 0},
        {"clock moved forward past the end", kv::WallClock::Format(now - 3 * kDay), 0},
        {"exactly at the end", kv::WallClock::Format(now), 0},
        {"clock moved back by days", kv::WallClock::Format(now + 4 * kDay), kDay},
        {"a plain running boost", kv::WallClock::Format(now + 600), 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Type 3 is written every round, so only the end date decides between factor 4 and 1.
        prefs().SetInt(PrefKeys::BoostEXPType, 3);
        prefs().SetString(PrefKeys::BoostEXPDateTimeEnd, c.end);
        EXPECT_EQ(boost().TimeRemaining(), static_cast<float>(c.remaining));
        EXPECT_EQ(boost().IsBoosting(), c.remaining > 0);
        EXPECT_EQ(BoostEXPController::ExpFactor(), c.remaining > 0 ? 4 : 1);
    }
}

TEST_F(BoostEXP, AClockSetBackMidBoostKeepsTheCountdownRunning) {
    boost().SetBoosting(1, 1);
    // Back by three days, as a phone's clock can be, and through a restart.
    Restart(-3 * kDay);
    const float first = boost().TimeRemaining();
    EXPECT_LE(first, static_cast<float>(kDay));
    // The stored end is now about four days ahead. Merely capping it at each read would give 86400
    // both times, so the two seconds lost prove that the countdown moves.
    StepSeconds(2);
    EXPECT_EQ(boost().TimeRemaining(), first - 2.0f);
    // Forward again by days: over, never negative.
    world().clock().Advance(6 * kDay);
    EXPECT_EQ(boost().TimeRemaining(), 0.0f);
    EXPECT_EQ(boost().getTimeRemainingString(), "0:0:0");
}

}  // namespace
}  // namespace progression_test
