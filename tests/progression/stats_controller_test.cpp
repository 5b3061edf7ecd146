// The wallet: setters that save the six wallet keys together, energy clamping, the first start,
// the credit for time away across a restart, the per-second countdown and the pause record.
#include <string>

#include "engine/time/wall_clock.hpp"
#include "progression/progression_fixture.hpp"

namespace progression_test {
namespace {

using Wallet = ProgressionFixture;
// Step counts frames, and this many of them make one second, which is one tick of the energy
// countdown.
constexpr int kFramesPerSecond = 60;

TEST_F(Wallet, FirstStartFillsEnergyAndSavesIt) {
    StartGame();
    ASSERT_NE(Master::Stats.Get(), nullptr);
    EXPECT_EQ(stats().MaxEnergy(), 15);
    EXPECT_EQ(stats().Energy(), 15);
    // The filled energy is stored at once by the first start, without waiting for a setter call
    // from the game.
    EXPECT_EQ(prefs().GetInt(PrefKeys::Energy), 15);
    EXPECT_EQ(prefs().GetInt(PrefKeys::MaxEnergy), 15);
    EXPECT_EQ(stats().Gem(), 0);
    EXPECT_EQ(stats().Star(), 0);
    // No pause yet: the date of leaving is written only on pause and quit.
    EXPECT_FALSE(prefs().HasKey(PrefKeys::lastTimeInGame));
}

// If the countdown began at 0, the first tick would return the spent energy and leave 15 instead
// of 14.
TEST_F(Wallet, EnergySpentInTheFirstSecondOfAFirstStartIsNotGivenBack) {
    StartGame();
    // A first start has full energy and a whole countdown, not an empty one.
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 600);
    stats().Energy(stats().Energy() - 1);
    Step(3 * kFramesPerSecond);
    EXPECT_EQ(stats().Energy(), 14);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 600 - 3);
}

TEST_F(Wallet, EverySetterWritesTheSixKeysTogetherAndSavesOnce) {
    StartGame();
    // Lets any save still pending from the start reach the disk, so the count taken next covers
    // only the setters below.
    Step();
    const int writes = prefs().writeCount();
    stats().Gem(30);
    stats().Star(450);
    stats().TimesPlay(3);
    stats().TimesLevelComplete(2);
    // A setter only updates the keys in memory and asks for a save. The four calls share one write
    // at the end of the frame.
    EXPECT_TRUE(prefs().saveRequested());
    EXPECT_EQ(prefs().writeCount(), writes);  // written at the end of the frame
    Step();
    EXPECT_EQ(prefs().writeCount(), writes + 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Gem), 30);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Star), 450);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Energy), 15);
    EXPECT_EQ(prefs().GetInt(PrefKeys::MaxEnergy), 15);
    EXPECT_EQ(prefs().GetInt(PrefKeys::TimesPlay), 3);
    EXPECT_EQ(prefs().GetInt(PrefKeys::TimesLevelComplete), 2);

    // A value written behind the wallet's back is overwritten by the next wallet save.
    prefs().SetInt(PrefKeys::Star, 9999);
    // Changing the gems writes all six keys from the wallet's own fields, so the stars return to
    // 450. Code that wants to change a balance must go through the wallet, not the store.
    stats().Gem(31);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Star), 450);
}

TEST_F(Wallet, NoSetterRefusesANegativeBalance) {
    StartGame();
    stats().Gem(5);
    // Gems and stars are not clamped as energy is, so a caller that spends them must check the
    // balance first.
    stats().Gem(stats().Gem() - 10);
    EXPECT_EQ(stats().Gem(), -5);
    stats().Star(-150);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Star), -150);
}

// Energy is set to the first value, then to the second, and the third is what must be kept and
// saved.
struct EnergyCase {
    int from, set, stored;
};

class EnergyClamp : public ProgressionFixture, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyClamp, StaysWithinZeroAndMax) {
    StartGame();
    stats().Energy(GetParam().from);
    stats().Energy(GetParam().set);
    EXPECT_EQ(stats().Energy(), GetParam().stored);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Energy), GetParam().stored);
}

// Both limits are tried from either side: 15 is accepted as it is, 16 and 20 are cut to 15, and -1
// becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyClamp,
                         ::testing::Values(EnergyCase{15, 20, 15}, EnergyCase{3, -1, 0},
                                           EnergyCase{15, 14, 14}, EnergyCase{0, 7, 7},
                                           EnergyCase{10, 15, 15}, EnergyCase{10, 16, 15}));

