// The wave spawner in a small battle scene: the first-frame set-up, the spawn timing of
// sequences and waves, where enemies enter, scientists, and bad entries that must not stop the
// battle.
#include "battle/level_controller.hpp"

#include <string>
#include <vector>

#include "battle/battle_fixture.hpp"
#include "battle/enemy_controller.hpp"
#include "core/pref_keys.hpp"

using battle_test::BattleFixture;
using battle_test::kFrame;
using battle_test::LevelRow;
using battle_test::SequenceRow;
using battle_test::WaveRow;

namespace {

class LevelControllerTest : public BattleFixture {
  protected:
    // Game times (from the battle start) at which the number of enemies ever spawned grew, until
    // `count` have appeared. Spawned enemies are counted under "Enemies", so removing them from
    // their lanes does not hide them.
    std::vector<double> SpawnTimes(size_t count, int maxFrames = 60 * 60) {
        std::vector<double> times;
        size_t seen = SpawnedCount();
        for (int i = 0; i < maxFrames && times.size() < count; ++i) {
            Step();
            const size_t now = SpawnedCount();
            for (; seen < now; ++seen) times.push_back(Now() - gameplay().battleStartTime);
        }
        return times;
    }
    size_t SpawnedCount() { return gameplay().enemiesRoot->children().size() + removed_; }
    // Takes every enemy out of the battle, as deaths do.
    void KillAll() {
        for (int lane = 1; lane <= lanes().NumberOfLanes(); ++lane)
            for (kv::GameObject* e : lanes().GetCharactersInLaneByTag(lane, "Enemy")) {
                lanes().RemoveCharacterAtLane(lane, e);
                world().Destroy(e);
                ++removed_;
            }
    }

    size_t removed_ = 0;
};

TEST_F(LevelControllerTest, FirstFrameTakesTheLevelRecordOfTheChosenDifficulty) {
    // Level 2: 4 lanes of 6, 3 waves of 2, 3 and 1 sequences; hard mode brings the third
    // sequence of a wave 1.5 s earlier.
    LevelRow two{2, 4, 6, 3, 240, {battle_test::Wave(2), battle_test::Wave(3), battle_test::Wave(1)}};
    WriteContent({{1, 3, 5, 2, 150, {battle_test::Wave(1)}}, two});
    for (GameDifficult d : {GameDifficult::Normal, GameDifficult::Hard}) {
        SCOPED_TRACE(static_cast<int>(d));
        Master::ResetStatics();
        StartBattle(2, d);
        LevelController& s = spawner();
        EXPECT_EQ(Master::Level.Get(), &s);
        EXPECT_TRUE(s.hasLevelData);
        EXPECT_EQ(s.currentLevelData.LevelIndex, 2);
        EXPECT_EQ(s.totalWaves, 3);
        EXPECT_EQ(s.totalSequences, 6);
        EXPECT_EQ(s.totalSequenceIndex, 0);
        EXPECT_FLOAT_EQ(s.currentLevelData.ListWaves[1].ListSequences[2].Time,
                        d == GameDifficult::Hard ? 2.5f : 4.0f);
        EXPECT_EQ(lanes().NumberOfLanes(), 4);
        EXPECT_EQ(lanes().listUnitAtPosition.size(), 24u);
        EXPECT_EQ(gameplay().gold, 240);
    }
}

TEST_F(LevelControllerTest, SequencesFollowEachOtherByTheirOwnTimes) {
    struct Case {
        const char* name;
        GameDifficult difficulty;
        std::vector<float> times;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"2, 5, 5", GameDifficult::Normal, {2, 5, 5}, {2, 7, 12}},
        {"hard: the third 1.5 s sooner", GameDifficult::Hard, {2, 5, 5}, {2, 7, 10.5}},
        {"a time of 0 is the next frame", GameDifficult::Normal, {1, 0, 0.5f}, {1, 1 + kFrame, 1.5 + kFrame}},
        {"hard: a negative time is the next frame", GameDifficult::Hard, {1, 1, 1}, {1, 2, 2 + kFrame}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Master::ResetStatics();
        removed_ = 0;
        WaveRow wave;
        for (float t : k.times) wave.push_back({t, {{"01", 1}}});
        WriteContent({{1, 3, 5, 2, 150, {wave}}});
        StartBattle(1, k.difficulty);
        std::vector<double> times = SpawnTimes(k.expected.size(), 60 * 30);
        ASSERT_EQ(times.size(), k.expected.size());
        for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], k.expected[i], kFrame + 1e-6) << i;
        EXPECT_EQ(spawner().totalSequenceIndex, 3);
        // Each sequence started its successor one frame or more after the previous.
        for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], kFrame - 1e-9);
    }
}

