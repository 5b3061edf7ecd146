// The wall clock: "yyyy-MM-dd HH:mm:ss" in local time (tests run in UTC) and the headless mode.
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "engine/time/wall_clock.hpp"

namespace kv {
namespace {

// One instant in both forms; the epoch counts seconds from 1970-01-01 00:00:00 and may be
// negative.
struct Known {
    const char* text;
    int64_t epoch;
};

class WallClockKnownDates : public ::testing::TestWithParam<Known> {};

TEST_P(WallClockKnownDates, FormatAndParseAgree) {
    EXPECT_EQ(WallClock::Format(GetParam().epoch), GetParam().text);
    // The same pair is used in the other direction, so an error that Format and Parse share cannot
    // cancel out as it could in a plain round trip.
    std::optional<int64_t> parsed = WallClock::Parse(GetParam().text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, GetParam().epoch);
}

// The edges here are a leap day, the first second past a signed 32-bit count (2147483648) and the
// second before the epoch. For -1 the split into day and time must round down, to day -1 at
// 23:59:59, not towards zero.
INSTANTIATE_TEST_SUITE_P(Dates, WallClockKnownDates,
                         ::testing::Values(Known{"1970-01-01 00:00:00", 0}, Known{"2000-01-01 00:00:00", 946684800},
                                           Known{"2024-02-29 23:59:59", 1709251199},
                                           Known{"2038-01-19 03:14:08", 2147483648LL},
                                           Known{"1969-12-31 23:59:59", -1}, Known{"2001-09-09 01:46:40", 1000000000}));

class WallClockRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(WallClockRejects, InvalidText) { EXPECT_FALSE(WallClock::Parse(GetParam()).has_value()) << GetParam(); }

// The texts cover days that the month or year lacks, fields one past their range, and wrong shape:
// a missing digit, another separator, outer spaces. The signs in "+024" and "-1" fill the right
// width and would pass a lenient number reader, so each position has to be a digit.
INSTANTIATE_TEST_SUITE_P(Texts, WallClockRejects,
                         ::testing::Values("", "2024-02-30 10:00:00", "2023-02-29 10:00:00", "2024-04-31 10:00:00",
                                           "2024-13-01 10:00:00", "2024-00-10 10:00:00", "2024-01-00 10:00:00",
                                           "2024-01-01 24:00:00", "2024-01-01 12:60:00", "2024-01-01 12:00:60",
                                           "2024-1-01 12:00:00", "2024-01-01T12:00:00", " 2024-01-01 12:00:00",
                                           "2024-01-01 12:00:00 ", "2024/01/01 12:00:00", "2024-01-01 12:00",
                                           "+024-01-01 12:00:00", "2024-01-01 1a:00:00", "2024-01-01 -1:00:00"));

TEST(WallClockMode, SimulatedClockAdvancesWithRealTimeAlsoWhilePaused) {
    World world;
    const int64_t start = *WallClock::Parse("2024-05-01 08:00:00");
    world.clock().UseSimulated(start, &world.time());
    EXPECT_EQ(world.clock().GetMode(), WallClock::Mode::Simulated);
    EXPECT_EQ(world.clock().NowText(), "2024-05-01 08:00:00");
    for (int i = 0; i < 59; ++i) world.Step();
    // 59 frames are 59/60 s, which still counts as zero whole seconds.
    EXPECT_EQ(world.clock().Now(), start) << "whole seconds only";
    world.Step();
    EXPECT_EQ(world.clock().Now(), start + 1);
    world.time().SetTimeScale(0);
    for (int i = 0; i < 120; ++i) world.Step();
    // 60 frames before the pause and 120 during it make 180 frames, or 3 s, because the clock
    // follows real time and ignores the scale.
    EXPECT_EQ(world.clock().Now(), start + 3);
    world.clock().Advance(3600);  // time spent away from the game
    // The hour is added on top of the 3 s already stepped.
    EXPECT_EQ(world.clock().NowText(), "2024-05-01 09:00:03");
}

TEST(WallClockMode, SystemClockIsTheDefault) {
    World world;
    EXPECT_EQ(world.clock().GetMode(), WallClock::Mode::System);
    // The system time is read on both sides of Now(), so a second that ticks over in between
    // cannot fail the test.
    int64_t before = WallClock::SystemNow();
    int64_t now = world.clock().Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, WallClock::SystemNow());
}

}  // namespace
}  // namespace kv
