#pragma once
// The stars and gems paid for a won level. Each call credits the wallet (Master::Stats) and
// returns what it paid; the difficulty is GameplayController::gameDifficult and "first
// completion" reads the progress recorded before this result.
class RewardController {
  public:
    static constexpr int starFirst = 50;
    static constexpr int starIncreasePerLevel = 50;
    static constexpr float starIncreasePercentPerStarGot = 10.0f;
    static constexpr int gemFirst = 3;
    static constexpr float gemIncreasePerLevel = 0.5f;
    static constexpr float gemIncreasePercentPerStarGot = 5.0f;

    static int GetStarReward(int level, int starGotAtLevel);
    static int GetGemReward(int level, int starGotAtLevel);
};