TEST_F(LevelControllerTest, EnemiesEnterAtTheRightAnchorBelowTheirLaneLine) {
    // Three enemies of one sequence in lanes 1 to 3; the lanes sit under a grid away from the
    // battle root's origin, the anchor and "Enemies" directly under it.
    WriteContent({{1, 3, 5, 2, 150, {{SequenceRow{1, {{"01", 1}, {"02", 2}, {"01", 3}}}}}}});
    StartBattle(1);
    ASSERT_EQ(SpawnTimes(3).size(), 3u);
    kv::GameObject* enemies = gameplay().enemiesRoot.Get();
    ASSERT_EQ(enemies->children().size(), 3u);
    for (int lane = 1; lane <= 3; ++lane) {
        SCOPED_TRACE(lane);
        kv::GameObject* e = enemies->children()[static_cast<size_t>(lane - 1)];
        EXPECT_EQ(e->name(), lane == 2 ? "Enemy_02" : "Enemy_01");
        EXPECT_EQ(e->tag(), "Enemy");
        const kv::Vec3 p = e->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, kRightX);
        EXPECT_NEAR(p.y, kLanesY - kLaneHeight * static_cast<float>(lane - 1) - 30.0f, 1e-3);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        // On the lane's line in the world, 30 local units lower.
        kv::GameObject* laneObject = lanes().positionOfLane.at(lane).Get();
        EXPECT_NEAR(e->transform().position().y, laneObject->transform().position().y - 30.0f / 360.0f, 1e-5);
        ASSERT_EQ(lanes().GetCharactersInLane(lane).size(), 1u);
        EXPECT_EQ(lanes().GetCharactersInLane(lane)[0].Get(), e);
    }
    EXPECT_EQ(spawner().currentWave, 0);
}

TEST_F(LevelControllerTest, ASpawnedEnemyKnowsItsLane) {
    WriteContent({{1, 3, 5, 2, 150, {{SequenceRow{1, {{"01", 3}}}}}}});
    AddResource(
        "Prefabs/Characters/Enemies/Enemy_01.xml",
        "<Template format=\"1\"><Object tag=\"Enemy\"><EnemyController enemyID=\"01\"/></Object></Template>");
    StartBattle(1);
    ASSERT_EQ(SpawnTimes(1).size(), 1u);
    const EnemyController* c = gameplay().enemiesRoot->children()[0]->GetComponent<EnemyController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->status.CurrentLane, 3);
}

TEST_F(LevelControllerTest, TheNextWaveWaitsForClearLanes) {
    // Wave 0: sequences at 1 and 2 s. Wave 1: one sequence after 1 s.
    WriteContent(
        {{1,
          3,
          5,
          2,
          150,
          {{SequenceRow{1, {{"01", 1}}}, SequenceRow{1, {{"01", 2}}}}, {SequenceRow{1, {{"02", 3}}}}}}});
    StartBattle(1);
    ASSERT_EQ(SpawnTimes(2).size(), 2u);
    EXPECT_TRUE(spawner().isCheckingEnemyExistToStartNewWave);
    // Enemies stay: no third enemy however long the wait.
    EXPECT_TRUE(SpawnTimes(1, 60 * 10).empty());
    EXPECT_EQ(spawner().currentWave, 0);
    KillAll();
    const double cleared = Now() - gameplay().battleStartTime;
    std::vector<double> next = SpawnTimes(1);
    ASSERT_EQ(next.size(), 1u);
    // The first half-second check that finds the lanes clear, then the sequence's own 1 s.
    EXPECT_GE(next[0] - cleared, 1.0);
    EXPECT_LE(next[0] - cleared, 1.5 + 2 * kFrame);
    EXPECT_EQ(spawner().currentWave, 1);
    ASSERT_FALSE(gameplay().enemiesRoot->children().empty());
    EXPECT_EQ(gameplay().enemiesRoot->children().back()->name(), "Enemy_02");
    // After the last wave the wait for clear lanes runs once more and then stays raised.
    KillAll();
    Run(1.0);
    EXPECT_TRUE(spawner().isCheckingEnemyExistToStartNewWave);
}

