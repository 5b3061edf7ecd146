#pragma once
// The local notifications that bring the player back: energy full, free gifts ready, and a
// reminder after two days away. Everything is scheduled on the first frame, whenever the game
// goes to the background or quits (the window's close button), when the exit dialog opens, and
// the energy one again on every change of energy. Scheduling a kind replaces its pending one,
// so at most one of each is pending and a player who keeps coming back never gets the reminder.
//
// The desktop has no notification centre: what fell due while the game was closed or in the
// background is shown as a short notice at the top of the screen (and written to the log) at
// the next start or return.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class Notifications;
struct Notification;
}  // namespace kv

class PushNotificationController : public kv::Behaviour {
    KV_COMPONENT(PushNotificationController)
  public:
    enum NotificationID : int {
        FullEnergy = 0,
        GetFreeRewardWatchVideo = 1,
        GetFreeRewardShareFacebook = 2,
        LongTimeNoLogin = 3,
    };

    static constexpr const char* kFullEnergyText = "Your Energies are fully charged. Let kill all the zombies!";
    static constexpr const char* kWatchVideoText = "Hurry up! Your free rewards are ready. Let get its now!";
    static constexpr const char* kShareFacebookText = "Hurry up! Let's share Facebook to get big rewards!";
    static constexpr const char* kLongTimeNoLoginText = "The Zombies are destroying the City, let defeat them now!";
    static constexpr const char* kEnergySound = "snd_fullenergynotification";
    static constexpr const char* kRewardSound = "snd_getrewardnotification";
    static constexpr const char* kSmallIcon = "notificationsmallicon";
    static constexpr const char* kLargeIcon = "notificationicon";
    static constexpr kv::Color kColor = {0.007843138f, 0.78039217f, 0.0f, 1.0f};
    static constexpr int64_t kWatchVideoOpenDelay = 18000;
    static constexpr int64_t kShareFacebookOpenDelay = 36000;
    static constexpr int64_t kLongTimeNoLoginDelay = 172800;
    static constexpr const char* kNoticeTemplate = "UI/Dialogs/NotificationNotice";
    static constexpr float kNoticeSeconds = 5.0f;
    static constexpr float kNoticeSpacing = 96.0f;

    std::string title = "Korvane";

    // Seconds until energy is full: the running countdown plus one refill for each further
    // missing energy; a full meter gives a whole meter's refill time.
    static int64_t EnergyDelay(int energy, int maxEnergy, int countdownSeconds);
    // A gate's remaining seconds, or `whenOpen` when it is open.
    static int64_t RewardDelay(int remaining, int64_t whenOpen);

    void SetAllNotification();
    void SetEnergyNotification();
    void SetWatchVideoRewardNotification();
    void SetShareFacebookRewardNotification();
    void SetLongTimeNoLogin();
    void SetNotification(int id, int64_t secondDelay, std::string_view title, std::string_view content,
                         std::string_view soundName, std::string_view icon, std::string_view largeIcon);
    // Shows what fell due, once each.
    void ShowDueNotifications();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    kv::Notifications* Service() const;
    void ShowNotice(const kv::Notification& n, int row);
};
