// The battle controller in a small battle scene: the first frame (cards, energy, flags, anchors),
// the gold tick, the end-of-battle rule and its delayed results, speed and pause, the developer
// keys, the instant outcomes and leaving the battle.
#include "battle/gameplay_controller.hpp"

#include <string>
#include <vector>

#include "battle/battle_fixture.hpp"
#include "battle/unit_select.hpp"
#include "core/pref_keys.hpp"
#include "core/touch_controller.hpp"
#include "engine/render/camera.hpp"
#include "progression/boost_exp_controller.hpp"

using battle_test::BattleFixture;
using battle_test::kFrame;
using battle_test::LevelRow;
using battle_test::SequenceRow;
using battle_test::WaveRow;

namespace {

// A wave whose only sequence comes long after every test has finished: the battle keeps going.
WaveRow FarWave() {
    // The first number is the wait in seconds and the second is the lane. While this sequence is
    // pending, totalSequenceIndex stays below totalSequences, so clear lanes alone can't win the
    // battle.
    return {SequenceRow{1000.0f, {{"01", 1}}}};
}

// `count` levels of three lanes, level i starting with 100 + i gold.
std::vector<LevelRow> Levels(int count, std::vector<WaveRow> waves = {FarWave()}) {
    std::vector<LevelRow> out;
    // Levels count from 1 and the last number is the starting gold, so Levels(3) gives 101, 102
    // and 103. Starting gold therefore shows which level was loaded.
    for (int i = 1; i <= count; ++i) out.push_back({i, 3, 5, 5, 100 + i, waves});
    return out;
}

class GameplayControllerTest : public BattleFixture {};

TEST_F(GameplayControllerTest, FirstFrameBindsTheSceneTakesEnergyAndStartsTheBattle) {
    WriteContent(Levels(3));
    StartBattle(2);
    GameplayController& g = gameplay();

    // The ASSERT on each reference stops the test before the next line dereferences it.
    ASSERT_NE(g.gameplayRoot.Get(), nullptr);
    EXPECT_EQ(g.gameplayRoot->name(), "Gameplay Root");
    ASSERT_NE(g.camera.Get(), nullptr);
    EXPECT_EQ(g.camera->gameObject()->name(), "Camera");
    ASSERT_NE(g.unitsRoot.Get(), nullptr);
    EXPECT_EQ(g.unitsRoot->name(), "Units");
    ASSERT_NE(g.enemiesRoot.Get(), nullptr);
    EXPECT_EQ(g.enemiesRoot->name(), "Enemies");
    ASSERT_NE(g.skillsRoot.Get(), nullptr);
    EXPECT_EQ(g.skillsRoot->name(), "Skills");
    // The order matters: outOfScreenPos is indexed 0 left, 1 top, 2 right, 3 bottom.
    const char* anchors[] = {"OutOfScreenLeft", "OutOfScreenTop", "OutOfScreenRight", "OutOfScreenBottom"};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(g.outOfScreenPos[i].Get(), nullptr) << anchors[i];
        EXPECT_EQ(g.outOfScreenPos[i]->name(), anchors[i]);
    }

    // One energy taken from the fresh wallet (15), one play counted, both saved.
    EXPECT_EQ(stats().Energy(), 14);
    EXPECT_EQ(stats().TimesPlay(), 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Energy, -1), 14);
    EXPECT_EQ(prefs().GetInt(PrefKeys::TimesPlay, -1), 1);

    // Level 2 starts with 100 + 2 gold, and no gold tick has been paid yet.
    EXPECT_EQ(g.gold, 102);
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f);
    // No HUD title and no tutorial: the battle runs from the first frame.
    EXPECT_TRUE(Master::isGameStart);
    EXPECT_FALSE(Master::isLevelComplete);
    EXPECT_DOUBLE_EQ(g.battleStartTime, Now());

    // Equal sizes plus a lookup of each catalogue row prove that the table holds one zero entry
    // per unit from the start, with nothing extra.
    ASSERT_EQ(g.expOfUnits.size(), units().listUnitData.size());
    for (const UnitData& row : units().listUnitData)
        EXPECT_EQ(g.expOfUnits.at(row.UnitID), 0.0f) << row.UnitID;
    // Both run as named, repeating invokes, so the later tests can drive them by letting game time
    // pass or call the methods directly.
    EXPECT_TRUE(g.IsInvoking("GoldController"));
    EXPECT_TRUE(g.IsInvoking("CheckLevelComplete"));
}

