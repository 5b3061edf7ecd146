// The wall clock moved by days, between runs and while running: timed rewards never wait longer
// than a period nor a negative time, and notifications neither fire early nor get lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/memory_key_value_store.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/platform/timed_rewards.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/wall_clock.hpp"

namespace {

using kv::TimedRewards;

const int64_t kStart = *kv::WallClock::Parse("2026-03-01 10:00:00");
constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kPeriod = 3600;

struct ClockCase {
    const char* name;
    int64_t shift;  // seconds the clock moves after the wait began
};

class RewardsClock : public ::testing::TestWithParam<ClockCase> {
  protected:
    RewardsClock() { world_.clock().UseSimulated(kStart, &world_.time()); }
    kv::World world_;
    std::shared_ptr<kv::MemoryKeyValueStore> store_ = std::make_shared<kv::MemoryKeyValueStore>();
};

void ExpectSaneWait(const TimedRewards& r, int64_t now) {
    EXPECT_GE(r.SecondsLeft(), 0);
    EXPECT_LE(r.SecondsLeft(), kPeriod);
    EXPECT_LE(r.NextTime() - now, kPeriod);
    EXPECT_EQ(r.IsAvailable(), r.SecondsLeft() == 0);
}

TEST_P(RewardsClock, BetweenRunsTheWaitStaysWithinOnePeriod) {
    const int64_t shift = GetParam().shift;
    {
        TimedRewards first(world_.clock(), store_, kPeriod);
        world_.clock().Advance(600);  // part of the wait has run
    }
    world_.clock().Advance(shift);
    TimedRewards again(world_.clock(), store_, kPeriod);
    const int64_t now = world_.clock().Now();
    ExpectSaneWait(again, now);
    if (shift > 0) {
        EXPECT_TRUE(again.IsAvailable());
        EXPECT_TRUE(again.Claim());
        EXPECT_FALSE(again.Claim()) << "days away give one reward, not one a period";
        EXPECT_EQ(again.SecondsLeft(), kPeriod);
    } else {
        EXPECT_FALSE(again.IsAvailable());
        // The stored due time is pulled in for the next run too.
        EXPECT_LE(*kv::WallClock::Parse(store_->GetString(TimedRewards::kNextTimeKey, "")) - now, kPeriod);
    }
}

TEST_P(RewardsClock, WhileRunningTheWaitStaysWithinOnePeriod) {
    TimedRewards r(world_.clock(), store_, kPeriod);
    world_.clock().Advance(600);
    world_.clock().Advance(GetParam().shift);
    ExpectSaneWait(r, world_.clock().Now());
    // Not stuck: a period of running later the reward is there.
    world_.clock().Advance(kPeriod);
    EXPECT_TRUE(r.IsAvailable());
    EXPECT_EQ(r.TimeLeftText(), "00:00:00");
    EXPECT_TRUE(r.Claim());
}

INSTANTIATE_TEST_SUITE_P(Shifts, RewardsClock,
                         ::testing::Values(ClockCase{"ThreeDaysForward", 3 * kDay},
                                           ClockCase{"ThreeDaysBack", -3 * kDay},
                                           ClockCase{"TenYearsBack", -3650 * kDay},
                                           ClockCase{"JustUnderAPeriodBack", -(kPeriod - 601)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RewardsClockPeriod, ANewPeriodDoesNotShortenTheRunningWait) {
    kv::World world;
    world.clock().UseSimulated(kStart, &world.time());
    TimedRewards r(world.clock(), std::make_shared<kv::MemoryKeyValueStore>(), kPeriod);
    r.SetPeriod(60);
    EXPECT_EQ(r.SecondsLeft(), kPeriod);
    world.clock().Advance(kPeriod);
    ASSERT_TRUE(r.Claim());
    EXPECT_EQ(r.SecondsLeft(), 60);
}

class NotificationsClock : public ::testing::Test {
  protected:
    void SetUp() override {
        kv::Log::SetCapture(&log_);
        dir_ = std::filesystem::temp_directory_path() /
               ("kv_notifications_clock_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        world_.reset();
        std::filesystem::remove_all(dir_);
        kv::Log::SetCapture(nullptr);
    }
    kv::Notifications& Start(int64_t now) {
        world_.reset();
        world_ = std::make_unique<kv::World>();
        world_->clock().UseSimulated(now, &world_->time());
        return kv::Notifications::Install(*world_, dir_.string());
    }
    static kv::Notification Make(int id, int64_t delay) {
        kv::Notification n;
        n.id = id;
        n.title = "Korvane";
        n.text = "Energy is full";
        n.delaySeconds = delay;
        return n;
    }

    std::filesystem::path dir_;
    std::unique_ptr<kv::World> world_;
    std::string log_;
};

TEST_F(NotificationsClock, ForwardByDaysReportsEachDueOneOnceAndBackByDaysNoneEarly) {
    kv::Notifications& n = Start(kStart);
    n.Schedule(Make(1, 2 * 3600));
    n.Schedule(Make(2, 5 * kDay));

    // Back three days: nothing is due, nothing is lost.
    kv::Notifications& back = Start(kStart - 3 * kDay);
    EXPECT_TRUE(back.TakeDue().empty());
    EXPECT_EQ(back.Pending().size(), 2u);

    // Forward two days from the start: the first is due once, the second still waits.
    kv::Notifications& forward = Start(kStart + 2 * kDay);
    auto due = forward.TakeDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].id, 1);
    ASSERT_EQ(forward.Pending().size(), 1u);
    EXPECT_EQ(forward.Pending()[0].id, 2);

    // And back again: the one reported does not come twice.
    kv::Notifications& again = Start(kStart - kDay);
    EXPECT_TRUE(again.TakeDue().empty());
    EXPECT_EQ(again.Pending().size(), 1u);
    EXPECT_TRUE(log_.empty()) << log_;
}

TEST_F(NotificationsClock, FarDatesAndNegativeDelaysKeepWorking) {
    // A clock moved decades ahead: the due dates still round-trip through the file.
    const int64_t far = *kv::WallClock::Parse("2099-12-31 23:00:00");
    kv::Notifications& n = Start(far);
    n.Schedule(Make(5, 7200));
    n.Schedule(Make(6, -50));  // never a wait below zero
    ASSERT_NE(n.Find(6), nullptr);
    EXPECT_EQ(n.Find(6)->due, far);
    kv::Notifications& later = Start(far + 7200);
    auto due = later.TakeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, 6);
    EXPECT_EQ(due[1].id, 5);
    EXPECT_EQ(due[1].due, far + 7200);
    EXPECT_TRUE(log_.empty()) << log_;
}

}  // namespace
