/*
 * Plays the levels of one mode in order and reports on two streams: battle results and the summary
 * on out_, the rest on log_. Run opens the game, then calls PlayBattle for each try, which loads
 * the battle scene, spends, waits for energy, adds the AutoPlayer and steps frames until a result
 * appears. While it steps, DeepestNow and TrackUnits gather the measures that Run prints
 * afterwards, so these must be read before the next PlayBattle clears them. fielded_ carries over
 * from one battle to the next and steers the spending. Controllers are looked up again through
 * Master after a scene load instead of being kept.
 */
#include "app/campaign_player.hpp"

#include <algorithm>
#include <map>

#include "app/campaign_upgrade_policy.hpp"
#include "app/command_line.hpp"
#include "app/game_app.hpp"
#include "app/input_script_runner.hpp"
#include "battle/auto_player.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "battle/unit_controller.hpp"
#include "core/master.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "progression/stats_controller.hpp"

namespace korvane {

CampaignPlayer::CampaignPlayer(kv::World& world, GameDifficult mode, std::FILE* out, std::FILE* log)
    : world_(world), mode_(mode), out_(out), log_(log) {
    // Run fills in the rest. Its counters add up and are not reset, so one object serves one Run.
    summary_.mode = mode;
}

const char* CampaignPlayer::ModeName(GameDifficult mode) {
    return mode == GameDifficult::Hard ? "hard" : "normal";
}

// The star total is three per level: with 20 levels and 45 stars stored it reads stars=45/60.
std::string CampaignPlayer::SummaryLine(const Summary& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "campaign %s: won=%d/%d stars=%d/%d replays=%d game_time=%.1f", ModeName(s.mode),
                  s.won, s.totalLevels, s.stars, 3 * s.totalLevels, s.replays, s.gameTime);
    return buf;
}

std::string CampaignPlayer::MeasureLine(int level, GameDifficult mode, double deepest, double wear) {
    char buf[112];
    std::snprintf(buf, sizeof buf, "level %d %s: deepest=%.3f wear=%.3f", level, ModeName(mode), deepest, wear);
    return buf;
}

// Marks all known units absent, then sets present again for those still in a lane; whatever stays
// absent counts as lost in Wear. PlayBattle calls it after each frame, so lowest follows the
// health frame by frame.
void CampaignPlayer::TrackUnits() {
    LaneController* lanes = Master::Lane.Get();
    if (!lanes) return;
    for (auto& [id, u] : units_) u.present = false;
    for (const kv::GameObject* obj : lanes->GetCharactersAtAllLaneByTag(LaneController::kUnitTag)) {
        const UnitController* unit = obj->GetComponent<UnitController>();
        if (!unit) continue;  // a scientist
        // Must be settled before units_[...] below creates the entry, since two later steps depend
        // on it.
        const bool fresh = !units_.count(obj->CreationId());
        const double now = std::max(0.0, static_cast<double>(unit->status.CurrentHealth));
        // A unit before its first frame has no health yet.
        if (fresh && (now <= 0.0 || unit->data.Health <= 0.0f)) continue;
        UnitHealth& u = units_[obj->CreationId()];
        // The in-battle upgrade raises the full health; the larger figure counts.
        u.full = std::max(u.full, static_cast<double>(unit->data.Health));
        // A new entry starts with lowest at 0, so taking the minimum at once would pin it there;
        // the first sight stores the health itself.
        u.lowest = fresh ? now : std::min(u.lowest, now);
        u.present = true;
    }
}

// Sums over all units instead of averaging their shares, so a sturdy unit weighs more. With two
// units of full health 100, one present whose lowest was 40 and one gone, the wear is (60 + 100) /
// 200 = 0.8. Healing does not bring it down, because lowest is kept.
double CampaignPlayer::Wear() const {
    double full = 0.0, lost = 0.0;
    for (const auto& [id, u] : units_) {
        if (u.full <= 0.0) continue;
        full += u.full;
        // The clamp keeps health above the full figure from counting as a negative loss.
        lost += u.present ? std::clamp(u.full - u.lowest, 0.0, u.full) : u.full;
    }
    return full > 0.0 ? lost / full : 0.0;
}

// Enemies walk from the right marker (index 2) to the left one (index 0). With the markers at x =
// 10 and x = -10, an enemy at x = 5 has come (10 - 5) / 20 = 0.25 of the way.
double CampaignPlayer::DeepestNow() {
    const GameplayController* gameplay = Master::Gameplay.Get();
    LaneController* lanes = Master::Lane.Get();
    if (!gameplay || !lanes) return 0.0;
    const kv::GameObject* left = gameplay->outOfScreenPos[0].Get();
    const kv::GameObject* right = gameplay->outOfScreenPos[2].Get();
    if (!left || !right) return 0.0;
    const float leftX = left->transform().position().x, rightX = right->transform().position().x;
    // Keeps the division below from a zero or negative width when the markers coincide or are
    // swapped.
    if (rightX - leftX <= 1e-3f) return 0.0;
    double deepest = 0.0;
    for (const kv::GameObject* enemy : lanes->GetCharactersAtAllLaneByTag(LaneController::kEnemyTag))
        deepest = std::max(deepest, static_cast<double>((rightX - enemy->transform().position().x) / (rightX - leftX)));
    return std::clamp(deepest, 0.0, 1.0);
}