TEST_F(GameplayControllerTest, UnitCardsFollowTheCatalogueAndLockByTheLevelPlayed) {
    WriteContent(Levels(20));
    for (int level : {1, 5, 14, 20}) {
        SCOPED_TRACE(level);
        // The battle flags are static and would carry over from the previous pass, so they are
        // reset before each new battle.
        Master::ResetStatics();
        StartBattle(level);
        kv::GameObject* grid = Master::GetChildByName(gameplay().gameplayRoot.Get(), "UnitSelectGrid");
        ASSERT_NE(grid, nullptr);
        const auto& rows = units().listUnitData;
        ASSERT_FALSE(rows.empty());
        // The loop below indexes the children by catalogue row, so a size mismatch has to stop the
        // test here.
        ASSERT_EQ(grid->children().size(), rows.size());
        int locked = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const UnitSelect* card = grid->children()[i]->GetComponent<UnitSelect>();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->unitData.UnitID, rows[i].UnitID);
            // The unlock level itself counts as unlocked: at level 5, a unit with UnlockAtLevel 5
            // gives 5 < 5, which is false, so its card is open.
            EXPECT_EQ(card->isLock, level < rows[i].UnlockAtLevel) << rows[i].UnitID;
            // The grid has laid the cards out side by side.
            EXPECT_FLOAT_EQ(grid->children()[i]->transform().localPosition().x,
                            90.0f * static_cast<float>(i));
            locked += card->isLock;
        }
        // At least one card must be locked at level 1. Otherwise the comparison above could pass
        // without a lock ever being set.
        if (level == 1) {
            EXPECT_GT(locked, 0);
        }
    }
}

TEST_F(GameplayControllerTest, StartingWithNoEnergyLeavesItAtZero) {
    WriteContent(Levels(1));
    // The callback prepares the saved state before the battle's first frame, so the controller
    // already finds an empty meter when it tries to take its energy.
    StartBattle(1, GameDifficult::Normal, [&] {
        // Back from a moment ago with an empty meter: nothing is credited on the first frame.
        prefs().SetString(PrefKeys::lastTimeInGame, world().clock().NowText());
        stats().Energy(0);
    });
    EXPECT_EQ(stats().Energy(), 0);
    // The play is counted even though there was no energy to take, and the meter stops at 0
    // instead of going to -1.
    EXPECT_EQ(stats().TimesPlay(), 1);
    EXPECT_FALSE(gameplay().CheckEnergy());
    stats().Energy(3);
    EXPECT_TRUE(gameplay().CheckEnergy());
}

TEST_F(GameplayControllerTest, TheSpawnerIsSetUpFirstWhateverTheSceneOrder) {
    for (bool spawnerFirst : {true, false}) {
        SCOPED_TRACE(spawnerFirst);
        Master::ResetStatics();
        WriteContent(Levels(2));
        // The flag decides whether the spawner or the controller comes first in the scene. Both
        // orders must give the same battle.
        AddPlayScene(spawnerFirst);
        StartBattle(2);
        // Set up exactly once: three lanes, not six, and the level's gold.
        EXPECT_EQ(lanes().NumberOfLanes(), 3);
        EXPECT_EQ(Master::GetChildByName(nullptr, "UnitsPosition")->children().size(), 3u);
        EXPECT_EQ(spawner().currentLevelData.LevelIndex, 2);
        EXPECT_EQ(gameplay().gold, 102);
        EXPECT_EQ(spawner().totalSequences, 1);
        // Two more frames would reveal a second setup that was only deferred, for example as six
        // lanes.
        Step(2);
        EXPECT_EQ(lanes().NumberOfLanes(), 3);
        EXPECT_EQ(Master::GetChildByName(nullptr, "UnitsPosition")->children().size(), 3u);
    }
}

