// Many whole battles in one process, in the real "Play" scene: the built-in player and a seeded
// random player take turns, and every battle is left through the game's own dialogs (Next,
// Replay, Menu) or a fresh scene load, so scene reloads pile up in one world. Each battle must
// end (decided, or left) within a bound of game time and of frames. Run under the sanitizers
// it also proves no crash and no leak.
//
// KORVANE_SOAK_BATTLES sets the count (default 50), KORVANE_SOAK_SEED the random player's seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/input_script_runner.hpp"
#include "battle/auto_player.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "soak/random_player.hpp"
#include "support/game_fixture.hpp"

namespace {

// Half an hour of game; a battle not decided by then is stuck.
constexpr double kBattleGameSeconds = 30 * 60;
// Frames, pauses included: the random player resumes most pauses within a second or two.
constexpr int kBattleFrameBound = 2 * 30 * 60 * 60;
// Loading a battle, or getting from a decided battle through its dialogs to the next one.
constexpr int kBetweenFrameBound = 90 * 60;
// Fresh loads go round the first levels, so battles stay short and differ.
constexpr int kLevelsInTurn = 5;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return (*end || v <= 0) ? fallback : static_cast<int>(v);
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class Soak : public kv::testing::GameFixture {
  protected:
    struct Sample {
        int battle = 0;
        int level = 0;
        size_t components = 0;
        long residentKiB = 0;
    };

    // Counts battle controllers as they are made, so a reload of the same scene is told apart
    // from the battle it replaces (a new controller may reuse the old one's address).
    void WatchBattles() {
        world().AddComponentHook([this](kv::Component* c) {
            if (auto* g = dynamic_cast<GameplayController*>(c)) {
                ++battlesMade_;
                newest_ = g;
            }
        });
    }

    // Steps until `done`, at most `frames`; the random player (when given) acts before each.
    bool StepUntil(const std::function<bool()>& done, int frames, soak::RandomPlayer* player = nullptr) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (player) player->BeforeFrame();
            Step();
        }
        return done();
    }

    // The battle made after the `seen`-th one, once it is the registry's and its scene is in.
    bool NewBattleReady(int seen) {
        return battlesMade_ > seen && Master::Gameplay.Get() == newest_ && !world().sceneLoadPending();
    }

    // Steps until the screen is still: no load pending, no door transition on screen, no
    // gesture under way, for a few frames in a row (a load can follow a door that is closing).
    // Notices and the energy dialog are answered so they do not hold it up.
    bool Settle(soak::RandomPlayer& player) {
        int still = 0, wait = 0;
        return StepUntil(
            [&] {
                const bool moving = world().sceneLoadPending() || player.Busy() ||
                                    player.Named(korvane::InputScriptRunner::kTransitionName);
                still = moving ? 0 : still + 1;
                if (!player.Busy() && wait-- <= 0) {
                    wait = 20;
                    for (const char* notice : {"OkButton", "BuyFullButton"})
                        if (player.TapNamed(notice)) {
                            still = 0;
                            break;
                        }
                }
                return still >= kStillFrames;
            },
            kBetweenFrameBound);
    }

    static constexpr int kStillFrames = 30;
    int battlesMade_ = 0;
    GameplayController* newest_ = nullptr;
};

