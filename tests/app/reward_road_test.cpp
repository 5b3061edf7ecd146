// Boost and notifications through the real executable: a boost chosen in its dialog lands in
// the store, and notifications scheduled by one run are shown by the next run on the same data
// folder when they fell due, with the wall clock moved forward or back between the runs.
#include <gtest/gtest.h>

#include <string>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

class RewardRoad : public KorvaneProcessTest {
  protected:
    ProcessResult At(const std::string& clock, const std::string& extra) {
        return RunProcess("--headless --clock \"" + clock + "\" --data-dir " + (dir() / "data").string() + " " + extra);
    }
};

TEST_F(RewardRoad, ABoostChosenFromTheLevelDialogIsSavedForADay) {
    const ProcessResult r =
        Korvane("--seed 1 --input-script " + std::string(KORVANE_TEST_DATA) + "/scripts/reward_boost.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string store = Prefs();
    EXPECT_NE(store.find("i BoostEXPType 2\n"), std::string::npos) << store;
    // One day after the tap, a few seconds into the run.
    EXPECT_NE(store.find("s BoostEXPDateTimeEnd 2026-03-02 10:00:"), std::string::npos) << store;
}

TEST_F(RewardRoad, TheFreeGiftIsTakenFromTheHeadquartersAndPaidIntoTheWallet) {
    // A player past level 3 with a gift of 2 gems and 55 stars drawn.
    WriteText(dir() / "data" / "prefs.txt",
              "i LastLevel 3\ni Gem 10\ni Star 100\ns CurrentWatchVideoReward 2-55\n");
    const ProcessResult r =
        Korvane("--seed 1 --input-script " + std::string(KORVANE_TEST_DATA) + "/scripts/reward_free_gift.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string store = Prefs();
    for (const char* entry : {"i Gem 12\n", "i Star 155\n", "s CurrentWatchVideoReward \n"})
        EXPECT_NE(store.find(entry), std::string::npos) << entry << "\n" << store;
    // Shut until a quarter of an hour after the tap, a few seconds into the run.
    EXPECT_NE(store.find("s DateTimeGetRewardWatchVideo 2026-03-01 10:15:"), std::string::npos) << store;
}

TEST_F(RewardRoad, WhatFellDueBetweenTwoRunsIsShownAtTheSecondStart) {
    const std::string reminder = "notification: Korvane: The Zombies are destroying the City, let defeat them now!";
    const std::string energy = "notification: Korvane: Your Energies are fully charged. Let kill all the zombies!";
    struct Case {
        const char* second;
        bool reminderShown, energyShown;
    };
    const Case cases[] = {
        {"2026-03-01 11:00:00", false, false},  // an hour later: nothing due yet
        {"2026-03-01 13:00:00", false, true},   // the full meter's 2.5 hours have passed
        {"2026-03-04 10:00:00", true, true},    // three days away
        {"2026-02-20 10:00:00", false, false},  // the clock moved back by days
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        fs::remove_all(dir() / "data");
        const ProcessResult first = At(kClock, "--frames 30");
        ASSERT_EQ(first.exitCode, 0) << first.output;
        EXPECT_EQ(first.output.find("notification: "), std::string::npos) << first.output;
        const ProcessResult second = At(c.second, "--frames 30");
        ASSERT_EQ(second.exitCode, 0) << second.output;
        EXPECT_EQ(second.output.find(reminder) != std::string::npos, c.reminderShown) << second.output;
        EXPECT_EQ(second.output.find(energy) != std::string::npos, c.energyShown) << second.output;
        // The second run scheduled everything again from its own clock.
        EXPECT_NE(ReadText(dir() / "data" / "notifications.txt").find("\t172800\t"), std::string::npos);
    }
}

}  // namespace
