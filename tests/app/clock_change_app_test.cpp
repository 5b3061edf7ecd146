// The real game (KORVANE_BINARY) started on clocks days apart, back and forth (--clock): energy
// stays within its range, the countdown and the timed reward's wait stay within one period, and
// every run ends normally.
#include <string>

#include "app/korvane_process.hpp"
#include "engine/prefs/prefs_format.hpp"
#include "engine/time/wall_clock.hpp"

namespace korvane_test {
namespace {

class ClockChangeApp : public KorvaneProcessTest {
  protected:
    kv::PrefMap Run(const std::string& clock) {
        const ProcessResult r =
            RunProcess("--headless --frames 60 --clock \"" + clock + "\" --data-dir " + (dir() / "data").string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return kv::PrefsFormat::Parse(Prefs()).entries;
    }
    static int32_t Int(const kv::PrefMap& m, const char* key) { return std::get<int32_t>(m.at(key)); }
    static int64_t Date(const kv::PrefMap& m, const char* key) {
        return kv::WallClock::Parse(std::get<std::string>(m.at(key))).value_or(-1);
    }
};

TEST_F(ClockChangeApp, RunsDaysApartEitherWayKeepEnergyAndWaitsSane) {
    Run("2026-03-10 12:00:00");
    {
        kv::PrefMap m = kv::PrefsFormat::Parse(Prefs()).entries;
        m["Energy"] = int32_t{3};
        WriteText(dir() / "data" / "prefs.txt", kv::PrefsFormat::Serialize(m));
    }
    struct Step {
        const char* clock;
        int energy;
        bool rewardDue;
    };
    // Back four days (nothing credited), forward past the first run (full), back again.
    for (const Step& s : {Step{"2026-03-06 12:00:00", 3, false}, Step{"2026-03-13 08:30:00", 15, true},
                          Step{"2026-02-01 00:00:00", 15, false}}) {
        SCOPED_TRACE(s.clock);
        const kv::PrefMap m = Run(s.clock);
        const int64_t now = *kv::WallClock::Parse(s.clock);
        EXPECT_EQ(Int(m, "Energy"), s.energy);
        EXPECT_GE(Int(m, "lastTimeRemainingEnergy"), -600);
        EXPECT_LE(Int(m, "lastTimeRemainingEnergy"), 659);
        // A due time in the past is a reward waiting to be claimed, never more than a period away.
        const int64_t rewardWait = Date(m, "TimedRewards_NextTime") - now;
        EXPECT_EQ(rewardWait <= 0, s.rewardDue) << rewardWait;
        EXPECT_LE(rewardWait, 4 * 3600);
        EXPECT_EQ(Date(m, "lastTimeInGame") - now, 1);  // left after the run's 60 frames
    }
}

}  // namespace
}  // namespace korvane_test
