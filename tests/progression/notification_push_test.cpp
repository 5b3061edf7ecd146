// Local notifications: the delays of each kind, the level from which gift notices are sent,
// one pending notification per kind however often it is scheduled, and what fell due shown at
// the next start, with the wall clock moved either way.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/level_data_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/label.hpp"
#include "progression/free_reward_controller.hpp"
#include "progression/progression_fixture.hpp"
#include "progression/push_notification_controller.hpp"

namespace progression_test {
namespace {

using PN = PushNotificationController;
// Checks local notifications from the delay arithmetic up to the notices drawn on screen. The
// controller turns the energy meter, the gift waits and the level reached into delays, and the
// service holds the pending list, which is saved to a file between runs. Tests read that list as
// ids and as seconds until due, and move time either by advancing the clock or by editing the
// saved file between two runs. Pausing schedules afresh; starting or returning to the foreground
// shows what has fallen due.
constexpr long kDay = 86400;

TEST(PushNotificationDelays, EnergyIsFullAfterTheCountdownAndOneRefillPerFurtherEnergy) {
    struct Case {
        int energy, max, countdown;
        int64_t delay;
    };
    // One energy short of full needs only the running countdown, and each further one adds 600
    // seconds: 12 of 15 with 200 left gives 200 + 2 * 600 = 1400. A meter at or above the maximum
    // ignores the countdown and gives 15 * 600 = 9000, the time to fill it from empty.
    for (const Case& c : {Case{12, 15, 200, 1400}, Case{15, 15, 200, 9000}, Case{14, 15, 600, 600},
                          Case{0, 15, 30, 30 + 14 * 600}, Case{20, 15, 0, 9000}})
        EXPECT_EQ(PN::EnergyDelay(c.energy, c.max, c.countdown), c.delay) << c.energy << "/" << c.max;
    // A wait that is over, zero or negative, falls back to the full period in the second argument;
    // a running wait is used as it is.
    EXPECT_EQ(PN::RewardDelay(0, 18000), 18000);
    EXPECT_EQ(PN::RewardDelay(-4, 36000), 36000);
    EXPECT_EQ(PN::RewardDelay(120, 18000), 120);
}

class PushNotification : public ProgressionFixture {
  protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        StartGame();
        ASSERT_NE(Master::PushNotification.Get(), nullptr);
    }
    kv::Notifications& service() { return *world().Service<kv::Notifications>(); }
    PN& controller() { return *Master::PushNotification.Get(); }
    // Keeps the service's order and any duplicates, so comparing with an exact list also catches a
    // kind scheduled twice.
    std::vector<int> PendingIDs() {
        std::vector<int> ids;
        for (const auto& n : service().Pending()) ids.push_back(n.id);
        return ids;
    }
    // Quits and starts again `secondsAway` later on the wall clock, as the notification file
    // sees it: the service reads the file at boot, before a test could move the clock.
    void ComeBackAfter(int64_t secondsAway) {
        // Quitting comes first so that the file holds the final list and the old game cannot write
        // over the edit below.
        Quit();
        Master::ResetStatics();
        const std::filesystem::path file = dataDir() / kv::Notifications::kFileName;
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::vector<kv::Notification> list = kv::Notifications::Parse(text, nullptr);
        ASSERT_FALSE(list.empty());
        // Moving every due time earlier looks the same as the clock going forward. With a notice
        // due in 2 days, 3 days away leaves it 1 day overdue; a negative value puts it further
        // off.
        for (auto& n : list) n.due -= secondsAway;
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before Boot reads it.
        std::ofstream(file, std::ios::trunc) << kv::Notifications::Serialize(list);
        Boot();
        ASSERT_TRUE(LoadScene("Empty"));
        Step();
    }
    // Gives -1 when nothing of that kind is pending, so a missing notice fails a comparison
    // instead of crashing.
    int64_t DueIn(int id) {
        const kv::Notification* n = service().Find(id);
        return n ? n->due - world().clock().Now() : -1;
    }
};

TEST_F(PushNotification, TheFirstFrameSchedulesEnergyAndTheReminderButNoGiftsBeforeLevelFour) {
    EXPECT_EQ(PendingIDs(), (std::vector<int>{PN::FullEnergy, PN::LongTimeNoLogin}));
    EXPECT_EQ(DueIn(PN::LongTimeNoLogin), 172800);
    const kv::Notification& n = *service().Find(PN::FullEnergy);
    EXPECT_EQ(n.title, "Korvane");
    EXPECT_EQ(n.text, PN::kFullEnergyText);
    EXPECT_EQ(n.sound, "snd_fullenergynotification");
    EXPECT_EQ(n.smallIcon, "notificationsmallicon");
    EXPECT_EQ(n.largeIcon, "notificationicon");
    EXPECT_EQ(n.color, PN::kColor);
    EXPECT_TRUE(n.vibrate);
    EXPECT_FALSE(n.showInForeground);
}

TEST_F(PushNotification, GiftNoticesFollowTheGatesOnceTheyAreOffered) {
    Master::LevelData->lastLevel = 3;
    controller().SetAllNotification();
    EXPECT_EQ(PendingIDs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(DueIn(PN::GetFreeRewardWatchVideo), 5 * 3600);
    EXPECT_EQ(DueIn(PN::GetFreeRewardShareFacebook), 10 * 3600);
    EXPECT_EQ(service().Find(PN::GetFreeRewardWatchVideo)->sound, "snd_getrewardnotification");

    FreeRewardController::SetDateTimeGetRewardWatchVideo();
    controller().SetWatchVideoRewardNotification();
    // Taking the gift starts a 15 minute wait, and its notice replaces the one pending at five
    // hours.
    EXPECT_EQ(DueIn(PN::GetFreeRewardWatchVideo), 15 * 60);

    // Back below the level: what is pending stays as it was.
    Master::LevelData->lastLevel = 1;
    world().clock().Advance(60);
    controller().SetAllNotification();
    // 900 seconds less the minute that passed is 840; a cancelled notice would give -1.
    EXPECT_EQ(DueIn(PN::GetFreeRewardWatchVideo), 14 * 60);
}

TEST_F(PushNotification, EnergyNoticeFollowsTheMeter) {
    stats().Energy(12);
    stats().timeRemainingCountdownEnergy = 200;
    controller().SetEnergyNotification();
    EXPECT_EQ(DueIn(PN::FullEnergy), 1400);
}

TEST_F(PushNotification, GoingToTheBackgroundTwiceKeepsOneOfEachKindWithTheLatestDelay) {
    world().SendApplicationPause(true);
    world().clock().Advance(3600);
    world().SendApplicationPause(false);
    world().SendApplicationPause(true);
    EXPECT_EQ(PendingIDs(), (std::vector<int>{PN::FullEnergy, PN::LongTimeNoLogin}));
    // The second pause counts its two days afresh; keeping the first notice would leave 172800 -
    // 3600 = 169200.
    EXPECT_EQ(DueIn(PN::LongTimeNoLogin), 172800);
}

TEST_F(PushNotification, WhatFellDueWhileAwayIsShownOnceAtTheNextStart) {
    std::string log;
    // Capture starts before the restart because the overdue notices are logged during it, and ends
    // before the local string goes away.
    kv::Log::SetCapture(&log);
    ComeBackAfter(3 * kDay);
    kv::Log::SetCapture(nullptr);
    EXPECT_NE(log.find(std::string("notification: Korvane: ") + PN::kLongTimeNoLoginText), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("notification: Korvane: ") + PN::kFullEnergyText), std::string::npos) << log;
    kv::GameObject* notice = world().FindByName("NotificationNotice");
    ASSERT_NE(notice, nullptr);
    std::vector<std::string> texts;
    for (auto* label : world().FindObjectsOfType<kv::Label>())
        if (label->gameObject()->name() == "Text") texts.push_back(label->text());
    EXPECT_EQ(texts, (std::vector<std::string>{PN::kFullEnergyText, PN::kLongTimeNoLoginText}));
    // Stacked, not drawn over each other.
    std::vector<float> rows;
    for (auto* label : world().FindObjectsOfType<kv::Label>())
        if (label->gameObject()->name() == "Text") rows.push_back(label->gameObject()->transform().position().y);
    ASSERT_EQ(rows.size(), 2u);
    // The first notice sits higher by one spacing, which is divided by 360 to compare it with
    // transform positions.
    EXPECT_NEAR(rows[0] - rows[1], PN::kNoticeSpacing / 360.0f, 1e-4f);
    // Everything is scheduled again from the new start, and the notices leave by themselves.
    EXPECT_EQ(DueIn(PN::LongTimeNoLogin), 172800);
    // Two extra frames carry the run past the last moment of the display time.
    Step(static_cast<int>(PN::kNoticeSeconds * 60) + 2);
    EXPECT_EQ(world().FindByName("NotificationNotice"), nullptr);
}

TEST_F(PushNotification, WhatFellDueInTheBackgroundIsShownOnReturn) {
    // As the window does when minimised and restored.
    service().SetInForeground(false);
    // 9000 seconds is the delay for a full meter, so the energy notice falls due here, yet the
    // frame run in the background must not draw it.
    world().SendApplicationPause(true);
    world().clock().Advance(9000);
    Step();
    EXPECT_EQ(world().FindByName("NotificationNotice"), nullptr);
    service().SetInForeground(true);
    world().SendApplicationPause(false);
    kv::GameObject* notice = world().FindByName("NotificationNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Master::GetChildByName(notice, "Text")->GetComponent<kv::Label>()->text(), PN::kFullEnergyText);
    // Once: a second return shows nothing new.
    Step(static_cast<int>(PN::kNoticeSeconds * 60) + 2);
    // The first notice has already left the screen, so finding one after this return would mean it
    // was shown again.
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    EXPECT_EQ(world().FindByName("NotificationNotice"), nullptr);
}

TEST_F(PushNotification, AClockMovedBackShowsNothingEarlyAndSchedulesSaneDelays) {
    std::string log;
    kv::Log::SetCapture(&log);
    ComeBackAfter(-3 * kDay);
    kv::Log::SetCapture(nullptr);
    EXPECT_EQ(log.find("notification: "), std::string::npos) << log;
    EXPECT_EQ(world().FindByName("NotificationNotice"), nullptr);
    // The old reminder would now be due in about five days. Scheduling at the start replaces it,
    // so no delay may exceed the two days of the longest kind.
    for (int id : PendingIDs()) {
        EXPECT_GE(DueIn(id), 0) << id;
        EXPECT_LE(DueIn(id), 172800) << id;
    }
}

}  // namespace
}  // namespace progression_test