TEST_F(LevelControllerTest, KillingAWaveEarlyKeepsItsLaterSequencesOnTime) {
    // Wave 0 at 1, 4 and 7 s; wave 1 one sequence after 2 s.
    WriteContent(
        {{1,
          3,
          5,
          2,
          150,
          {{SequenceRow{1, {{"01", 1}}}, SequenceRow{3, {{"01", 1}}}, SequenceRow{3, {{"01", 1}}}},
           {SequenceRow{2, {{"02", 1}}}}}}});
    StartBattle(1);
    ASSERT_EQ(SpawnTimes(1).size(), 1u);
    KillAll();  // at about 1 s: the lanes are clear long before the wave ends
    std::vector<double> rest = SpawnTimes(2);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_NEAR(rest[0], 4.0, kFrame + 1e-6);
    EXPECT_NEAR(rest[1], 7.0, kFrame + 1e-6);
    EXPECT_EQ(spawner().currentWave, 0);
    KillAll();
    std::vector<double> wave1 = SpawnTimes(1);
    ASSERT_EQ(wave1.size(), 1u);
    EXPECT_GE(wave1[0], 9.0);
    EXPECT_LE(wave1[0], 9.5 + 2 * kFrame);
    EXPECT_EQ(spawner().totalSequenceIndex, spawner().totalSequences);
}

TEST_F(LevelControllerTest, InstantWinDoesNotCancelAPendingSequence) {
    // The first check after the start comes at 1 s; the second sequence at 0.7 s.
    WriteContent({{1, 3, 5, 2, 150, {{SequenceRow{0.5f, {{"01", 1}}}, SequenceRow{0.2f, {{"01", 2}}}}}}});
    StartBattle(1);
    ASSERT_EQ(SpawnTimes(1).size(), 1u);
    gameplay().InstantWin();
    EXPECT_EQ(spawner().totalSequenceIndex, 2);
    // The second sequence comes before the next check: its enemy keeps the battle going.
    std::vector<double> late = SpawnTimes(1);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_LT(late[0], 1.0);
    EXPECT_EQ(spawner().totalSequenceIndex, 3);
    Run(2.0);
    EXPECT_FALSE(Master::isLevelComplete);
    EXPECT_EQ(lanes().GetCharactersInLaneByTag(2, "Enemy").size(), 1u);
}

TEST_F(LevelControllerTest, SpawningStartsOnlyWhenAsked) {
    WriteContent({{1, 3, 5, 2, 150, {{SequenceRow{1, {{"01", 1}}}}}}});
    StartBattle(1);
    // The start already asked for wave 0; asking again for a wave or sequence beyond the level
    // does nothing, and so does a negative index.
    for (auto [w, s] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}})
        spawner().InitEnemy(w, s);
    std::vector<double> times = SpawnTimes(2, 60 * 5);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 1.0, kFrame + 1e-6);
    EXPECT_EQ(spawner().totalSequenceIndex, 1);
}

// Bad content ----------------------------------------------------------------------------------