TEST_F(Soak, BattlesWithBothPlayersEachEndAndLeaveNothingBehind) {
    const int battles = EnvInt("KORVANE_SOAK_BATTLES", 50);
    const uint64_t seed = static_cast<uint64_t>(EnvInt("KORVANE_SOAK_SEED", 1));
    Boot();
    // Enough to pay every Replay and Next, and to refill from the energy dialog should it open.
    kv::PreferenceStore* prefs = world().Service<kv::PreferenceStore>();
    ASSERT_NE(prefs, nullptr);
    prefs->SetInt(PrefKeys::Energy, 15);
    prefs->SetInt(PrefKeys::Gem, 1000000);
    // A returning player who has had every lesson: the first-battle and skill lessons hold their
    // battles until a unit is placed or a skill cast, which a random finger may never do, and a
    // lesson left running keeps its overlay into the next battle, which would blur the count of
    // objects per battle. The lessons have their own tests.
    for (int lesson = 0; lesson <= 12; ++lesson) prefs->SetInt(PrefKeys::isTutorialDone(lesson), 1);
    WatchBattles();

    soak::RandomPlayer random(world(), seed);
    std::mt19937_64 choices(seed * 7919 + 1);
    std::map<int, size_t> firstComponents;  // live components at the start of each level's first battle
    std::vector<Sample> samples;
    int decided = 0, won = 0, left = 0, seen = 0;
    bool needLoad = true;

    for (int b = 1; b <= battles; ++b) {
        const bool autoplay = b % 2 == 1;
        const char* who = autoplay ? "built-in" : "random";
        if (needLoad) {
            const int level = 1 + (b - 1) % kLevelsInTurn;
            ASSERT_TRUE(world().LoadSceneNow("Play")) << "battle " << b;
            ASSERT_NE(Master::LevelData.Get(), nullptr) << "battle " << b;
            Master::LevelData.Get()->currentLevel = level;
        }
        ASSERT_TRUE(StepUntil([&] { return NewBattleReady(seen); }, kBetweenFrameBound))
            << "battle " << b << " did not load";
        seen = battlesMade_;
        GameplayController* battle = newest_;
        const int level = Master::LevelData.Get() ? Master::LevelData.Get()->currentLevel : 0;
        const std::string name = "battle " + std::to_string(b) + " (level " + std::to_string(level) + ", " + who +
                                 " player, seed " + std::to_string(seed) + ")";

        // The flags of a battle left half-way stay up until the new one's first frame clears them.
        Step();
        ASSERT_TRUE(StepUntil([] { return Master::isGameStart; }, kBetweenFrameBound)) << name << " did not start";
        const size_t components = world().FindObjectsOfType<kv::Component>(true).size();
        if (b == 1 || b % 10 == 0 || b == battles) samples.push_back({b, level, components, ResidentKiB()});
        // The same level starts with the same objects however many battles came before it.
        auto [first, isFirst] = firstComponents.emplace(level, components);
        if (!isFirst) {
            EXPECT_LE(components, first->second + first->second / 10) << name << ": objects pile up across battles";
        }

        if (autoplay) world().CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
        const double startTime = world().time().GameTime();
        bool over = false, stuck = true;
        for (int frame = 0; frame < kBattleFrameBound; ++frame) {
            if (battlesMade_ != seen || Master::Gameplay.Get() != battle) {
                over = false;  // left through a dialog (Menu or Replay)
                stuck = false;
                break;
            }
            if (battle->lastResult) {
                over = true;
                stuck = false;
                break;
            }
            if (world().time().GameTime() - startTime > kBattleGameSeconds) break;
            if (!autoplay) random.BeforeFrame();
            Step();
        }
        ASSERT_FALSE(stuck) << name << " did not end within " << kBattleGameSeconds / 60 << " min of game time and "
                            << kBattleFrameBound << " frames (game time "
                            << world().time().GameTime() - startTime << " s)";

        if (!over) {
            ++left;
            // Replay loads "Play" again behind the doors; Menu goes to the headquarters.
            ASSERT_TRUE(Settle(random)) << name << ": the screen did not settle after leaving";
            needLoad = battlesMade_ == seen || world().sceneName() != "Play";
            continue;
        }
        ++decided;
        won += battle->lastResult->isVictory ? 1 : 0;
        // Through the results: any notice first, then Next, Replay or Menu.
        const char* const exits[] = {"NextButton", "ReplayButton", "MenuButton"};
        const char* exit = exits[std::uniform_int_distribution<int>(0, 2)(choices)];
        int wait = 0;
        const bool gone = StepUntil(
            [&] {
                if (battlesMade_ != seen || world().sceneName() != "Play") return true;
                if (random.Busy() || wait-- > 0) return false;
                wait = 20;
                for (const char* notice : {"OkButton", "NoButton", "BuyFullButton"})
                    if (random.TapNamed(notice)) return false;
                if (!random.TapNamed(exit) && random.Named("MenuButton")) random.TapNamed("MenuButton");
                return false;
            },
            kBetweenFrameBound);
        ASSERT_TRUE(gone) << name << ": the results did not lead on (tried " << exit << ")";
        ASSERT_TRUE(Settle(random)) << name << ": the screen did not settle after the results";
        needLoad = battlesMade_ == seen || world().sceneName() != "Play";
    }

    std::printf("soak: %d battles, %d decided (%d won), %d left through a dialog; random player: %d gestures, "
                "%d speed taps, %d pause taps, %d dialog answers, %d energy buys\n",
                battles, decided, won, left, random.gestures, random.speedTaps, random.pauseTaps, random.dialogTaps,
                random.energyBuys);
    for (const Sample& s : samples)
        std::printf("soak: battle %d (level %d): %zu live components, %ld KiB resident\n", s.battle, s.level,
                    s.components, s.residentKiB);
    EXPECT_EQ(decided + left, battles);
    // The random player reached the buttons it is meant to press (their names are the HUD's).
    if (battles >= 2) {
        EXPECT_GT(random.speedTaps, 0);
        EXPECT_GT(random.pauseTaps, 0);
        EXPECT_GT(random.dialogTaps, 0);
    }
}

}  // namespace