TEST_F(GameplayControllerTest, GoldTicksOnGameTimeWhileTheBattleRuns) {
    // realSeconds is unscaled time, while the tick comes every 1.5 s of game time. At speed 2, 2.3
    // real seconds are 4.6 game seconds, which pays at 1.5, 3.0 and 4.5. The durations end about
    // 0.1 s past the last tick, so frame rounding can't change the count.
    struct Case {
        const char* name;
        int speedToggles;  // ChangeGameSpeed calls
        bool paused;
        double realSeconds;
        int expectedGold;
    };
    const Case cases[] = {
        {"speed 1", 0, false, 4.6, 3},      // 1.5, 3.0, 4.5
        {"speed 2", 1, false, 2.3, 3},      // every 0.75 s of real time
        {"back to 1", 2, false, 3.1, 2},    //
        {"paused", 0, true, 10.0, 0},       //
        {"paused at 2", 1, true, 10.0, 0},  //
    };
    WriteContent(Levels(1));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Master::ResetStatics();
        StartBattle(1);
        // The toggles come before the pause, so in the last row the pause has to stop a battle
        // already running at speed 2.
        for (int i = 0; i < k.speedToggles; ++i) gameplay().ChangeGameSpeed();
        if (k.paused) gameplay().PauseGame();
        const int start = gameplay().gold;
        Run(k.realSeconds);
        EXPECT_EQ(gameplay().gold - start, k.expectedGold);
    }
}

TEST_F(GameplayControllerTest, TheGoldTickPaysOnlyWhileTheBattleRuns) {
    WriteContent(Levels(1));
    StartBattle(1);
    GameplayController& g = gameplay();
    const int start = g.gold;
    struct Case {
        bool started, complete;
        int paid;
    };
    // GoldController is called directly, so no time passes and only the flags decide. It pays 1
    // when the battle has started and is not complete; either flag being wrong stops the payment.
    for (Case k : {Case{true, false, 1}, Case{false, false, 0}, Case{false, true, 0}}) {
        Master::isGameStart = k.started;
        Master::isLevelComplete = k.complete;
        const int before = g.gold;
        g.GoldController();
        EXPECT_EQ(g.gold - before, k.paid) << k.started << k.complete;
    }
    EXPECT_EQ(g.gold, start + 1);
}

TEST_F(GameplayControllerTest, SpeedPauseAndResume) {
    WriteContent(Levels(1));
    StartBattle(1);
    GameplayController& g = gameplay();
    g.ChangeGameSpeed();
    EXPECT_FLOAT_EQ(g.currentTimeScale, 2.0f);
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 2.0f);
    // Pausing sets the world's time scale to 0 but leaves currentTimeScale at 2, and that kept
    // value is what ResumeGame restores.
    g.PauseGame();
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(g.currentTimeScale, 2.0f);
    g.ResumeGame();
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 2.0f);
    g.ChangeGameSpeed();
    EXPECT_FLOAT_EQ(g.currentTimeScale, 1.0f);
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f);
}

// End of the battle ---------------------------------------------------------------------------