TEST_F(LevelControllerTest, BadEntriesAreSkippedWithAWarningAndTheBattleGoesOn) {
    struct Case {
        const char* name;
        const char* badID;
        int badLane;
        bool addRowOnly;  // an id with a catalogue row but no template
        std::string warning;
    };
    const Case cases[] = {
        {"no template", "55", 2, true, "level 1, wave 0, sequence 1, enemy \"55\" in lane 2: no template"},
        {"no catalogue row", "77", 1, false,
         "level 1, wave 0, sequence 1, enemy \"77\" in lane 1: no enemy catalogue row"},
        {"lane beyond the level", "01", 4, false,
         "level 1, wave 0, sequence 1, enemy \"01\" in lane 4: the level has no such lane"},
        {"lane 0", "02", 0, false,
         "level 1, wave 0, sequence 1, enemy \"02\" in lane 0: the level has no such lane"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Master::ResetStatics();
        removed_ = 0;
        std::string log;
        kv::Log::SetCapture(&log);
        WriteContent(
            {{1, 3, 5, 2, 150, {{SequenceRow{1, {{"01", 1}}}, SequenceRow{1, {{"02", 2}}}}}}},
            k.addRowOnly ? std::vector<std::string>{"01", "02", "55"} : std::vector<std::string>{"01", "02"});
        StartBattle(1);
        // The played copy gets the bad entry before its sequence spawns, next to a good one.
        auto& entries = spawner().currentLevelData.ListWaves[0].ListSequences[1].ListEnemyAtSequence;
        EnemyAtSequence bad;
        bad.EnemyID = k.badID;
        bad.Lane = k.badLane;
        entries.insert(entries.begin(), bad);
        std::vector<double> times = SpawnTimes(2);
        ASSERT_EQ(times.size(), 2u);
        EXPECT_NEAR(times[1], 2.0, kFrame + 1e-6);
        EXPECT_EQ(gameplay().enemiesRoot->children().size(), 2u);
        EXPECT_EQ(spawner().totalSequenceIndex, 2);
        EXPECT_NE(log.find(k.warning), std::string::npos) << log;
        // Won once the good enemies are gone.
        KillAll();
        Run(1.1);
        EXPECT_TRUE(Master::isLevelComplete);
        Run(2.1);
        ASSERT_TRUE(gameplay().lastResult.has_value());
        EXPECT_TRUE(gameplay().lastResult->isVictory);
        kv::Log::SetCapture(nullptr);
    }
}

TEST_F(LevelControllerTest, ALevelOutsideTheCatalogueEndsWithoutRecordingAnything) {
    WriteContent({{1, 3, 5, 2, 150, {battle_test::Wave(1)}}, {2, 3, 5, 2, 150, {battle_test::Wave(1)}}});
    for (int level : {3, 0, -4}) {
        SCOPED_TRACE(level);
        Master::ResetStatics();
        std::string log;
        kv::Log::SetCapture(&log);
        StartBattle(level);
        EXPECT_FALSE(spawner().hasLevelData);
        EXPECT_EQ(spawner().totalWaves, 0);
        EXPECT_EQ(spawner().totalSequences, 0);
        EXPECT_EQ(lanes().NumberOfLanes(), 0);
        EXPECT_NE(log.find("level " + std::to_string(level)), std::string::npos) << log;
        const double decided = RunUntil([] { return Master::isLevelComplete; }, 60 * 3);
        EXPECT_GT(decided, 0.0);
        Run(2.1);
        ASSERT_TRUE(gameplay().lastResult.has_value());
        EXPECT_FALSE(gameplay().lastResult->isVictory);
        EXPECT_EQ(levels().lastLevel, 0);
        EXPECT_EQ(stats().TimesLevelComplete(), 0);
        EXPECT_EQ(prefs().GetInt(PrefKeys::StarAtLevel(level), 0), 0);
        kv::Log::SetCapture(nullptr);
    }
}

// Scientists -----------------------------------------------------------------------------------

TEST_F(LevelControllerTest, ScientistsStandOnTheirBuildPositions) {
    WriteContent({{1, 3, 5, 2, 150, {battle_test::Wave(1)}}, {2, 3, 5, 2, 150, {battle_test::Wave(1)}}});
    AddResource("Prefabs/Characters/Units/Scientist.xml",
                "<Template format=\"1\"><Object tag=\"Unit\"/></Template>");
    StartBattle(2, GameDifficult::Hard, [&] {
        levels().listScientistAtLevel = {{1, 1, 1}, {2, 2, 4}, {3, 1, 1}, {2, 3, 1}};
    });
    LevelController& s = spawner();
    ASSERT_EQ(s.scientists.size(), 2u);
    struct Expected {
        int id, lane, position;
    };
    for (Expected e : {Expected{1, 2, 4}, Expected{2, 3, 1}}) {
        SCOPED_TRACE(e.id);
        kv::GameObject* scientist = s.scientists.at(e.id).Get();
        ASSERT_NE(scientist, nullptr);
        EXPECT_EQ(scientist->parent(), gameplay().unitsRoot.Get());
        kv::GameObject* position = lanes().positionsInLane.at(e.lane).at(e.position).Get();
        const kv::Vec3 a = scientist->transform().position();
        const kv::Vec3 b = position->transform().position();
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
        EXPECT_EQ(lanes().GetUnitAtPosition(position), scientist);
        ASSERT_EQ(lanes().GetCharactersInLane(e.lane).size(), 1u);
        EXPECT_EQ(lanes().GetCharactersInLane(e.lane)[0].Get(), scientist);
    }
    // Their positions are taken: they do not show while a card is dragged.
    lanes().ShowUnitPositionsAvailable();
    EXPECT_FALSE(lanes().positionsInLane.at(2).at(4)->activeSelf());
    EXPECT_TRUE(lanes().positionsInLane.at(2).at(3)->activeSelf());

    // A scientist's death loses the battle at the next check.
    s.ScientistDead(1);
    EXPECT_EQ(gameplay().zombiesEscaped, 1);
    Run(1.1);
    EXPECT_TRUE(Master::isLevelComplete);
    Run(2.1);
    ASSERT_TRUE(gameplay().lastResult.has_value());
    EXPECT_FALSE(gameplay().lastResult->isVictory);
}

TEST_F(LevelControllerTest, ScientistPlacementsThatCannotBeMadeAreSkipped) {
    struct Case {
        const char* name;
        bool withTemplate;
        std::vector<ScientistAtLevel> placements;
        size_t placed;
        std::string warning;
    };
    const Case cases[] = {
        {"no template", false, {{1, 1, 1}}, 0, "no template \"Prefabs/Characters/Units/Scientist\""},
        {"lane outside the level",
         true,
         {{1, 4, 1}, {1, 1, 2}},
         1,
         "scientist 1 (lane 4, position 1): no such build position"},
        {"position outside the lane",
         true,
         {{1, 2, 6}},
         0,
         "scientist 1 (lane 2, position 6): no such build position"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Master::ResetStatics();
        std::string log;
        kv::Log::SetCapture(&log);
        WriteContent({{1, 3, 5, 2, 150, {battle_test::Wave(1)}}});
        AddResource("Prefabs/Characters/Units/Scientist.xml",
                    "<Template format=\"1\"><Object tag=\"Unit\"/></Template>");
        StartBattle(1, GameDifficult::Normal, [&] {
            levels().listScientistAtLevel = k.placements;
            // As if the template were missing from the content.
            if (!k.withTemplate)
                Master::GetChildByName(nullptr, "Battle")->GetComponent<LevelController>()->pf_scientist = {};
        });
        EXPECT_EQ(spawner().scientists.size(), k.placed);
        EXPECT_EQ(gameplay().unitsRoot->children().size(), k.placed);
        EXPECT_NE(log.find(k.warning), std::string::npos) << log;
        if (k.placed) {
            EXPECT_EQ(spawner().scientists.count(2), 1u);  // ids follow the placements
        }
        // The battle runs on.
        EXPECT_TRUE(Master::isGameStart);
        kv::Log::SetCapture(nullptr);
    }
}

}  // namespace