TEST_F(Wallet, ReadDataTakesTheSavedValuesButNotTheMaximum) {
    AddScene("Empty", "");
    // Boot alone creates no wallet, which leaves time to fill the store before the scene load
    // creates one that reads it.
    Boot();
    auto* p = world().Service<kv::PreferenceStore>();
    p->SetInt(PrefKeys::Gem, 12);
    p->SetInt(PrefKeys::Star, 340);
    p->SetInt(PrefKeys::Energy, 4);
    p->SetInt(PrefKeys::MaxEnergy, 40);
    p->SetInt(PrefKeys::TimesPlay, 9);
    p->SetInt(PrefKeys::TimesLevelComplete, 6);
    p->SetInt(PrefKeys::isClickedRating, 1);
    // Leaving at the present moment makes the time away zero, so the first frame adds no energy to
    // the saved 4.
    p->SetString(PrefKeys::lastTimeInGame, world().clock().NowText());
    ASSERT_TRUE(LoadScene("Empty"));
    // Read when created, before the first frame.
    EXPECT_EQ(stats().Gem(), 12);
    EXPECT_EQ(stats().Star(), 340);
    EXPECT_EQ(stats().Energy(), 4);
    // The maximum is fixed at 15 whatever was saved, and the stored 40 is overwritten by the first
    // frame's save.
    EXPECT_EQ(stats().MaxEnergy(), 15);
    EXPECT_EQ(stats().TimesPlay(), 9);
    EXPECT_EQ(stats().TimesLevelComplete(), 6);
    EXPECT_TRUE(stats().isClickedRating);
    Step();
    EXPECT_EQ(stats().Energy(), 4);  // no time away
    EXPECT_EQ(prefs().GetInt(PrefKeys::MaxEnergy), 15);
}

// One absence: the energy and countdown on leaving, the seconds that pass on the wall clock, and
// both values after the return.
struct AwayCase {
    const char* name;
    int energy;      // when leaving
    int countdown;   // seconds left when leaving
    long away;       // seconds on the wall clock
    int energyBack;  // right after the return
    int countdownBack;
};

class TimeAway : public ProgressionFixture, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(TimeAway, IsCreditedOnTheFirstFrameAfterARestart) {
    const AwayCase& c = GetParam();
    StartGame();
    stats().Energy(c.energy);
    // Set directly on the field and saved by the quit inside Restart, from which the next run
    // continues.
    stats().timeRemainingCountdownEnergy = c.countdown;
    Restart(c.away);
    EXPECT_EQ(stats().Energy(), c.energyBack);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, c.countdownBack);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Energy), c.energyBack);
}

// Every full 600 seconds away gives one energy, and the rest is taken off the countdown. 1530
// seconds is two energies and 330 left over, so 7 becomes -323. Ten hours would be 60 energies,
// but 12 stops at 15, and with nothing left over the countdown stays at 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeAway,
    ::testing::Values(
        // 25 min 30 s: two whole energies; the 330 s left over come off the saved countdown.
        AwayCase{"TwentyFiveAndAHalfMinutes", 5, 7, 25 * 60 + 30, 7, 7 - 330},
        AwayCase{"FiftyNineSeconds", 5, 300, 59, 5, 241}, AwayCase{"OneMinute", 5, 300, 60, 5, 240},
        AwayCase{"TenMinutes", 5, 300, 600, 6, 300}, AwayCase{"CapIsKept", 12, 100, 10 * 3600, 15, 100},
        AwayCase{"ClockSetBack", 5, 300, -130, 5, 310}, AwayCase{"NoTimeAtAll", 9, 42, 0, 9, 42}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wallet, ANegativeCountdownAddsOneEnergyAtTheNextTickThenRunsSixHundredSeconds) {
    StartGame();
    stats().Energy(5);
    stats().timeRemainingCountdownEnergy = 7;
    Restart(25 * 60 + 30);
    ASSERT_EQ(stats().Energy(), 7);
    // Restart has already run the first frame, so this stops just short of a full second and no
    // tick has come yet.
    Step(kFramesPerSecond - 2);
    EXPECT_EQ(stats().Energy(), 7);  // the first tick is one real second after the first frame
    Step(2);
    EXPECT_EQ(stats().Energy(), 8);
    // The tick gives one energy however far below zero the countdown was. The -323 is dropped, not
    // carried into the new 600 seconds.
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 600);
    Step(kFramesPerSecond);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 599);
    EXPECT_EQ(stats().Energy(), 8);
}

TEST_F(Wallet, TheCountdownRestartsFromSixHundredWhenEnergyDropsBelowTheCap) {
    StartGame();
    Step(3 * kFramesPerSecond);
    // Because a full wallet resets the countdown on each tick, the wait after spending starts at a
    // whole ten minutes.
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 600);  // full: reset on every tick
    stats().Energy(14);
    Step(kFramesPerSecond);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 599);
    Step(10 * kFramesPerSecond);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 589);
    EXPECT_EQ(stats().Energy(), 14);
}

TEST_F(Wallet, TheLastSecondOfTheCountdownAddsAnEnergy) {
    StartGame();
    stats().Energy(10);
    stats().timeRemainingCountdownEnergy = 3;
    Step(2 * kFramesPerSecond);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 1);
    EXPECT_EQ(stats().Energy(), 10);
    Step(kFramesPerSecond);
    EXPECT_EQ(stats().Energy(), 11);
    // The tick that would bring the countdown to 0 adds the energy and sets 600 in the same step,
    // so 0 is not seen between ticks.
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 600);
}