TEST_F(GameplayControllerTest, AnEscapeEndsTheBattleAtOnceAndTheResultFollowsTwoSecondsLater) {
    WriteContent(Levels(1));
    StartBattle(1);
    Run(3.3);  // past a few checks
    // Enemies are still in the lanes and the far sequence is still pending, so the defeat can't
    // depend on the conditions for a victory.
    EnemyInLane(1);
    EnemyInLane(2);
    gameplay().zombiesEscaped += 1;
    // The direct call decides at once; otherwise the escape would wait for the next periodic
    // check.
    gameplay().CheckLevelComplete();
    const double decided = Now();
    EXPECT_TRUE(Master::isLevelComplete);
    EXPECT_FALSE(Master::isGameStart);
    EXPECT_FALSE(gameplay().lastResult.has_value());

    const double shown = RunUntil([&] { return gameplay().lastResult.has_value(); });
    // RunUntil can only notice the result on a frame boundary, hence one frame of tolerance, plus
    // a little for floating point rounding.
    EXPECT_NEAR(shown - decided, 2.0, kFrame + 1e-9);
    EXPECT_FALSE(gameplay().lastResult->isVictory);
    EXPECT_EQ(gameplay().lastResult->star, 0);
    // Game time stands still once the result is out.
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 0.0f);
    // A defeat records nothing.
    EXPECT_EQ(stats().TimesLevelComplete(), 0);
    EXPECT_EQ(levels().lastLevel, 0);
}

TEST_F(GameplayControllerTest, VictoryNeedsEverySequenceSpawnedAndNoEnemyInAnyLane) {
    struct Case {
        const char* name;
        bool allSpawned;
        int enemiesLeft;
        bool enemyDestroyedButListed;
        bool over;
    };
    const Case cases[] = {
        {"all spawned, lanes clear", true, 0, false, true},
        {"all spawned, enemies left", true, 2, false, false},
        {"all spawned, only a destroyed enemy listed", true, 0, true, true},
        {"sequences pending, lanes clear", false, 0, false, false},
        {"sequences pending, enemies left", false, 1, false, false},
    };
    WriteContent(Levels(1));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Master::ResetStatics();
        StartBattle(1);
        // Moving the index up to the total stands for a finished wave without waiting 1000 s for
        // it.
        if (k.allSpawned) spawner().totalSequenceIndex = spawner().totalSequences;
        // Lanes are numbered from 1, so i = 0 and i = 1 put enemies in lanes 1 and 2.
        for (int i = 0; i < k.enemiesLeft; ++i) EnemyInLane(1 + i % 3);
        // The enemy is destroyed but never taken off lane 3's list. The check must not count such
        // an entry, or the battle could never be won.
        if (k.enemyDestroyedButListed) world().Destroy(EnemyInLane(3));
        // The check repeats every second, so 1.1 s covers one run of it. The 2.1 s below then
        // outlast the two-second delay of the result, and for the undecided rows they also show
        // that no result arrives late.
        Run(1.1);
        EXPECT_EQ(Master::isLevelComplete, k.over);
        EXPECT_EQ(Master::isGameStart, !k.over);
        Run(2.1);
        EXPECT_EQ(gameplay().lastResult.has_value(), k.over);
        if (k.over) {
            EXPECT_TRUE(gameplay().lastResult->isVictory);
        }
    }
}

