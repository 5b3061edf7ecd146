/*
 * Turns the energy meter and the two reward gates into delays and hands them to the platform's
 * notification service under fixed ids. Each kind has its own setter, which goes through
 * SetNotification, where the pending one is cancelled and the new one scheduled. The way back is
 * ShowDueNotifications, which takes what fell due and puts it on the screen through ShowNotice.
 * Where the world has no notification service, both directions do nothing.
 */
#include "progression/push_notification_controller.hpp"

#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/label.hpp"
#include "progression/free_reward_controller.hpp"
#include "progression/stats_controller.hpp"

KV_REGISTER_TYPE(PushNotificationController, kv::Behaviour) {
    t.Field("title", &PushNotificationController::title)
        .Method("SetAllNotification", &PushNotificationController::SetAllNotification)
        .Method("SetEnergyNotification", &PushNotificationController::SetEnergyNotification)
        .Method("SetWatchVideoRewardNotification", &PushNotificationController::SetWatchVideoRewardNotification)
        .Method("SetShareFacebookRewardNotification", &PushNotificationController::SetShareFacebookRewardNotification)
        .Method("SetLongTimeNoLogin", &PushNotificationController::SetLongTimeNoLogin)
        .Method("ShowDueNotifications", &PushNotificationController::ShowDueNotifications);
}

// With 5 minutes per energy, 3 missing and 120 seconds on the countdown, this gives 120 + (180 -
// 60) * 5 = 720: the running refill, then two whole ones of 300 seconds. The 60 taken off stands
// for the energy the countdown already covers. The 64-bit operands keep the products from
// overflowing an int.
int64_t PushNotificationController::EnergyDelay(int energy, int maxEnergy, int countdownSeconds) {
    const int64_t missing = static_cast<int64_t>(maxEnergy) - energy;
    const int64_t perEnergy = StatsController::minuteFillPerEnergy;
    // Energy above the maximum ends here too; the formula below would take time off for it.
    if (missing <= 0) return perEnergy * maxEnergy * 60;
    return countdownSeconds + (missing * 60 - 60) * perEnergy;
}

// With 90 seconds left the delay is 90; at 0 or below the gate is open and `whenOpen` is used, so
// the reminder does not come at once.
int64_t PushNotificationController::RewardDelay(int remaining, int64_t whenOpen) {
    return remaining > 0 ? remaining : whenOpen;
}

kv::Notifications* PushNotificationController::Service() const {
    return world().Service<kv::Notifications>();
}

// Only an empty slot is filled, so a second instance does not displace the first.
void PushNotificationController::Awake() {
    Master::PushNotification.SetIfEmpty(this);
}

// What fell due is taken first, because the rescheduling that follows cancels the same ids.
void PushNotificationController::Start() {
    ShowDueNotifications();
    SetAllNotification();
}

// Coming back schedules nothing here: pending notifications keep the times set on leaving until a
// setter runs again.
void PushNotificationController::OnApplicationPause(bool paused) {
    if (paused)
        SetAllNotification();
    else
        ShowDueNotifications();
}

void PushNotificationController::OnApplicationQuit() {
    SetAllNotification();
}

void PushNotificationController::SetAllNotification() {
    SetEnergyNotification();
    SetWatchVideoRewardNotification();
    SetShareFacebookRewardNotification();
    SetLongTimeNoLogin();
}

void PushNotificationController::SetEnergyNotification() {
    // Without the wallet there is no meter to wait for.
    const StatsController* stats = Master::Stats.Get();
    if (!stats) return;
    SetNotification(FullEnergy, EnergyDelay(stats->Energy(), stats->MaxEnergy(), stats->timeRemainingCountdownEnergy),
                    title, kFullEnergyText, kEnergySound, kSmallIcon, kLargeIcon);
}