TEST_F(Wallet, NeverMoreThanOneTickIsPending) {
    StartGame();
    Step(kFramesPerSecond);  // full: the countdown is set to 600
    stats().Energy(3);
    Step(kFramesPerSecond);
    ASSERT_EQ(stats().timeRemainingCountdownEnergy, 599);
    // Each call replaces the waiting tick instead of adding another. If they piled up, the next
    // second would take off three and leave 596, not 598.
    stats().CountdownTimeEnergy();
    stats().CountdownTimeEnergy();
    Step(kFramesPerSecond);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 598);
}

TEST_F(Wallet, TheCountdownRunsOnRealTimeWhileTheGameIsPaused) {
    StartGame();
    Step(kFramesPerSecond);
    stats().Energy(3);
    // A time scale of 0 stops game time, but the ticks are timed in real seconds and five of them
    // still arrive.
    world().time().SetTimeScale(0);
    Step(5 * kFramesPerSecond);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 595);
}

TEST_F(Wallet, PauseRecordsTheDateAndCountdownAndTheReturnCreditsTheTimeAway) {
    StartGame();
    Step(kFramesPerSecond);
    stats().Energy(2);
    Step(kFramesPerSecond);
    ASSERT_EQ(stats().timeRemainingCountdownEnergy, 599);
    const std::string leaving = world().clock().NowText();
    world().SendApplicationPause(true);
    EXPECT_EQ(prefs().GetString(PrefKeys::lastTimeInGame), leaving);
    EXPECT_EQ(prefs().GetInt(PrefKeys::lastTimeRemainingEnergy), 599);
    // The pause cannot rely on the save at the end of the frame, since a paused application may be
    // ended before another frame runs.
    EXPECT_FALSE(prefs().dirty());  // written to disk at once
    // The saved text must be readable again, or the return would credit nothing.
    ASSERT_TRUE(kv::WallClock::Parse(leaving).has_value());

    // Minimised but still running: the ticks stop, the absence is credited on return.
    Step(2 * kFramesPerSecond);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 599);
    // The two seconds stepped above also moved the wall clock, so this makes exactly 1800 seconds.
    // That is three energies, 2 to 5, with nothing left over to take off the 599. Had the ticks
    // gone on during the pause, those seconds would be counted twice.
    world().clock().Advance(30 * 60 - 2);  // 30 minutes in all
    world().SendApplicationPause(false);
    EXPECT_EQ(stats().Energy(), 5);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 599);
    Step(kFramesPerSecond);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 598);
}

TEST_F(Wallet, QuitRecordsTheDateOfLeaving) {
    StartGame();
    stats().Energy(8);
    stats().timeRemainingCountdownEnergy = 123;
    const std::string leaving = world().clock().NowText();
    Quit();
    // A second store opened on the same folder sees only what reached the disk, so this proves
    // that quitting wrote the values.
    kv::PreferenceStore reread(dataDir().string());
    EXPECT_EQ(reread.GetString(PrefKeys::lastTimeInGame), leaving);
    EXPECT_EQ(reread.GetInt(PrefKeys::lastTimeRemainingEnergy), 123);
    EXPECT_EQ(reread.GetInt(PrefKeys::Energy), 8);
}

TEST_F(Wallet, AnUnreadableDateCreditsNothing) {
    StartGame();
    stats().Energy(4);
    stats().timeRemainingCountdownEnergy = 200;
    Quit();
    // The registry still holds entries from the run that ended, and they must be cleared before
    // the next Boot.
    Master::ResetStatics();
    {
        // The date is replaced between the two runs, in a store of its own that is flushed and
        // closed before Boot reads the folder.
        kv::PreferenceStore p(dataDir().string());
        p.SetString(PrefKeys::lastTimeInGame, "yesterday");
        ASSERT_TRUE(p.Flush());
    }
    Boot();
    // With a readable date, this hour would be worth six energies and raise 4 to 10, so the
    // unchanged values below show that the absence was ignored.
    world().clock().Advance(3600);
    ASSERT_TRUE(LoadScene("Empty"));
    Step();
    EXPECT_EQ(stats().Energy(), 4);
    EXPECT_EQ(stats().timeRemainingCountdownEnergy, 200);
}

TEST_F(Wallet, BattleEconomyConstants) {
    EXPECT_EQ(StatsController::GoldPerCoin, 10);
    EXPECT_FLOAT_EQ(StatsController::timePerGold, 1.5f);
    EXPECT_EQ(StatsController::GemPerEnergy, 10);
    // Ten minutes per energy is the 600 seconds from which the countdown restarts in the tests
    // above.
    EXPECT_EQ(StatsController::minuteFillPerEnergy, 10);
}

}  // namespace
}  // namespace progression_test