TEST_F(GameplayControllerTest, TheLastEnemyGoneAfterTheLastSequenceWins) {
    // Two sequences, 1 s apart; the enemies stay until the test removes them.
    WriteContent(Levels(1, {{SequenceRow{1.0f, {{"01", 1}}}, SequenceRow{1.0f, {{"02", 2}}}}}));
    StartBattle(1);
    ASSERT_GT(RunUntil([&] { return EnemiesInLanes() == 1; }), 0);
    // Killing every enemy before the last sequence has spawned does not end the battle.
    for (kv::GameObject* e : lanes().GetCharactersAtAllLaneByTag("Enemy")) world().Destroy(e);
    // Half a second is less than the 1 s gap between the sequences, so the second one is still
    // pending: the index is 1 of 2 while the lanes are clear.
    Run(0.5);
    gameplay().CheckLevelComplete();
    EXPECT_FALSE(Master::isLevelComplete);
    ASSERT_GT(RunUntil([&] { return EnemiesInLanes() == 1; }), 0);
    EXPECT_EQ(spawner().totalSequenceIndex, spawner().totalSequences);
    // Enemies remain after the last sequence: it goes on.
    Run(3.0);
    EXPECT_FALSE(Master::isLevelComplete);
    EXPECT_TRUE(Master::isGameStart);
    // The last one dies and asks for the check itself: decided at once.
    kv::GameObject* last = lanes().GetCharactersAtAllLaneByTag("Enemy").front();
    // The enemy leaves its lane before the check is called, so the check finds every lane clear.
    // Lane 2 comes from the second sequence's row.
    lanes().RemoveCharacterAtLane(2, last);
    world().Destroy(last);
    gameplay().CheckLevelComplete();
    EXPECT_TRUE(Master::isLevelComplete);
    Run(2.1);
    ASSERT_TRUE(gameplay().lastResult.has_value());
    EXPECT_TRUE(gameplay().lastResult->isVictory);
    // Unlike a defeat, a victory records the level: lastLevel moves from 0 to 1.
    EXPECT_EQ(levels().lastLevel, 1);
}

// With no sequences the index and the total are both 0 and the lanes are empty, so the victory
// condition already holds. The decision still waits for the first periodic check, 1 s after the
// start.
TEST_F(GameplayControllerTest, ALevelWithoutSequencesIsWonAtTheFirstCheck) {
    WriteContent(Levels(1, {}));
    StartBattle(1);
    EXPECT_EQ(spawner().totalSequences, 0);
    const double start = Now();
    const double decided = RunUntil([] { return Master::isLevelComplete; });
    EXPECT_NEAR(decided - start, 1.0, kFrame + 1e-9);
}

TEST_F(GameplayControllerTest, TheCheckWaitsForTheBattleToStart) {
    WriteContent(Levels(1, {}));
    StartBattle(1);
    // As during the level title: flags both down. An instant loss is noted but not decided.
    Master::ResetBattleFlags();
    // This counts as an escape, but the check decides nothing until the battle has started.
    gameplay().InstantLost();
    Run(3.0);
    EXPECT_FALSE(Master::isLevelComplete);
    Master::SetGameStarted();
    const double start = Now();
    const double decided = RunUntil([] { return Master::isLevelComplete; });
    // Only an upper bound is tested, because the check kept repeating while the flags were down
    // and its next run may come at any point within the second.
    EXPECT_LE(decided - start, 1.0 + kFrame);
    Run(2.1);
    ASSERT_TRUE(gameplay().lastResult.has_value());
    // This level also meets the victory condition, with no sequences and clear lanes, so the
    // defeat shows that an escape takes precedence.
    EXPECT_FALSE(gameplay().lastResult->isVictory);
}

TEST_F(GameplayControllerTest, PauseHoldsTheCheckAndTheResults) {
    WriteContent(Levels(1));
    StartBattle(1);
    gameplay().PauseGame();
    gameplay().InstantLost();
    // The loss is already noted, but the periodic check runs on game time, so five paused seconds
    // bring no decision.
    Run(5.0);
    EXPECT_FALSE(Master::isLevelComplete);
    gameplay().ResumeGame();
    Run(1.1);
    EXPECT_TRUE(Master::isLevelComplete);
    // This second pause falls between the decision and its result, and the two-second delay has to
    // freeze as well.
    gameplay().PauseGame();
    Run(5.0);
    EXPECT_FALSE(gameplay().lastResult.has_value());
    gameplay().ResumeGame();
    Run(2.1);
    EXPECT_TRUE(gameplay().lastResult.has_value());
}