bool CampaignPlayer::Step() {
    world_.Step();
    return !world_.quitRequested();
}

// Both scenes are optional: one that the resources do not have is skipped, while one that exists
// but fails to load ends the run. A quit during these frames also returns false.
bool CampaignPlayer::OpenGame() {
    // The player opens the game on its title screen: the controllers every scene shares come up
    // there and have their first frame (the wallet credits the energy earned while away).
    const std::string title = GameApp::kFirstScene;
    if (auto* resources = world_.Service<kv::Resources>();
        resources && resources->Exists("Scenes/" + title, kv::Resources::kTextExtensions)) {
        if (!world_.LoadSceneNow(title)) {
            std::fprintf(log_, "korvane: campaign: the scene %s could not be loaded\n", title.c_str());
            return false;
        }
        if (!Step()) return false;
    }
    // Then the menu, where a new player's first lesson begins (it leads into the first battle).
    const std::string menu = kMenuScene;
    if (auto* resources = world_.Service<kv::Resources>();
        resources && resources->Exists("Scenes/" + menu, kv::Resources::kTextExtensions)) {
        if (!world_.LoadSceneNow(menu)) {
            std::fprintf(log_, "korvane: campaign: the scene %s could not be loaded\n", menu.c_str());
            return false;
        }
        for (int frame = 0; frame < kMenuFrames; ++frame)
            if (!Step()) return false;
    }
    return true;
}

// Both balances are read before Spend lowers them, so the log can show the amount spent out of
// what was there.
void CampaignPlayer::SpendBeforeBattle(int level) {
    const StatsController* stats = Master::Stats.Get();
    const int starsBefore = stats ? stats->Star() : 0, gemsBefore = stats ? stats->Gem() : 0;
    const std::vector<CampaignUpgradePolicy::Purchase> bought = CampaignUpgradePolicy::Spend(fielded_);
    if (bought.empty()) return;
    int stars = 0, gems = 0;
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    for (const auto& p : bought) {
        (p.gems ? gems : stars) += p.price;
        // The map sorts by name, so order keeps the sequence of first purchases. Buying 03 Health,
        // 03 Damage, 03 Health logs "03 Health x2, 03 Damage".
        if (!counts[p.what]++) order.push_back(p.what);
    }
    std::string what;
    for (const std::string& w : order)
        what += (what.empty() ? "" : ", ") + w + (counts[w] > 1 ? " x" + std::to_string(counts[w]) : "");
    std::fprintf(log_, "campaign %s: before level %d: spent stars=%d of %d gems=%d of %d on %s\n", ModeName(mode_),
                 level, stars, starsBefore, gems, gemsBefore, what.c_str());
}

// Returns at once when there is energy for a battle. The cap of 1000 waits ends the loop even if
// the energy never rises.
void CampaignPlayer::WaitForEnergy(int level) {
    StatsController* stats = Master::Stats.Get();
    if (!stats) return;
    const int period = StatsController::minuteFillPerEnergy * 60;
    int waits = 0;
    // The player leaves and comes back one refill period later; the game credits the time away.
    while (stats->Energy() < 1 && waits < 1000) {
        auto* notifications = world_.Service<kv::Notifications>();
        // The clock must move between the pause and the resume, so that the period counts as time
        // away.
        world_.SendApplicationPause(true);
        if (notifications) notifications->SetInForeground(false);
        world_.clock().Advance(period);
        world_.SendApplicationPause(false);
        if (notifications) notifications->SetInForeground(true);
        ++waits;
    }
    if (!waits) return;
    summary_.energyWaits += waits;
    // Widened before multiplying, so the product is computed in 64 bits.
    summary_.waitedSeconds += static_cast<int64_t>(waits) * period;
    std::fprintf(log_, "campaign %s: before level %d: no energy, came back %d min later\n", ModeName(mode_), level,
                 waits * period / 60);
}

