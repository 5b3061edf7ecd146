/*
 * Works out the stars and gems for a won level and adds them to the wallet. Both methods raise a
 * level-based amount by the stars got, then scale it by mode and first completion. They must run
 * before the win is recorded as progress, or the level counts as completed already. Each call
 * pays, so a repeated call credits again.
 */
#include "screens/reward_controller.hpp"

#include "battle/gameplay_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "progression/stats_controller.hpp"

namespace {

bool IsHard() {
    return GameplayController::gameDifficult == GameDifficult::Hard;
}

// First completion in the mode being played, by the progress recorded before this result.
// Without the level catalogue nothing has been completed yet.
bool IsFirstCompletion(int level) {
    const LevelDataController* levels = Master::LevelData.Get();
    if (!levels) return true;
    return IsHard() ? levels->lastLevelHard() < level : levels->lastLevel < level;
}

}  // namespace

int RewardController::GetStarReward(int level, int starGotAtLevel) {
    const float v = Master::IncreaseValues(static_cast<float>(starFirst + (level - 1) * starIncreasePerLevel),
                                           starGotAtLevel, starIncreasePercentPerStarGot);
    const int t = static_cast<int>(v);
    const bool first = IsFirstCompletion(level);
    // With t at 150, hard mode pays 300 the first time and 150 later, normal mode 150 and then 75.
    // The half is an integer division, so 75 would give 37.
    const int reward = IsHard() ? (first ? 2 * t : t) : (first ? t : t / 2);
    if (StatsController* stats = Master::Stats.Get()) stats->Star(StatsController::SaturatedSum(stats->Star(), reward));
    return reward;
}

int RewardController::GetGemReward(int level, int starGotAtLevel) {
    const float v = Master::IncreaseValues(gemIncreasePerLevel * static_cast<float>(level) + gemFirst,
                                           starGotAtLevel, gemIncreasePercentPerStarGot);
    const bool first = IsFirstCompletion(level);
    // The scaling is done before the cut to whole gems: 4.5 doubles to 9, not 8, and halves to
    // 2.25, which pays 2.
    const float a = IsHard() ? (first ? 2.0f * v : v) : (first ? v : v * 0.5f);
    const int reward = static_cast<int>(a);
    if (StatsController* stats = Master::Stats.Get()) stats->Gem(StatsController::SaturatedSum(stats->Gem(), reward));
    return reward;
}
