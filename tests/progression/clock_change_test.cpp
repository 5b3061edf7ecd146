// Energy across runs whose wall clock jumps by days, either way, and across damaged pause
// records: never below 0, never above the cap, and the countdown always brings the next energy
// within one refill (plus the seconds a clock set back adds).
#include <climits>
#include <string>

#include "engine/time/wall_clock.hpp"
#include "progression/progression_fixture.hpp"

namespace progression_test {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr long kDay = 24 * 3600;
constexpr int kRefill = StatsController::minuteFillPerEnergy * 60;
// The longest a countdown can be: one refill, plus under a minute added by a clock set back.
constexpr int kLongestCountdown = kRefill + 59;

class ClockChange : public ProgressionFixture {
  protected:
    void ExpectInRange(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_GE(stats().Energy(), 0);
        EXPECT_LE(stats().Energy(), stats().MaxEnergy());
        EXPECT_LE(stats().timeRemainingCountdownEnergy, kLongestCountdown);
        EXPECT_GE(stats().timeRemainingCountdownEnergy, -kRefill - kRefill);
    }
    // Runs until the next energy comes; fails when it does not come within the longest countdown.
    void ExpectNextEnergyInTime() {
        const int before = stats().Energy();
        ASSERT_LT(before, stats().MaxEnergy());
        for (int s = 0; s <= kLongestCountdown + 1 && stats().Energy() == before; ++s) Step(kFramesPerSecond);
        EXPECT_EQ(stats().Energy(), before + 1) << "the countdown is stuck";
        EXPECT_EQ(stats().timeRemainingCountdownEnergy, kRefill);
    }
    // Quits and starts again with the wall clock `seconds` away from the moment of leaving.
    void Jump(long seconds) {
        const int64_t leftAt = world().clock().Now();
        Quit();
        Master::ResetStatics();
        Boot();
        world().clock().Advance(leftAt - world().clock().Now() + seconds);
        ASSERT_TRUE(LoadScene("Empty"));
        Step();
    }
    // Restarts on a store whose wallet keys are replaced by `edit` before the next start.
    template <class Edit>
    void RestartWithStore(long secondsAway, Edit edit) {
        Quit();
        Master::ResetStatics();
        {
            kv::PreferenceStore p(dataDir().string());
            edit(p);
            ASSERT_TRUE(p.Flush());
        }
        Boot();
        world().clock().Advance(secondsAway);
        ASSERT_TRUE(LoadScene("Empty"));
        Step();
    }
};

struct JumpCase {
    const char* name;
    long seconds;
    int energyBack;  // from 3 energies and 100 s left on the countdown
    int countdownBack;
};

class ClockJump : public ClockChange, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ClockJump, BetweenRunsKeepsEnergyAndCountdownSane) {
    const JumpCase& j = GetParam();
    StartGame();
    stats().Energy(3);
    stats().timeRemainingCountdownEnergy = 100;
    Jump(j.seconds);
    ExpectInRange("after the jump");
    EXPECT_EQ(stats().Energy(), j.energyBack);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, j.countdownBack);
    if (stats().Energy() < stats().MaxEnergy()) ExpectNextEnergyInTime();

    // And the clock put right again: nothing is credited twice, nothing goes negative.
    const int energy = stats().Energy();
    Jump(-j.seconds);
    ExpectInRange("after the clock was put right");
    EXPECT_GE(stats().Energy(), energy);
    if (stats().Energy() < stats().MaxEnergy()) ExpectNextEnergyInTime();
}

INSTANTIATE_TEST_SUITE_P(
    Days, ClockJump,
    ::testing::Values(
        // Days ahead fill the meter; the countdown keeps what it had (3 days are whole refills).
        JumpCase{"ThreeDaysForward", 3 * kDay, 15, 100},
        // Days back credit nothing; the seconds past whole minutes are added to the countdown.
        JumpCase{"ThreeDaysBack", -3 * kDay, 3, 100}, JumpCase{"TwoDaysAndFortySecondsBack", -(2 * kDay + 40), 3, 140},
        JumpCase{"ThirtyYearsBack", -30L * 365 * kDay - 7, 3, 107},
        JumpCase{"OneHourAndAMinuteForward", 3660, 9, 100 - 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockChange, RepeatedClocksSetBackDoNotPushTheNextEnergyAway) {
    StartGame();
    stats().Energy(2);
    stats().timeRemainingCountdownEnergy = kRefill;
    for (int run = 0; run < 5; ++run) {
        Jump(-(kDay + 59));
        ExpectInRange("set back again");
    }
    ExpectNextEnergyInTime();
}

struct Damage {
    const char* name;
    int energy;
    int countdown;
    const char* leftAt;  // "lastTimeInGame"
};

class DamagedPauseRecord : public ClockChange, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPauseRecord, NeverGivesEnergyOutOfRangeOrAStuckCountdown) {
    const Damage& d = GetParam();
    StartGame();
    RestartWithStore(3600, [&](kv::PreferenceStore& p) {
        p.SetInt(PrefKeys::Energy, d.energy);
        p.SetInt(PrefKeys::lastTimeRemainingEnergy, d.countdown);
        p.SetString(PrefKeys::lastTimeInGame, d.leftAt);
    });
    ExpectInRange("at start");
    EXPECT_GE(prefs().GetInt(PrefKeys::Energy), 0);
    EXPECT_LE(prefs().GetInt(PrefKeys::Energy), 15);
    if (stats().Energy() == stats().MaxEnergy()) stats().Energy(stats().MaxEnergy() - 1);
    ExpectNextEnergyInTime();
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedPauseRecord,
    ::testing::Values(Damage{"HugeCountdown", 4, INT_MAX, "2026-03-01 09:00:00"},
                      Damage{"HugeCountdownClockBack", 4, INT_MAX, "2090-01-01 00:00:00"},
                      Damage{"MostNegativeCountdown", 4, INT_MIN, "2026-03-01 09:59:01"},
                      Damage{"NegativeEnergy", -40, 300, "2026-03-01 11:00:00"},
                      Damage{"HugeEnergy", INT_MAX, 300, "2026-03-01 11:00:00"},
                      Damage{"LeftInTheYearOne", 2, 300, "0001-01-01 00:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace progression_test
