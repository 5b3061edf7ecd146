#pragma once
// What a decided battle earns and records: outcome, star rating, rewards, level progress and the
// units' battle experience. The results dialog runs these steps in its own order around its
// presentation; a battle without a results dialog (headless autoplay) runs them through Record.
#include <map>
#include <string>

#include "battle/game_difficult.hpp"

class LevelResult {
  public:
    int level = 0;
    GameDifficult difficulty = GameDifficult::Normal;
    bool isVictory = true;
    int star = 1;
    int starRewardValue = 0;
    int gemRewardValue = 0;
    // The level had been completed in normal mode before this result.
    bool isPlayedThisLevel = false;
    int unitsLost = 0;
    int enemiesKilled = 0;
    // Seconds of game time from the battle start to the decision.
    double gameTime = 0.0;

    // unitsDead / allowed × 100: below 20 three stars, below 45 two, else one (also when
    // allowed is 0).
    static int StarRule(int unitsDead, int numberOfUnitsAllowedDead);

    // Outcome and isPlayedThisLevel of the battle being played (Master::Gameplay, Master::Level,
    // Master::LevelData); records nothing.
    static LevelResult Decide();
    // Victory: TimesLevelComplete + 1, stars, gem then star rewards credited, progress and stars
    // of the level written. Defeat: star 0 and nothing recorded.
    static void RecordVictoryOrDefeat(LevelResult& result);
    // Every unit type's battle experience given through IncreaseExp (victory only; the caller
    // checks).
    static void ApplyExperience();
    // The whole sequence without presentation: Decide, RecordVictoryOrDefeat, ApplyExperience
    // on victory.
    static LevelResult Record();
};