bool CampaignPlayer::PlayBattle(int level, LevelResult& result) {
    // A static member, so it can be set before the scene that reads it is loaded.
    GameplayController::gameDifficult = mode_;
    if (!world_.LoadSceneNow(kBattleScene)) {
        std::fprintf(log_, "korvane: campaign: the scene %s could not be loaded\n", kBattleScene);
        return false;
    }
    LevelDataController* levels = Master::LevelData.Get();
    if (!levels) {
        std::fprintf(log_, "korvane: campaign: the scene %s has no level catalogue\n", kBattleScene);
        return false;
    }
    // Before the battle's first frame, which reads them.
    levels->currentLevel = level;
    // Spending, waiting and adding the AutoPlayer all happen between the load and the first Step,
    // so the battle starts with the upgrades bought and its player in place.
    SpendBeforeBattle(level);
    WaitForEnergy(level);
    world_.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();

    const kv::Time& time = world_.time();
    // Start readings, because both clocks run on across battles and the limits below apply to this
    // one alone.
    const double gameStart = time.GameTime(), realStart = time.RealTime();
    deepest_ = 0.0;
    // Cleared at the start and not at the end, so Run can still ask for Wear once the battle is
    // over.
    units_.clear();
    for (int frames = 0;; ++frames) {
        if (!Step()) {
            std::fprintf(log_, "korvane: campaign: the game quit during level %d %s\n", level, ModeName(mode_));
            return false;
        }
        const GameplayController* gameplay = Master::Gameplay.Get();
        // Measured before the result is checked, so the deciding frame counts too.
        deepest_ = std::max(deepest_, DeepestNow());
        TrackUnits();
        // An escaped enemy left the lanes before it could be seen on the line.
        if (gameplay && gameplay->zombiesEscaped > 0) deepest_ = 1.0;
        if (gameplay && gameplay->lastResult) {
            result = *gameplay->lastResult;
            // Rebuilt from this battle alone. If no unit earned experience the set stays empty,
            // and the next Spend considers all unlocked units.
            fielded_.clear();
            for (const auto& [unitID, exp] : gameplay->expOfUnits)
                if (exp > 0.0f) fielded_.insert(unitID);
            return true;
        }
        std::string stuck;
        // The controller may be missing for the first two frames; from the third on, its absence
        // ends the battle as stuck. The real-time limit, 3600 s against 1800 s of game time,
        // catches a battle whose game time stands still or crawls.
        if (!gameplay && frames >= 2)
            stuck = std::string("the scene ") + kBattleScene + " has no battle controller";
        else if (time.GameTime() - gameStart > kBattleGameTimeLimit ||
                 time.RealTime() - realStart > 2 * kBattleGameTimeLimit)
            stuck = "the battle was not decided after " + std::to_string(static_cast<int>(kBattleGameTimeLimit)) +
                    " s of game time";
        if (!stuck.empty()) {
            std::fprintf(log_, "korvane: level %d %s: %s\n", level, ModeName(mode_), stuck.c_str());
            return false;
        }
    }
}

int CampaignPlayer::Run() {
    if (!OpenGame()) return 1;
    // The controllers come with any scene; the battle scene brings them when there is no title.
    if (!Master::LevelData.Get() && !world_.LoadSceneNow(kBattleScene)) {
        std::fprintf(log_, "korvane: campaign: the scene %s could not be loaded\n", kBattleScene);
        return 1;
    }
    LevelDataController* levels = Master::LevelData.Get();
    if (!levels || levels->totalLevel < 1) {
        std::fprintf(log_, "korvane: campaign: there is no level catalogue to play\n");
        return 1;
    }
    const int total = levels->totalLevel;
    summary_.totalLevels = total;
    // lastLevel is compared with the full count: with 20 levels and lastLevel at 19, hard mode is
    // refused with code 2 before any battle is loaded.
    if (mode_ == GameDifficult::Hard && levels->lastLevel < total) {
        std::fprintf(log_,
                     "korvane: --campaign --hard: hard mode opens once every normal level is won (%d of %d won "
                     "in this data folder)\n",
                     levels->lastLevel, total);
        return 2;
    }
    for (int level = 1; level <= total; ++level) {
        bool won = false;
        // Attempt 0 is the first try, so kReplays = 2 allows three battles; only the later ones
        // count as replays.
        for (int attempt = 0; attempt <= kReplays && !won; ++attempt) {
            if (attempt > 0) ++summary_.replays;
            LevelResult result;
            // A battle that cannot be played ends the run without a summary line, unlike a lost
            // one.
            if (!PlayBattle(level, result)) return 1;
            std::fprintf(out_, "%s\n", InputScriptRunner::ResultLine(result).c_str());
            std::fprintf(out_, "%s\n", MeasureLine(level, mode_, deepest_, Wear()).c_str());
            // Flushed per battle, so a reader of the output sees each result as it comes.
            std::fflush(out_);
            summary_.gameTime += result.gameTime;
            won = result.isVictory;
        }
        if (!won) {
            summary_.firstLevelNotWon = level;
            std::fprintf(log_, "campaign %s: level %d was not won in %d tries; the levels after it stay locked\n",
                         ModeName(mode_), level, kReplays + 1);
            // Leaves only the level loop: the stars are still summed, the summary is printed and
            // the code is 0.
            break;
        }
        ++summary_.won;
    }
    // Looked up again, since the battles loaded new scenes since the first lookup. The stars come
    // from the stored progress, not from the results of this run.
    if ((levels = Master::LevelData.Get()))
        for (int level = 1; level <= total; ++level)
            summary_.stars += mode_ == GameDifficult::Hard ? levels->GetStarAtLevelHard(level)
                                                           : levels->GetStarAtLevel(level);
    std::fprintf(log_, "campaign %s: waited for energy %d times, %lld min in all\n", ModeName(mode_),
                 summary_.energyWaits, static_cast<long long>(summary_.waitedSeconds / 60));
    std::fprintf(out_, "%s\n", SummaryLine(summary_).c_str());
    std::fflush(out_);
    return 0;
}

}  // namespace korvane
