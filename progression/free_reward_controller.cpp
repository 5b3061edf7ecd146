/*
 * Draws, keeps and pays out gifts of gems and stars behind timed gates. GetReward returns the pair
 * pending in the store, or draws one, grows it by level and saves it. TakeWatchVideoReward checks
 * the gate, adds the pair to the player's stats, then closes the gate, which also blanks the
 * pending pair so that the next request draws anew. The world, level and stats are looked up on
 * each call because the class holds no state of its own.
 */
#include "progression/free_reward_controller.hpp"

#include <charconv>
#include <climits>
#include <string>
#include <system_error>

#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/world.hpp"
#include "progression/date_gate.hpp"
#include "progression/stats_controller.hpp"

namespace {
int64_t Seconds(float minutes) {
    // 15 minutes become 900 seconds and 1440 become 86400; a fraction of a second is cut off.
    return static_cast<int64_t>(minutes * 60.0f);
}

bool ReadNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole text and not be negative. `out` may already be written when
    // this fails, as with "12a", so it counts only after a true result.
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
}  // namespace

kv::World* FreeRewardController::GameWorld() {
    // The master's world comes first; the current world stands in when there is no master.
    if (Master* m = Master::instance.Get()) return &m->world();
    return kv::World::Current();
}

int FreeRewardController::LastLevel() {
    const LevelDataController* levels = Master::LevelData.Get();
    return levels ? levels->lastLevel : 0;
}

bool FreeRewardController::IsOffered() {
    return Master::LevelData && IsOffered(LastLevel());
}

int FreeRewardController::TimeRemaining(std::string_view key, float minutes) {
    kv::World* w = GameWorld();
    if (!w) return 0;
    // The narrowing cast loses nothing: SecondsLeft returns at most the limit it is given, and the
    // longest gate is 86400 seconds.
    return static_cast<int>(DateGate::SecondsLeft(w->Service<kv::PreferenceStore>(), key, w->clock().Now(), Seconds(minutes)));
}

int FreeRewardController::TimeRemainingWatchVideo() {
    return TimeRemaining(PrefKeys::DateTimeGetRewardWatchVideo, minuteGetRewardWatchVideo);
}

int FreeRewardController::TimeRemainingShareFacebook() {
    return TimeRemaining(PrefKeys::DateTimeGetRewardShareFacebook, minuteGetRewardShareFacebook);
}

bool FreeRewardController::IsCanGetFreeReward() {
    return TimeRemainingWatchVideo() <= 0;
}

void FreeRewardController::CloseGate(std::string_view dateKey, std::string_view pendingKey, float minutes) {
    kv::World* w = GameWorld();
    kv::PreferenceStore* prefs = w ? w->Service<kv::PreferenceStore>() : nullptr;
    if (!prefs) return;
    // The new date and the blanked reward are both set before the one Save, so no flush is made
    // here with only one of them changed.
    DateGate::SetFromNow(prefs, dateKey, w->clock().Now(), Seconds(minutes));
    prefs->SetString(pendingKey, "");
    prefs->Save();
}

void FreeRewardController::SetDateTimeGetRewardWatchVideo() {
    CloseGate(PrefKeys::DateTimeGetRewardWatchVideo, PrefKeys::CurrentWatchVideoReward, minuteGetRewardWatchVideo);
}

void FreeRewardController::SetDatTimeGetShareFacebookReward() {
    CloseGate(PrefKeys::DateTimeGetRewardShareFacebook, PrefKeys::CurrentShareFacebookReward,
              minuteGetRewardShareFacebook);
}

FreeRewardController::Pair FreeRewardController::Grow(Pair base, int lastLevel) {
    // A hand-edited furthest level grows a gift past the int range: it stays the largest gift.
    const auto whole = [](float v) {
        // 2147483520 is the largest float below 2^31, and converting a float of 2^31 or more to
        // int is undefined, so the test must come before the cast. Negative values and NaN fail
        // both comparisons and give 0.
        return v >= 2147483520.0f ? INT_MAX : v > 0.0f ? static_cast<int>(v) : 0;
    };
    return {whole(Master::IncreaseValues(static_cast<float>(base[0]), lastLevel, increaseGemPercentPerLevel)),
            whole(Master::IncreaseValues(static_cast<float>(base[1]), lastLevel, increaseStarPercentPerLevel))};
}

std::optional<FreeRewardController::Pair> FreeRewardController::ParsePending(std::string_view text) {
    // The first dash is the separator: "3-55" gives {3, 55}. In "3--5" the second part is "-5",
    // refused as negative, and "-3-5" has an empty first part. The blank text left by CloseGate
    // has no dash and so counts as nothing pending.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    Pair p{};
    if (!ReadNumber(text.substr(0, dash), p[0]) || !ReadNumber(text.substr(dash + 1), p[1])) return std::nullopt;
    return p;
}

FreeRewardController::Pair FreeRewardController::GetReward(int type) {
    // No gift of another kind exists; nothing is drawn or saved for it.
    if (type != WatchVideo && type != ShareFacebook) return {0, 0};
    const char* key = type == WatchVideo ? PrefKeys::CurrentWatchVideoReward : PrefKeys::CurrentShareFacebookReward;
    kv::World* w = GameWorld();
    kv::PreferenceStore* prefs = w ? w->Service<kv::PreferenceStore>() : nullptr;
    // Returning before the draw keeps repeated requests from rerolling the gift or advancing the
    // random stream. A stored text that does not parse falls through and is replaced by a new
    // draw.
    if (prefs)
        if (auto pending = ParsePending(prefs->GetString(key, ""))) return *pending;

    Pair base{0, 0};
    if (w) {
        // Menu draws come from the cosmetic stream, so a reward never changes the next battle.
        kv::Random& random = w->cosmeticRandom();
        const Pair& gem = type == WatchVideo ? randomRewardGem : facebookRewardGem;
        const Pair& star = type == WatchVideo ? randomRewardStar : facebookRewardStar;
        base[0] = random.Range(gem[0], gem[1] + 1);
        base[1] = random.Range(star[0], star[1] + 1);
    }
    // Growth is applied before saving, so a pending gift keeps the size it had at the level where
    // it was drawn, even if the player advances before taking it.
    const Pair reward = Grow(base, LastLevel());
    if (prefs) {
        prefs->SetString(key, std::to_string(reward[0]) + "-" + std::to_string(reward[1]));
        prefs->Save();
    }
    return reward;
}

FreeRewardController::Pair FreeRewardController::TakeWatchVideoReward() {
    if (TimeRemainingWatchVideo() > 0) return {0, 0};
    // The reward must be fetched before the gate is closed below: closing blanks the pending pair,
    // and a later GetReward would draw a different one from the pair the player was shown.
    const Pair reward = GetReward(WatchVideo);
    if (StatsController* stats = Master::Stats.Get()) {
        stats->Gem(StatsController::SaturatedSum(stats->Gem(), reward[0]));
        stats->Star(StatsController::SaturatedSum(stats->Star(), reward[1]));
    }
    // Closing the gate starts the next wait, so a second call straight after finds time remaining
    // and returns {0, 0}.
    SetDateTimeGetRewardWatchVideo();
    return reward;
}