void PushNotificationController::SetWatchVideoRewardNotification() {
    if (!FreeRewardController::IsOffered()) return;
    SetNotification(GetFreeRewardWatchVideo,
                    RewardDelay(FreeRewardController::TimeRemainingWatchVideo(), kWatchVideoOpenDelay), title,
                    kWatchVideoText, kRewardSound, kSmallIcon, kLargeIcon);
}

void PushNotificationController::SetShareFacebookRewardNotification() {
    if (!FreeRewardController::IsOffered()) return;
    SetNotification(GetFreeRewardShareFacebook,
                    RewardDelay(FreeRewardController::TimeRemainingShareFacebook(), kShareFacebookOpenDelay), title,
                    kShareFacebookText, kRewardSound, kSmallIcon, kLargeIcon);
}

void PushNotificationController::SetLongTimeNoLogin() {
    SetNotification(LongTimeNoLogin, kLongTimeNoLoginDelay, title, kLongTimeNoLoginText, kEnergySound, kSmallIcon,
                    kLargeIcon);
}

void PushNotificationController::SetNotification(int id, int64_t secondDelay, std::string_view notificationTitle,
                                                 std::string_view content, std::string_view soundName,
                                                 std::string_view icon, std::string_view largeIcon) {
    kv::Notifications* service = Service();
    if (!service) return;
    // Cancelling by id first is what keeps one pending notification per kind, so two kinds must
    // not share an id.
    service->Cancel(id);
    kv::Notification n;
    n.id = id;
    n.title = notificationTitle;
    n.text = content;
    n.delaySeconds = secondDelay;
    n.color = kColor;
    n.sound = soundName;
    n.smallIcon = icon;
    n.largeIcon = largeIcon;
    n.vibrate = true;
    n.showInForeground = false;
    service->Schedule(n);
}

void PushNotificationController::ShowDueNotifications() {
    kv::Notifications* service = Service();
    if (!service) return;
    // Rows number the notices of this batch from 0; the first keeps the template's place and
    // camera.
    int row = 0;
    for (const kv::Notification& n : service->TakeDue()) {
        kv::Log::Info("notification: " + n.title + ": " + n.text);
        ShowNotice(n, row++);
    }
}

void PushNotificationController::ShowNotice(const kv::Notification& n, int row) {
    kv::GameObject* notice = Master::LoadTemplate(kNoticeTemplate).Instantiate(nullptr, &world());
    if (!notice) {
        kv::Log::WarningOnce("PushNotificationController:notice", std::string("PushNotificationController: no template Prefabs/") +
                                                                     kNoticeTemplate + "; due notifications go to the log only");
        return;
    }
    // Later notices stack below the first and share its camera: each notice brings one, and a
    // second camera would draw the whole layer again.
    if (row > 0) {
        // Each row moves its box down by kNoticeSpacing: row 2 sits 192 units below the template's
        // place.
        if (kv::GameObject* box = Master::GetChildByName(notice, "Box")) {
            kv::Vec3 p = box->transform().localPosition();
            p.y -= kNoticeSpacing * static_cast<float>(row);
            box->transform().SetLocalPosition(p);
        }
        if (kv::GameObject* camera = Master::GetChildByName(notice, "Camera")) camera->SetActive(false);
    }
    // A child or label the template lacks is skipped, and the rest of the notice is still filled.
    if (kv::GameObject* t = Master::GetChildByName(notice, "Title"))
        if (auto* label = t->GetComponent<kv::Label>()) label->SetText(n.title);
    if (kv::GameObject* t = Master::GetChildByName(notice, "Text"))
        if (auto* label = t->GetComponent<kv::Label>()) label->SetText(n.text);
    // The notice belongs to the screen it came up on, and leaves by itself on real time.
    kv::Ref<kv::GameObject> handle = notice;
    kv::World* w = &world();
    // The notice may be gone before the wait ends, so the callback holds a Ref and tests it before
    // destroying.
    Master::WaitForRealSeconds(kNoticeSeconds, [handle, w] {
        if (handle) w->Destroy(handle.Get());
    }, this);
}
