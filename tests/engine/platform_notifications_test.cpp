/*
 * Drives kv::Notifications through a real kv::World with a simulated wall clock, so that hours of
 * delay pass without waiting. Schedule sets a due time and Step moves notifications that have
 * fallen due out of Pending, while TakeDue hands over the ones to report and empties that list.
 * The fixture keeps one folder per test, and its Start method replaces the world on that folder,
 * which plays a process restart. What a test sees after Start has therefore come back from the
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/scene/world.hpp"

namespace {

using kv::Notification;
using kv::Notifications;

// Due times are counted from this moment, so the results do not depend on the day the tests run.
const int64_t kStart = *kv::WallClock::Parse("2024-03-10 12:00:00");

// Fills in the text and look fields too, so a round trip through the file has something to lose in
// them. By default the notification is hidden while the game is in the foreground.
Notification Make(int id, int64_t delay, std::string text = "text", bool foreground = false) {
    Notification n;
    n.id = id;
    n.title = "Korvane";
    n.text = std::move(text);
    n.delaySeconds = delay;
    n.color = {0.007843138f, 0.78039217f, 0.0f, 1.0f};
    n.sound = "snd_fullenergynotification";
    n.smallIcon = "notificationsmallicon";
    n.largeIcon = "notificationicon";
    n.vibrate = true;
    n.showInForeground = foreground;
    return n;
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kv::Log::SetCapture(&log_);
        // The test's name is part of the path, so tests run in parallel do not share a file.
        // Leftovers of an aborted run are removed before the first world starts.
        dir_ = std::filesystem::temp_directory_path() /
               ("kv_notifications_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        Start(kStart);
    }
    void TearDown() override {
        // The world goes before its folder, and the capture is released while log_ still exists.
        world_.reset();
        std::filesystem::remove_all(dir_);
        kv::Log::SetCapture(nullptr);
    }
    // A fresh process whose wall clock reads `now`.
    Notifications& Start(int64_t now) {
        // Assigning the new world directly would build it before the old one is destroyed. The
        // reset keeps the two from being alive together.
        world_.reset();
        world_ = std::make_unique<kv::World>();
        world_->clock().UseSimulated(now, &world_->time());
        // n_ is renewed here. Pointers taken from the previous instance, such as a Find result, do
        // not outlive the restart.
        return *(n_ = &Notifications::Install(*world_, dir_.string()));
    }

    std::filesystem::path dir_;
    std::unique_ptr<kv::World> world_;
    Notifications* n_ = nullptr;
    std::string log_;
};

TEST_F(NotificationsTest, SchedulingAnIdReplacesThePendingOne) {
    n_->Schedule(Make(0, 1400, "first"));
    n_->Schedule(Make(3, 172800));
    n_->Schedule(Make(0, 9000, "second"));
    ASSERT_EQ(n_->Pending().size(), 2u);
    const Notification* energy = n_->Find(0);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->text, "second");
    EXPECT_EQ(energy->due, kStart + 9000);
}

TEST_F(NotificationsTest, CancelRemovesOnlyThatId) {
    n_->Schedule(Make(0, 100));
    n_->Schedule(Make(1, 100));
    n_->Cancel(1);
    // Cancelling an unknown id changes nothing.
    n_->Cancel(42);
    ASSERT_EQ(n_->Pending().size(), 1u);
    EXPECT_EQ(n_->Pending()[0].id, 0);
    // Cancelled ones stay cancelled after a restart.
    Start(kStart + 1000);
    // Both delays were 100 s and the clock is now at 1000 s, so id 1 would show up here if its
    // cancellation had not been stored.
    auto due = n_->TakeDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].id, 0);
}

TEST_F(NotificationsTest, DueOnesAreReportedOnceAtTheNextStartWithEveryField) {
    // Tab, line break and backslash would break a file of tab-separated lines unless they are
    // escaped. The two flags below are the reverse of what Make sets, so exchanged or defaulted
    // flags are noticed.
    Notification tricky = Make(1, 18000, "Hurry up!\tTab\nnew line \\ back\u00e9");
    tricky.showInForeground = true;
    tricky.vibrate = false;
    n_->Schedule(Make(0, 1400));
    n_->Schedule(tricky);
    n_->Schedule(Make(3, 172800));
    world_->Step();
    EXPECT_TRUE(n_->TakeDue().empty());

    // 20000 s lies past the delays of 1400 and 18000 but before 172800, so two are due and id 3
    // stays pending.
    Start(kStart + 20000);
    auto due = n_->TakeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, 0);  // due order
    EXPECT_EQ(due[1].id, 1);
    EXPECT_EQ(due[1].text, tricky.text);
    EXPECT_EQ(due[1].title, "Korvane");
    EXPECT_EQ(due[1].color, tricky.color);  // bit-exact
    EXPECT_EQ(due[1].sound, tricky.sound);
    EXPECT_EQ(due[1].smallIcon, tricky.smallIcon);
    EXPECT_EQ(due[1].largeIcon, tricky.largeIcon);
    EXPECT_FALSE(due[1].vibrate);
    EXPECT_TRUE(due[1].showInForeground);
    EXPECT_EQ(due[1].due, kStart + 18000);
    // The delay comes back as it was scheduled, not as the time left at the restart.
    EXPECT_EQ(due[1].delaySeconds, 18000);
    ASSERT_EQ(n_->Pending().size(), 1u);
    EXPECT_EQ(n_->Pending()[0].id, 3);
    EXPECT_TRUE(n_->TakeDue().empty());

    // Reported ones are gone from the file too.
    Start(kStart + 200000);
    due = n_->TakeDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].id, 3);
    EXPECT_TRUE(log_.empty()) << log_;
}

// A notification is reported when the game is in the background or when it asks to be shown in the
// foreground.
struct RunningCase {
    const char* label;
    bool inForeground;
    bool showInForeground;
    bool reported;
};

TEST_F(NotificationsTest, FallingDueWhileRunningFollowsTheForegroundRule) {
    const RunningCase cases[] = {
        {"foreground, hidden in foreground", true, false, false},
        {"foreground, shown in foreground", true, true, true},
        {"background", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        n_->SetInForeground(c.inForeground);
        // Id 7 can serve all the cases because each round ends with it neither pending nor waiting
        // in TakeDue.
        n_->Schedule(Make(7, 1, "soon", c.showInForeground));
        world_->Step();
        EXPECT_TRUE(n_->TakeDue().empty());  // not yet
        // One step was too short for the 1 s delay. A further second of frames takes the clock
        // past it.
        for (int i = 0; i < kv::Time::kFramesPerSecond; ++i) world_->Step();
        EXPECT_EQ(n_->TakeDue().size(), c.reported ? 1u : 0u);
        // It leaves the pending list even when the foreground rule drops it unreported.
        EXPECT_EQ(n_->Find(7), nullptr);
    }
}

TEST_F(NotificationsTest, DamagedLinesAreSkippedAndTheRestKept) {
    n_->Schedule(Make(0, 50));
    n_->Schedule(Make(2, 60));
    // The owner of the file is gone before the file is edited, and n_ must not be used until Start
    // sets it again.
    world_.reset();
    const auto file = dir_ / Notifications::kFileName;
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The date is unreadable here, and the next line has three colour numbers where four belong.
    // With "garbage" that makes the 3 skipped lines expected below; the blank line is not counted.
    text += "9\tnot a date\t0\t1 1 1 1\t1\t0\tt\tx\ts\ta\tb\n";
    text += "10\t2024-03-10 12:00:00\t0\t1 1 1\t1\t0\tt\tx\ts\ta\tb\r\n";
    text += "garbage\n\n";
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // Start reads it.
    std::ofstream(file, std::ios::binary) << text;

    Start(kStart + 100);
    EXPECT_EQ(n_->TakeDue().size(), 2u);
    EXPECT_NE(log_.find("skipped 3"), std::string::npos) << log_;
}

TEST(NotificationsWithoutFolder, KeepEverythingInMemory) {
    kv::World world;
    world.clock().UseSimulated(kStart, &world.time());
    auto& n = Notifications::Install(world, "");
    n.Schedule(Make(0, 0));
    world.Step();
    // A zero delay falls due at once; the game is in the foreground and it is hidden there.
    EXPECT_TRUE(n.Pending().empty());
    // Together with the empty pending list this shows that the notification was dropped, not kept
    // for a report.
    EXPECT_TRUE(n.TakeDue().empty());
}

}  // namespace
