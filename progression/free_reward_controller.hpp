#pragma once
// The free-reward rules, class-wide: from which level they are offered, the two real-time gates
// (a video reward every 15 minutes, a share reward every 24 hours) and the drawing of a gem-and-
// star reward that grows with the player's progress. State lives in the store only:
//   "DateTimeGetRewardWatchVideo" / "DateTimeGetRewardShareFacebook": when the gate reopens;
//   "CurrentWatchVideoReward" / "CurrentShareFacebookReward": the drawn reward, "gems-stars".
// A drawn reward stays the same until its gate is closed, however often it is asked for.
//
// This game has no video or sharing service: the free-reward dialog pays the video reward
// straight away (TakeWatchVideoReward) and never offers the share reward.
#include <array>
#include <optional>
#include <string_view>

namespace kv {
class PreferenceStore;
class World;
}  // namespace kv

class FreeRewardController {
  public:
    enum RewardType : int { WatchVideo = 0, ShareFacebook = 1 };
    using Pair = std::array<int, 2>;

    static constexpr int levelCanGetFreeReward = 4;
    static constexpr float increaseGemPercentPerLevel = 5.0f;
    static constexpr float increaseStarPercentPerLevel = 7.0f;
    static constexpr float minuteGetRewardWatchVideo = 15.0f;
    static constexpr Pair randomRewardGem = {1, 2};
    static constexpr Pair randomRewardStar = {40, 60};
    static constexpr float minuteGetRewardShareFacebook = 1440.0f;
    static constexpr Pair facebookRewardGem = {4, 6};
    static constexpr Pair facebookRewardStar = {100, 150};

    // Whether the player has come far enough: lastLevel + 1 >= levelCanGetFreeReward. False
    // without the level catalogue.
    static bool IsOffered();
    static bool IsOffered(int lastLevel) { return lastLevel + 1 >= levelCanGetFreeReward; }

    // Seconds until a gate opens; 0 when open (also with no or an unreadable date).
    static int TimeRemainingWatchVideo();
    static int TimeRemainingShareFacebook();
    // A gift can be taken now: the video gate is open. The share gate is left out, since the
    // share reward is never offered and its gate, never closed, would always read open.
    static bool IsCanGetFreeReward();
    // Close a gate for its period and forget its drawn reward; the store is flushed.
    static void SetDateTimeGetRewardWatchVideo();
    static void SetDatTimeGetShareFacebookReward();
    // The pending {gems, stars} of a type, drawn and saved when none is pending. Any other type
    // gets {0, 0} and leaves the store alone.
    static Pair GetReward(int type);

    // The video reward taken: paid into the wallet, its gate closed. Returns what was paid;
    // {0, 0} and nothing changes while the gate is shut.
    static Pair TakeWatchVideoReward();

    // Base amounts grown by the completed levels, truncated.
    static Pair Grow(Pair base, int lastLevel);
    // "gems-stars" with two non-negative whole numbers; none otherwise.
    static std::optional<Pair> ParsePending(std::string_view text);

  private:
    static kv::World* GameWorld();
    static int TimeRemaining(std::string_view key, float minutes);
    static void CloseGate(std::string_view dateKey, std::string_view pendingKey, float minutes);
    static int LastLevel();
};
