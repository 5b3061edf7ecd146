#include "progression/stats_controller.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/wall_clock.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/push_notification_controller.hpp"

KV_REGISTER_TYPE(StatsController, kv::Behaviour) {
    t.Method("SaveData", &StatsController::SaveData)
        .Method("ReadData", &StatsController::ReadData)
        .Method("CheckEnergyGot", &StatsController::CheckEnergyGot)
        .Method("CountdownTimeEnergy", &StatsController::CountdownTimeEnergy)
        .Method("SetLastTimeInGame", &StatsController::SetLastTimeInGame);
}

void StatsController::Awake() {
    Master::Stats.SetIfEmpty(this);
    ReadData();
}

void StatsController::Start() {
    CheckEnergyGot();
    CountdownTimeEnergy();
}

void StatsController::OnDestroy() {
    ++tickEpoch_;
}

void StatsController::OnApplicationPause(bool paused) {
    if (paused) {
        SetLastTimeInGame();
        // The time away is credited from the pause record on return; a desktop window that is
        // only minimised keeps running, and its ticks would count the same minutes twice.
        ++tickEpoch_;
    } else {
        CheckEnergyGot();
        CountdownTimeEnergy();
    }
}

void StatsController::OnApplicationQuit() {
    SetLastTimeInGame();
}

// Setters ---------------------------------------------------------------------------------------

namespace {
// How much a balance rose, held to the int range (a hand-edited balance may sit far below zero).
int Rise(int from, int to) { return static_cast<int>(std::min<int64_t>(int64_t{to} - int64_t{from}, INT_MAX)); }
}  // namespace

int StatsController::SaturatedSum(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + int64_t{b}, INT_MIN, INT_MAX));
}

void StatsController::Gem(int value) {
    if (value > gem_) ReportQuest(kQuestGemEarned, Rise(gem_, value));
    gem_ = value;
    SaveData();
}

void StatsController::Star(int value) {
    if (value > star_) ReportQuest(kQuestStarEarned, Rise(star_, value));
    star_ = value;
    SaveData();
}

void StatsController::Energy(int value) {
    if (value < energy_) ReportQuest(kQuestEnergySpent, Rise(value, energy_));
    energy_ = value;
    if (energy_ > maxEnergy_) energy_ = maxEnergy_;
    if (energy_ < 0) energy_ = 0;
    SaveData();
    SetEnergyNotification();
}

void StatsController::MaxEnergy(int value) {
    maxEnergy_ = value;
    SaveData();
}

void StatsController::TimesPlay(int value) {
    timesPlay_ = value;
    SaveData();
}

void StatsController::TimesLevelComplete(int value) {
    timesLevelComplete_ = value;
    SaveData();
}

void StatsController::ReportQuest(std::string_view questID, int amount) {
    // While the quest tracker is absent there is nothing to count.
    if (QuestDataController* quests = Master::QuestData.Get()) quests->IncreaseProgressValue(questID, amount, true);
}

void StatsController::SetEnergyNotification() {
    // The notification scheduler reschedules the full-energy notice; while it is absent nothing
    // is scheduled.
    if (PushNotificationController* n = Master::PushNotification.Get()) n->SetEnergyNotification();
}

// Store -----------------------------------------------------------------------------------------

void StatsController::SaveData() {
    kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    if (!prefs) return;
    prefs->SetInt(PrefKeys::Gem, gem_);
    prefs->SetInt(PrefKeys::Star, star_);
    prefs->SetInt(PrefKeys::Energy, energy_);
    prefs->SetInt(PrefKeys::MaxEnergy, maxEnergy_);
    prefs->SetInt(PrefKeys::TimesPlay, timesPlay_);
    prefs->SetInt(PrefKeys::TimesLevelComplete, timesLevelComplete_);
    prefs->Save();
}

void StatsController::ReadData() {
    const kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    maxEnergy_ = kMaxEnergy;
    if (!prefs) return;
    gem_ = prefs->GetInt(PrefKeys::Gem, 0);
    star_ = prefs->GetInt(PrefKeys::Star, 0);
    energy_ = prefs->GetInt(PrefKeys::Energy, 0);
    timesPlay_ = prefs->GetInt(PrefKeys::TimesPlay, 0);
    timesLevelComplete_ = prefs->GetInt(PrefKeys::TimesLevelComplete, 0);
    isClickedRating = prefs->GetInt(PrefKeys::isClickedRating, 0) != 0;
    // The setter's range also for a stored value that was edited or damaged.
    energy_ = std::clamp(energy_, 0, maxEnergy_);
}

// Energy ----------------------------------------------------------------------------------------

void StatsController::CheckEnergyGot() {
    const kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    const std::string last = prefs ? prefs->GetString(PrefKeys::lastTimeInGame, "") : std::string();
    if (last.empty()) {
        Energy(maxEnergy_);
        // Energy is full, so the countdown starts whole: left at 0, a battle started within the
        // first second would get its energy back at the first tick.
        timeRemainingCountdownEnergy = minuteFillPerEnergy * 60;
        return;
    }
    const int64_t perEnergy = static_cast<int64_t>(minuteFillPerEnergy) * 60;
    // A countdown is never longer than one whole energy: a hand-edited or damaged record (or
    // clock changes piling up) must not hold the next energy back for years, nor overflow.
    const int64_t saved = std::clamp<int64_t>(prefs->GetInt(PrefKeys::lastTimeRemainingEnergy, 0), -perEnergy, perEnergy);
    // A stored date that does not parse counts as no time away: nothing is credited and the
    // saved countdown goes on.
    const std::optional<int64_t> then = kv::WallClock::Parse(last);
    const int64_t away = then ? world().clock().Now() - *then : 0;

    const int64_t gained = away >= 60 ? (away / 60) / minuteFillPerEnergy : 0;
    Energy(static_cast<int>(std::min<int64_t>(static_cast<int64_t>(energy_) + gained, INT32_MAX)));
    if (away >= 0)
        timeRemainingCountdownEnergy = static_cast<int>(saved - away % perEnergy);
    else
        timeRemainingCountdownEnergy = static_cast<int>(saved + (-away) % 60);
}

void StatsController::CountdownTimeEnergy() {
    const uint64_t epoch = ++tickEpoch_;
    WaitAndDo(
        1.0, [this, epoch] { TickCountdownEnergy(epoch); }, /*realTime=*/true);
}

void StatsController::TickCountdownEnergy(uint64_t epoch) {
    if (epoch != tickEpoch_) return;
    if (energy_ < maxEnergy_) {
        timeRemainingCountdownEnergy -= 1;
        if (timeRemainingCountdownEnergy > 0) {
            CountdownTimeEnergy();
            return;
        }
        Energy(energy_ + 1);
    }
    timeRemainingCountdownEnergy = minuteFillPerEnergy * 60;
    CountdownTimeEnergy();
}

void StatsController::SetLastTimeInGame() {
    kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    if (!prefs) return;
    prefs->SetString(PrefKeys::lastTimeInGame, world().clock().NowText());
    prefs->SetInt(PrefKeys::lastTimeRemainingEnergy, timeRemainingCountdownEnergy);
    prefs->Flush();
}
