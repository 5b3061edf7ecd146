// Waits and repeating timers: clocks, cancellation, ordering and the one-fire-per-frame rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "scene_probe.hpp"

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One probe on an object below `parent`, so that tests can act on the host or on its parent. No
// frame has run yet: the first Step is frame 1.
class SceneTimers : public SceneFixture {
protected:
    SceneTimers() {
        parent = world.CreateObject("parent");
        host = Make("host", parent);
    }
    // Records the frame of every call.
    std::function<void()> Mark(std::vector<uint64_t>& frames) {
        return [this, &frames] { frames.push_back(world.FrameCount()); };
    }
    // The text is copied into the callback, so a temporary string is fine here.
    std::function<void()> Say(std::string what) {
        return [what] { SceneProbe::Record(what); };
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    GameObject* parent = nullptr;
    SceneProbe* host = nullptr;
};

// One wait and the frame it should fire in, for a given clock and time scale.
struct WaitCase {
    const char* name;
    double delay;
    bool realTime;
    float scale;
    uint64_t frame;  // 0: never within 300 frames
};

class SceneWaitClock : public SceneTimers, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SceneWaitClock, FiresOnceOnItsClock) {
    const WaitCase& c = GetParam();
    // Set before the first frame, so the scale holds from frame 1 on.
    world.time().SetTimeScale(c.scale);
    std::vector<uint64_t> frames;
    host->WaitAndDo(c.delay, Mark(frames), c.realTime);
    // 300 frames are five seconds, far beyond the longest delay, so a wait that fired twice would
    // show up.
    Steps(300);
    if (c.frame == 0)
        EXPECT_THAT(frames, IsEmpty());
    else
        EXPECT_THAT(frames, ElementsAre(c.frame));
}

// A frame is 1/60 s of real time and scale/60 of game time. One game second takes 60 frames at
// scale 1 and 30 at scale 2, while real waits ignore the scale. A delay of zero or less fires in
// the first frame. 0.3f is slightly more than 0.3 as a double, yet must still fire in frame 18
// (18/60 = 0.3) and not slip to 19.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneWaitClock,
    ::testing::Values(WaitCase{"GameOneSecond", 1.0, false, 1, 60}, WaitCase{"GameAtDoubleSpeed", 1.0, false, 2, 30},
                      WaitCase{"GameAtHalfSpeed", 0.5, false, 0.5f, 60},
                      WaitCase{"GamePausedStandsStill", 1.0, false, 0, 0},
                      WaitCase{"RealDuringPause", 1.0, true, 0, 60}, WaitCase{"RealAtDoubleSpeed", 1.0, true, 2, 60},
                      WaitCase{"GameZero", 0, false, 1, 1}, WaitCase{"GameNegative", -1, false, 1, 1},
                      WaitCase{"RealZero", 0, true, 1, 1}, WaitCase{"RealNegative", -0.5, true, 0, 1},
                      WaitCase{"FloatDelay", static_cast<double>(0.3f), false, 1, 18},
                      WaitCase{"FloatDelayReal", static_cast<double>(0.7f), true, 1, 42}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTimers, TimeScaleChangeAppliesFromTheNextFrame) {
    std::vector<uint64_t> fired;
    // One second of game time, spent in three parts: 30 frames at scale 1, ten frames paused, and
    // the rest at scale 2.
    host->WaitAndDo(1.0, Mark(fired));
    std::vector<std::pair<double, float>> seen;  // game time and delta per frame, from Update
    host->onUpdate = [&](SceneProbe&) {
        seen.emplace_back(world.time().GameTime(), world.time().DeltaTime());
        // Changes the scale in the middle of frame 30. The scale and delta in effect must stay as
        // they are until the frame is over, so that everyone in a frame sees the same time.
        if (world.FrameCount() == 30) {
            world.time().SetTimeScale(0);
            EXPECT_EQ(world.time().TimeScale(), 0.0f) << "the new value reads back at once";
            EXPECT_EQ(world.time().EffectiveTimeScale(), 1.0f);
            EXPECT_FLOAT_EQ(world.time().DeltaTime(), 1.0f / 60);
        }
    };
    Steps(31);
    ASSERT_EQ(seen.size(), 31u);
    // Index 29 is frame 30, and 30/60 = 0.5 s. The next entry shows the same time with a delta of
    // 0.
    EXPECT_NEAR(seen[29].first, 0.5, 1e-9);
    EXPECT_NEAR(seen[30].first, 0.5, 1e-9) << "paused from frame 31 on";
    EXPECT_EQ(seen[30].second, 0.0f);
    Steps(9);  // frame 40, still paused
    EXPECT_THAT(fired, IsEmpty());
    world.time().SetTimeScale(2);
    // Frames 41 to 54 add 14 * 2/60 = 0.467 s. That makes 0.967 s in total, just short of the
    // second.
    Steps(14);
    EXPECT_THAT(fired, IsEmpty());
    world.Step();  // frame 55: 0.5 s of game time left at 2/60 per frame
    EXPECT_THAT(fired, ElementsAre(55u));
}