TEST_F(GameplayControllerTest, InstantWinEmptiesTheLanesButKeepsTheEnemies) {
    WriteContent(Levels(1));
    StartBattle(1);
    std::vector<kv::GameObject*> enemies = {EnemyInLane(1), EnemyInLane(1), EnemyInLane(3)};
    kv::GameObject* unit = world().CreateObject("Unit", gameplay().unitsRoot.Get());
    unit->SetTag("Unit");
    lanes().SetCharacterAtLane(unit, 1);
    gameplay().InstantWin();
    // InstantWin doesn't decide the battle itself. It makes the victory condition true by
    // finishing the sequences and taking the enemies off the lane lists, and the next periodic
    // check then declares the win.
    EXPECT_EQ(spawner().totalSequenceIndex, spawner().totalSequences);
    EXPECT_EQ(EnemiesInLanes(), 0);
    for (kv::GameObject* e : enemies) EXPECT_FALSE(e->IsDestroyed());
    // Only enemies are taken off the lists; a unit in the same lane stays.
    EXPECT_EQ(lanes().GetCharactersInLaneByTag(1, "Unit").size(), 1u);
    Run(1.1);
    EXPECT_TRUE(Master::isLevelComplete);
    Run(2.1);
    ASSERT_TRUE(gameplay().lastResult.has_value());
    EXPECT_TRUE(gameplay().lastResult->isVictory);
}

TEST_F(GameplayControllerTest, DeveloperKeysOnlyWhenEnabled) {
    struct Case {
        bool enabled;
        kv::Key key;
        bool won, lost;
    };
    // Space wins and L loses, and only while the keys are enabled. W is the control: an unassigned
    // key must do nothing even then.
    const Case cases[] = {{true, kv::Key::Space, true, false},
                          {true, kv::Key::L, false, true},
                          {false, kv::Key::Space, false, false},
                          {false, kv::Key::L, false, false},
                          {true, kv::Key::W, false, false}};
    WriteContent(Levels(1));
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(kv::KeyName(k.key)) + (k.enabled ? " enabled" : " disabled"));
        Master::ResetStatics();
        StartBattle(1);
        GameplayController::isDevKeysEnabled = k.enabled;
        // Without this enemy the lanes would be empty anyway, and the first expectation couldn't
        // tell a win from an ignored key.
        EnemyInLane(2);
        script().KeyPress(k.key);
        RunScript();
        EXPECT_EQ(EnemiesInLanes() == 0, k.won);
        EXPECT_EQ(spawner().totalSequenceIndex == spawner().totalSequences, k.won);
        EXPECT_EQ(gameplay().zombiesEscaped, k.lost ? 1 : 0);
    }
}

TEST_F(GameplayControllerTest, UnitExperienceAddsUpPerUnitType) {
    WriteContent(Levels(1));
    StartBattle(1);
    GameplayController& g = gameplay();
    g.UnitGetExp("01", 5);
    g.UnitGetExp("01", 5);
    g.UnitGetExp("03", 2.5f);
    EXPECT_FLOAT_EQ(g.expOfUnits.at("01"), 10.0f);
    EXPECT_FLOAT_EQ(g.expOfUnits.at("03"), 2.5f);
    EXPECT_FLOAT_EQ(g.expOfUnits.at("02"), 0.0f);
    // Gains add to existing entries, so the table keeps one entry per catalogue unit.
    EXPECT_EQ(g.expOfUnits.size(), units().listUnitData.size());
}

TEST_F(GameplayControllerTest, ARunningBoostMultipliesUnitExperience) {
    WriteContent(Levels(1));
    StartBattle(1);
    GameplayController& g = gameplay();
    BoostEXPController* boost = BoostEXPController::Instance();
    ASSERT_NE(boost, nullptr) << "the registry template carries the boost controller";
    boost->SetBoosting(2, 1);  // type 2: factor 3
    g.UnitGetExp("01", 5);
    // The factor applies when the experience is gained: 5 * 3 = 15.
    EXPECT_FLOAT_EQ(g.expOfUnits.at("01"), 15.0f);
}

