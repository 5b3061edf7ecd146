#pragma once
// --autoplay --campaign: the built-in player plays every level of one mode in order, on the
// store it is given, as a steady player would. It opens the game on its title screen and the
// menu (where a new player's first lesson starts, to go on in the first battle), then for each
// battle: spends its stars and gems (CampaignUpgradePolicy), waits for energy when it has
// none (the game goes to the background, the wall clock moves on one refill period, the game
// comes back: the refill rules credit it), loads the battle and lets the AutoPlayer fight it.
// A lost level is replayed up to kReplays times; a level still lost then ends the run, since the
// next one stays locked. Hard mode needs every normal level won, and plays on from the store the
// normal campaign left.
//
// stdout: one result line per battle (the --level --autoplay format), after it the line
//   level L normal: deepest=D wear=W
// (D: how far the enemy that came closest walked, as a share of the way from where enemies enter
// to the line where one escapes, 1 when one escaped; W: the health the units lost, a lost unit all
// of it, as a share of the health of every unit fielded; both move while no unit is lost yet),
// and at the end the summary line
//   campaign normal: won=W/N stars=S/3N replays=R game_time=T
// stderr, lines starting "campaign ": what was bought before each battle, each wait for energy,
// and the first level not won (the balance report reads them).
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "battle/game_difficult.hpp"
#include "screens/level_result.hpp"

namespace kv {
class World;
}

namespace korvane {

class CampaignPlayer {
  public:
    static constexpr int kReplays = 2;
    // One battle still undecided after this much game time (or twice that in real time) is stuck.
    static constexpr double kBattleGameTimeLimit = 30.0 * 60.0;
    static constexpr const char* kMenuScene = "Menu";
    // Frames the menu runs before the first battle: its panels open and its lessons start.
    static constexpr int kMenuFrames = 120;

    struct Summary {
        GameDifficult mode = GameDifficult::Normal;
        int totalLevels = 0;
        int won = 0;
        int stars = 0;  // stars stored for the mode's levels at the end
        int replays = 0;
        double gameTime = 0.0;  // every battle's game time, summed
        int energyWaits = 0;
        int64_t waitedSeconds = 0;
        int firstLevelNotWon = 0;  // 0: every level was won
    };

    CampaignPlayer(kv::World& world, GameDifficult mode, std::FILE* out = stdout, std::FILE* log = stderr);

    // 0 when the campaign ran (whatever it won), 1 when the game is broken (no battle scene, a
    // battle never decided), 2 when hard mode is still locked.
    int Run();

    const Summary& summary() const { return summary_; }
    static std::string SummaryLine(const Summary& s);
    // "level L mode: deepest=D wear=W", both with three decimals.
    static std::string MeasureLine(int level, GameDifficult mode, double deepest, double wear);
    static const char* ModeName(GameDifficult mode);

  private:
    bool OpenGame();
    // Loads the battle of `level` and plays it out; false (with the reason on the log) when the
    // game cannot.
    bool PlayBattle(int level, LevelResult& result);
    // Of the enemies now in the lanes, how far the one closest to the escape line has come (0 to 1).
    static double DeepestNow();
    // Notes the health of every unit now in the lanes; units seen before and gone now were lost.
    void TrackUnits();
    // The wear of the battle so far (0 when no unit was fielded).
    double Wear() const;
    void SpendBeforeBattle(int level);
    void WaitForEnergy(int level);
    // Steps one frame; false once the game asked to quit.
    bool Step();

    kv::World& world_;
    GameDifficult mode_;
    std::FILE* out_;
    std::FILE* log_;
    Summary summary_;
    // Units that earned experience in the last battle.
    std::set<std::string> fielded_;
    // DeepestNow's largest value in the last battle.
    double deepest_ = 0.0;
    // Every unit fielded in the last battle, by creation id: its full and its lowest health, and
    // whether it was still in a lane at the last look.
    struct UnitHealth {
        double full = 0.0, lowest = 0.0;
        bool present = false;
    };
    std::map<uint64_t, UnitHealth> units_;
};

}  // namespace korvane