// What happens to a pending wait and a repeating timer of the host.
struct CancelCase {
    const char* name;
    std::function<void(World&, GameObject* parent, SceneProbe* host)> act;
    bool waitFires;
    bool repeatingFires;
};

// Runs one action against a game-time wait, a real-time wait and a repeating timer that are all
// pending on the same host.
class SceneTimerCancel : public SceneTimers, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(SceneTimerCancel, WaitsAndRepeatingTimersFollowTheirRules) {
    const CancelCase& c = GetParam();
    bool waitRan = false;
    host->WaitAndDo(0.5, [&] { waitRan = true; });
    bool realWaitRan = false;
    host->WaitAndDo(0.5, [&] { realWaitRan = true; }, true);
    host->InvokeRepeating("Tick", 0.5, 0.25);
    // Ten frames are about 0.17 s, so nothing is due yet at 0.5 s and the action meets all three
    // timers still waiting.
    Steps(10);
    c.act(world, parent, host);
    // Takes the total to 70 frames, about 1.17 s. The waits are long due by then and the timer has
    // had several turns.
    Steps(60);
    EXPECT_EQ(waitRan, c.waitFires) << "game-time wait";
    // Both waits share one expectation: the clock makes no difference to cancellation.
    EXPECT_EQ(realWaitRan, c.waitFires) << "real-time wait";
    EXPECT_EQ(Count("host.Tick") > 0, c.repeatingFires);
}

