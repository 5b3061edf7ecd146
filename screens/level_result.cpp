/*
 * Turns the state of a finished battle into a result and writes it to the player's progress.
 * Decide only reads the controllers; RecordVictoryOrDefeat then fills in stars and rewards and
 * stores the progress, and ApplyExperience passes on what the units earned. Decide has to come
 * first, because isPlayedThisLevel compares with a lastLevel that recording may change.
 */
#include "screens/level_result.hpp"

#include "battle/gameplay_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/world.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/reward_controller.hpp"

int LevelResult::StarRule(int unitsDead, int numberOfUnitsAllowedDead) {
    // Handled before the division by this value. Otherwise, with 10 allowed, 1 dead is 10 % and
    // three stars, 2 dead is 20 % and already two, and 5 dead is 50 % and one.
    if (numberOfUnitsAllowedDead == 0) return 1;
    const float p = static_cast<float>(unitsDead) / static_cast<float>(numberOfUnitsAllowedDead) * 100.0f;
    if (p < 20.0f) return 3;
    if (p < 45.0f) return 2;
    return 1;
}

LevelResult LevelResult::Decide() {
    LevelResult r;
    const GameplayController* gameplay = Master::Gameplay.Get();
    // Without a battle controller the level controller registered in Master stands in.
    const LevelController* spawner = gameplay ? gameplay->Spawner() : Master::Level.Get();
    const LevelDataController* levels = Master::LevelData.Get();

    r.difficulty = GameplayController::gameDifficult;
    r.level = levels ? levels->currentLevel : 0;
    // A battle on a level outside the catalogue is never a victory: there is nothing to record.
    const bool hasLevel = spawner && spawner->hasLevelData;
    // One escaped zombie is enough to lose; without a battle controller the level data alone
    // decides.
    r.isVictory = hasLevel && !(gameplay && gameplay->zombiesEscaped > 0);
    // With lastLevel 7, level 5 counts as played before and level 8 does not.
    r.isPlayedThisLevel = levels && levels->lastLevel >= r.level;
    if (gameplay) {
        r.unitsLost = gameplay->unitsDead;
        r.enemiesKilled = gameplay->enemiesKilled;
        r.gameTime = gameplay->world().time().GameTime() - gameplay->battleStartTime;
    }
    return r;
}

void LevelResult::RecordVictoryOrDefeat(LevelResult& result) {
    if (!result.isVictory) {
        result.star = 0;
        result.starRewardValue = 0;
        result.gemRewardValue = 0;
        return;
    }
    if (StatsController* stats = Master::Stats.Get())
        stats->TimesLevelComplete(StatsController::SaturatedSum(stats->TimesLevelComplete(), 1));

    const GameplayController* gameplay = Master::Gameplay.Get();
    const LevelController* spawner = gameplay ? gameplay->Spawner() : Master::Level.Get();
    // Without a level controller the allowance is 0, which StarRule rates one star.
    const int allowed = spawner ? spawner->currentLevelData.NumberOfUnitsAllowedDead : 0;
    result.star = StarRule(result.unitsLost, allowed);

    // Rewards first: both read the progress as it was before this result.
    result.gemRewardValue = RewardController::GetGemReward(result.level, result.star);
    result.starRewardValue = RewardController::GetStarReward(result.level, result.star);

    LevelDataController* levels = Master::LevelData.Get();
    // The rewards above have been handled by now; only the level's progress and stars are skipped.
    if (!levels) return;
    if (result.difficulty == GameDifficult::Hard) {
        // Hard progress only moves up: winning level 4 again with lastLevelHard at 6 leaves it at
        // 6.
        if (levels->lastLevelHard() < result.level) levels->lastLevelHard(result.level);
        levels->SetStarAtLevelHard(result.level, result.star);
    } else {
        levels->SetLastLevel(result.level);
        levels->SetStarAtLevel(result.level, result.star);
    }
}

void LevelResult::ApplyExperience() {
    const GameplayController* gameplay = Master::Gameplay.Get();
    UnitDataController* units = Master::UnitData.Get();
    if (!gameplay || !units) return;
    // The battle's totals are not cleared here, so a second call for the same battle would give
    // the experience again.
    for (const auto& [unitID, exp] : gameplay->expOfUnits) units->IncreaseExp(exp, unitID);
}

LevelResult LevelResult::Record() {
    LevelResult r = Decide();
    RecordVictoryOrDefeat(r);
    if (r.isVictory) ApplyExperience();
    return r;
}