TEST_F(GameplayControllerTest, UnitsOnSceneAreTheObjectsTaggedUnit) {
    WriteContent(Levels(1));
    StartBattle(1);
    kv::GameObject* a = world().CreateObject("A", gameplay().unitsRoot.Get());
    a->SetTag("Unit");
    // B has no parent, unlike A under the units root, so finding both shows that the search goes
    // by tag and not by place in the scene. The enemy must be left out.
    kv::GameObject* b = world().CreateObject("B");
    b->SetTag("Unit");
    EnemyInLane(1);
    std::vector<kv::GameObject*> found = gameplay().GetListUnitOnScene();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(found[1], b);
}

// Leaving ---------------------------------------------------------------------------------------

TEST_F(GameplayControllerTest, LeavingLoadsTheNextSceneAtFullSpeed) {
    struct Case {
        const char* name;
        void (GameplayController::*leave)();
        const char* scene;
        int level;
    };
    const Case cases[] = {{"menu", &GameplayController::GoToMenu, "Menu", 2},
                          {"next", &GameplayController::GoToNextLevel, "Play", 3},
                          {"replay", &GameplayController::ReplayGame, "Play", 2}};
    WriteContent(Levels(3));
    AddScene("Menu", "");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Master::ResetStatics();
        StartBattle(2, GameDifficult::Hard);
        // This reference turns null when its controller is destroyed, which later proves that the
        // new battle doesn't reuse the old one.
        kv::Ref<GameplayController> before(&gameplay());
        // Both values are read after the start, so they already include this battle's own energy
        // and play.
        const int energy = stats().Energy();
        const int plays = stats().TimesPlay();
        // The battle is left at speed 2 and paused, the worst case for the time scale: neither the
        // 2 nor the 0 may reach the next scene.
        gameplay().ChangeGameSpeed();
        gameplay().PauseGame();
        (gameplay().*k.leave)();
        // One step carries out the scene change; a new battle needs the second step below for its
        // first frame.
        Step();
        EXPECT_EQ(world().sceneName(), k.scene);
        EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f);
        EXPECT_EQ(levels().currentLevel, k.level);
        EXPECT_EQ(GameplayController::gameDifficult, GameDifficult::Hard);
        if (std::string(k.scene) == "Play") {
            // A new battle: a new controller, its own energy and play count, the new level's record.
            Step();
            ASSERT_NE(Master::Gameplay.Get(), nullptr);
            EXPECT_EQ(before.Get(), nullptr);
            EXPECT_EQ(stats().Energy(), energy - 1);
            EXPECT_EQ(stats().TimesPlay(), plays + 1);
            EXPECT_EQ(spawner().currentLevelData.LevelIndex, k.level);
            // Going on from level 2 gives 103 gold, replaying it gives 102.
            EXPECT_EQ(gameplay().gold, 100 + k.level);
        } else {
            EXPECT_EQ(Master::Gameplay.Get(), nullptr);
            EXPECT_EQ(stats().TimesPlay(), plays);
        }
    }
}

TEST_F(GameplayControllerTest, LeavingRemovesEveryTouchHandler) {
    WriteContent(Levels(1));
    AddScene("Menu", "");
    StartBattle(1);
    TouchController* touch = Master::Touch.Get();
    ASSERT_NE(touch, nullptr);
    // Each list gets one handler, stored as a target and a method name. The lists outlive the
    // battle, so a handler left in them would point at a controller that is gone.
    touch->AddTouchEvent(TouchType::TouchIn, &gameplay(), "InstantLost");
    touch->AddTouchEvent(TouchType::Touching, &gameplay(), "PauseGame");
    touch->AddTouchEvent(TouchType::TouchUp, &gameplay(), "ResumeGame");
    gameplay().GoToMenu();
    Step(2);
    ASSERT_EQ(Master::Touch.Get(), touch);  // the dispatcher lives on the registry object
    EXPECT_EQ(touch->TouchInEvents.size(), 0u);
    EXPECT_EQ(touch->TouchingEvents.size(), 0u);
    EXPECT_EQ(touch->TouchUpEvents.size(), 0u);
}

}  // namespace