// The two kinds differ when the host goes inactive: waits are dropped, repeating timers go on.
// Destroying the object or the behaviour ends both, disabling the behaviour ends neither.
// StopAllWaits and CancelInvoke each touch only their own kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneTimerCancel,
    ::testing::Values(
        CancelCase{"Nothing", [](World&, GameObject*, SceneProbe*) {}, true, true},
        CancelCase{"HostDeactivated", [](World&, GameObject*, SceneProbe* h) { h->gameObject()->SetActive(false); },
                   false, true},
        CancelCase{"ParentDeactivated", [](World&, GameObject* p, SceneProbe*) { p->SetActive(false); }, false, true},
        CancelCase{"DeactivatedAndShownAgain",
                   [](World&, GameObject*, SceneProbe* h) {
                       // Off and on again with no frame in between. The wait is lost all the same,
                       // so it has to be dropped when the host goes inactive; checking the state
                       // at the due time would be too late.
                       h->gameObject()->SetActive(false);
                       h->gameObject()->SetActive(true);
                   },
                   false, true},
        CancelCase{"MovedUnderAnInactiveParent",
                   [](World& w, GameObject*, SceneProbe* h) {
                       GameObject* hidden = w.CreateObject("hidden");
                       hidden->SetActive(false);
                       // The host becomes inactive by moving, without a SetActive call on it or on
                       // its old parent.
                       h->gameObject()->SetParent(hidden);
                   },
                   false, true},
        CancelCase{"HostDestroyed", [](World& w, GameObject*, SceneProbe* h) { w.Destroy(h->gameObject()); }, false,
                   false},
        CancelCase{"ParentDestroyed", [](World& w, GameObject* p, SceneProbe*) { w.Destroy(p); }, false, false},
        CancelCase{"BehaviourRemoved", [](World& w, GameObject*, SceneProbe* h) { w.Destroy(h); }, false, false},
        CancelCase{"BehaviourDisabled", [](World&, GameObject*, SceneProbe* h) { h->SetEnabled(false); }, true, true},
        CancelCase{"StopAllWaits", [](World&, GameObject*, SceneProbe* h) { h->StopAllWaits(); }, false, true},
        CancelCase{"CancelInvokeByName", [](World&, GameObject*, SceneProbe* h) { h->CancelInvoke("Tick"); }, true,
                   false},
        CancelCase{"CancelInvokeAll", [](World&, GameObject*, SceneProbe* h) { h->CancelInvoke(); }, true, false},
        CancelCase{"CancelInvokeOtherName", [](World&, GameObject*, SceneProbe* h) { h->CancelInvoke("Ping"); },
                   true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTimers, WaitOnAnInactiveHostNeverRuns) {
    host->gameObject()->SetActive(false);
    bool ran = false;
    // Refused because the host is inactive at this moment. Activating it right after, before any
    // frame, does not bring the wait back.
    host->WaitAndDo(0, [&] { ran = true; });
    host->gameObject()->SetActive(true);
    Steps(3);
    EXPECT_FALSE(ran);
}

TEST_F(SceneTimers, WaitsTakenAfterStopAllWaitsRun) {
    // Drops the waits pending at the time of the call and leaves no lasting block on the host.
    host->StopAllWaits();
    std::vector<uint64_t> fired;
    host->WaitAndDo(0, Mark(fired));
    world.Step();
    EXPECT_THAT(fired, ElementsAre(1u));
}

TEST_F(SceneTimers, RepeatingTimerKeepsFiringWhileInactive) {
    // Due in every frame, so five steps while inactive must give exactly five ticks.
    host->InvokeRepeating("Tick", 0, 1.0 / 60);
    host->gameObject()->SetActive(false);
    Steps(5);
    EXPECT_EQ(Count("host.Tick"), 5);
    EXPECT_TRUE(host->IsInvoking("Tick"));
}

TEST_F(SceneTimers, RepeatingTimerNextDueIsThePreviousPlusThePeriod) {
    std::vector<uint64_t> frames;
    host->onPing = [&](SceneProbe&) { frames.push_back(world.FrameCount()); };
    // The timer starts at 0 and first fires in frame 1, at 1/60 s. Counting the period from that
    // fire would make the next one due at 0.067 s, frame 4; counting from the due time gives 0.05
    // s, frame 3.
    host->InvokeRepeating("Ping", 0, 0.05);
    Steps(13);
    // Due at 0, 0.05, 0.10, 0.15, 0.20 s: frames 1, 3, 6, 9, 12 (not every third frame after a fire).
    EXPECT_THAT(frames, ElementsAre(1u, 3u, 6u, 9u, 12u));
}

// Periods that come due at least once per frame at the given scale.
struct OncePerFrameCase {
    const char* name;
    double period;
    float scale;
};

class SceneTimerOncePerFrame : public SceneTimers, public ::testing::WithParamInterface<OncePerFrameCase> {};

TEST_P(SceneTimerOncePerFrame, FiresAtMostOncePerFrame) {
    world.time().SetTimeScale(GetParam().scale);
    host->InvokeRepeating("Tick", 0, GetParam().period);
    Steps(10);
    // Ten frames, ten calls, however many periods fit in a frame: about sixteen for 0.001 s, two
    // for 1/60 s at double speed. A zero period must not loop within the frame either.
    EXPECT_EQ(Count("host.Tick"), 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneTimerOncePerFrame,
                         ::testing::Values(OncePerFrameCase{"TinyPeriod", 0.001, 1},
                                           OncePerFrameCase{"ZeroPeriod", 0, 1},
                                           OncePerFrameCase{"OneFrameAtDoubleSpeed", 1.0 / 60, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTimers, TimerBehindScheduleDoesNotCatchUpLater) {
    // At double speed a 0.02 s period is shorter than a frame: the timer falls behind, and its
    // next due time becomes "now" instead of piling up a backlog.
    world.time().SetTimeScale(2);
    host->InvokeRepeating("Tick", 0, 0.02);
    // 30 frames of 2/60 s are one second, or about 50 periods, of which only 30 could fire.
    Steps(30);
    ASSERT_EQ(Count("host.Tick"), 30);
    world.time().SetTimeScale(0.5f);
    Take();
    // If the missed 20 or so were kept, the timer would fire in nearly all of these 24 frames.
    // Each is only 1/120 s of game time, so a 0.02 s period should fire every second or third
    // frame.
    Steps(24);  // 0.2 s of game time: about ten periods, not one call per frame
    EXPECT_GE(Count("host.Tick"), 10);
    EXPECT_LE(Count("host.Tick"), 12);
}

TEST_F(SceneTimers, InvokeOnceByName) {
    std::vector<uint64_t> frames;
    host->onPing = [&](SceneProbe&) { frames.push_back(world.FrameCount()); };
    // 0.1 s is 6/60, hence frame 6. The remaining steps show that it does not repeat.
    host->Invoke("Ping", 0.1);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    Steps(20);
    EXPECT_THAT(frames, ElementsAre(6u));
    EXPECT_FALSE(host->IsInvoking("Ping"));
}

TEST_F(SceneTimers, DueTimersRunInDueOrderTiesInCreationOrder) {
    SceneProbe* other = Make("other");
    // All due within frame 1 (1/60 s), created out of due order.
    host->WaitAndDo(0.012, Say("a:0.012"));
    // Ties with the next wait at 0.004 s. This one was created first and must run first, though it
    // belongs to another host.
    other->WaitAndDo(0.004, Say("b:0.004"));
    host->WaitAndDo(0.004, Say("c:0.004"));
    other->WaitAndDo(0.008, Say("d:0.008"));
    host->WaitAndDo(0, Say("e:0"));
    Take();
    world.Step();
    std::vector<std::string> order;
    // The log also holds the hooks of both probes. Only the texts of the waits contain a colon,
    // which tells them apart.
    for (auto& e : log)
        if (e.find(':') != std::string::npos) order.push_back(e);
    EXPECT_THAT(order, ElementsAre("e:0", "b:0.004", "c:0.004", "d:0.008", "a:0.012"));
}

// A game wait and a real wait that come due in the same frame, with the one that should run first.
struct CrossClockCase {
    const char* name;
    float scaleBefore;  // for the first 60 frames
    float scale;        // while the two waits run
    double gameDelay;
    double realDelay;
    bool gameFirst;
};

class SceneTimerCrossClock : public SceneTimers, public ::testing::WithParamInterface<CrossClockCase> {};

// Game and real clocks drift apart (a pause, double speed); due order compares when each wait came
// due, not raw clock readings.
TEST_P(SceneTimerCrossClock, DueOrderAcrossClocks) {
    const CrossClockCase& c = GetParam();
    world.time().SetTimeScale(c.scaleBefore);
    // With scaleBefore 0 the real clock runs a second ahead of the game clock. With 1 both stand
    // at the same time.
    Steps(60);
    world.time().SetTimeScale(c.scale);
    // The game wait is created first in every case, so creation order alone cannot give the right
    // answer when the real wait should win.
    host->WaitAndDo(c.gameDelay, Say("game"));
    host->WaitAndDo(c.realDelay, Say("real"), true);
    Take();
    world.Step();
    std::vector<std::string> order;
    for (auto& e : log)
        if (e == "game" || e == "real") order.push_back(e);
    if (c.gameFirst)
        EXPECT_THAT(order, ElementsAre("game", "real"));
    else
        EXPECT_THAT(order, ElementsAre("real", "game"));
}

// After the pause, game is due at 0.010 and real at 1.001. Raw readings would put game first, but
// real comes due 0.001 s into the frame and game 0.010 s. At double speed a game delay of 0.010 s
// takes 0.005 s of real time and beats 0.008, while 0.020 takes 0.010 and loses.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneTimerCrossClock,
    ::testing::Values(CrossClockCase{"AfterPauseRealComesDueFirst", 0, 1, 0.010, 0.001, false},
                      CrossClockCase{"AfterPauseGameComesDueFirst", 0, 1, 0.001, 0.010, true},
                      CrossClockCase{"DoubleSpeedGameComesDueFirst", 1, 2, 0.010, 0.008, true},
                      CrossClockCase{"DoubleSpeedRealComesDueFirst", 1, 2, 0.020, 0.008, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTimers, TimerStartedDuringTheTimerPhaseWaitsAFrame) {
    std::vector<uint64_t> outer, inner, fromUpdate, fromLate;
    host->WaitAndDo(0, [&] {
        outer.push_back(world.FrameCount());
        // Both new waits are already due, one even by a negative delay. They must still be left
        // for frame 2, or a wait that restarts itself with delay 0 would keep the phase from
        // ending.
        host->WaitAndDo(0, Mark(inner));
        host->WaitAndDo(-1, Mark(inner));
    });
    host->onUpdate = [&](SceneProbe&) {
        // The frame check starts one wait only. Without it the later frames would add marks of
        // their own.
        if (world.FrameCount() == 1) host->WaitAndDo(0, Mark(fromUpdate));
    };
    host->onLateUpdate = [&](SceneProbe&) {
        if (world.FrameCount() == 1) host->WaitAndDo(0, Mark(fromLate));
    };
    Steps(3);
    EXPECT_THAT(outer, ElementsAre(1u));
    // Two marks, one for each of the inner waits, both in frame 2.
    EXPECT_THAT(inner, ElementsAre(2u, 2u));
    EXPECT_THAT(fromUpdate, ElementsAre(2u));
    EXPECT_THAT(fromLate, ElementsAre(2u));
}

TEST_F(SceneTimers, RepeatingStartedDuringTheTimerPhaseWaitsAFrame) {
    std::vector<uint64_t> frames;
    host->onPing = [&](SceneProbe&) { frames.push_back(world.FrameCount()); };
    // The period of one second is far longer than the three frames, so the single mark is the
    // first fire, held back to frame 2.
    host->WaitAndDo(0, [&] { host->InvokeRepeating("Ping", 0, 1); });
    Steps(3);
    EXPECT_THAT(frames, ElementsAre(2u));
}

TEST_F(SceneTimers, HostDestroyedByAnEarlierTimerSkipsItsOtherTimers) {
    // Created first, so it runs first among timers due at the same time. The other two are due in
    // the same frame and must notice that their host is gone.
    host->WaitAndDo(0, [&] { world.Destroy(host->gameObject()); });
    bool later = false;
    host->WaitAndDo(0, [&] { later = true; });
    host->InvokeRepeating("Tick", 0, 1);
    world.Step();
    EXPECT_FALSE(later);
    EXPECT_EQ(Count("host.Tick"), 0);
}

TEST_F(SceneTimers, DisabledHostStillRunsItsWaits) {
    host->SetEnabled(false);
    std::vector<uint64_t> fired;
    // The wait is taken while the behaviour is disabled and fires on time: 0.1 s is frame 6. Only
    // an inactive object refuses waits.
    host->WaitAndDo(0.1, Mark(fired));
    Steps(10);
    EXPECT_THAT(fired, ElementsAre(6u));
}

TEST_F(SceneTimers, RepeatingTimerCallsTheVariantsOverride) {
    auto* variant = AddProbe<SceneProbeVariant>(world.CreateObject("v"), "variant");
    // This type is not registered and passes for a SceneProbe. Tick is found by name there, and
    // the virtual call still reaches its own override.
    auto* unregistered = AddProbe<UnregisteredSceneProbeVariant>(world.CreateObject("u"), "unregistered");
    ASSERT_EQ(SceneProbeVariant::StaticType().methods.size(), 0u) << "Tick is registered on the base only";
    variant->InvokeRepeating("Tick", 0, 1);
    unregistered->InvokeRepeating("Tick", 0, 1);
    world.Step();
    EXPECT_EQ(Count("variant.VariantTick"), 1);
    EXPECT_EQ(Count("unregistered.UnregisteredTick"), 1);
    // The base version must not have run for either of them, neither instead of the override nor
    // in addition to it.
    EXPECT_EQ(Count("variant.Tick") + Count("unregistered.Tick"), 0);
}

TEST_F(SceneTimers, UnknownMethodWarnsOnceAndFiresNothing) {
    std::string captured;
    Log::SetCapture(&captured);
    // Forgets which one-time warnings were already given. Otherwise an earlier test with the same
    // warning could keep it out of the capture.
    Log::ResetOnce();
    // With no delay and a period of 0 the timer would be due in each of the three frames, which
    // gives the warning several chances to repeat.
    host->InvokeRepeating("NoSuchMethod", 0, 0);
    Steps(3);
    // Ends the capture before the first ASSERT, which leaves the function when it fails. The log
    // would otherwise keep a pointer to a local string that is gone.
    Log::SetCapture(nullptr);
    size_t first = captured.find("NoSuchMethod");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(captured.find("NoSuchMethod", first + 1), std::string::npos) << captured;
}

TEST_F(SceneTimers, TimersOfABehaviourNotOnAnObjectAreIgnored) {
    SceneProbe loose;  // never attached
    loose.WaitAndDo(0, [] { FAIL() << "a loose behaviour has no host"; });
    loose.InvokeRepeating("Tick", 0, 1);
    // None of these calls may rely on the behaviour having an object or a world.
    loose.StopAllWaits();
    EXPECT_FALSE(loose.IsInvoking("Tick"));
    // Runs a frame in the fixture's world to show that the loose wait was not queued there. Its
    // callback would fail the test.
    world.Step();
}

}  // namespace
}  // namespace kv::test
