// The level catalogue controller on catalogues written by the test: renumbering, the normal and
// hard adjustments, progress in the preference store, the enemies of a level, bad entries.
#include "battle/level_data_controller.hpp"

#include <string>
#include <vector>

#include "battle/catalogue_text.hpp"
#include "battle/enemy_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "support/game_fixture.hpp"

using battle_test::LevelRow;
using battle_test::LevelXml;
using battle_test::Wave;

namespace {

// Drives the level catalogue controller through a world that the base fixture boots. A test writes
// the catalogue with WriteLevels(), calls Boot(), puts any stored progress into prefs(), and only
// then calls Create(), because the controller reads both the catalogue and the progress while it
// is being added. After that the test compares the three collections it holds (as read, normal,
// hard), the preference store and the captured log. The Master::LevelData slot is static, so a
// test that boots more than once has to reset it between passes.
class LevelDataControllerTest : public kv::testing::GameFixture {
  protected:
    // The captured string is a local of the test body and is already gone when this runs, so the
    // capture is taken off before the base teardown gets a chance to log into it.
    void TearDown() override {
        kv::Log::SetCapture(nullptr);
        GameFixture::TearDown();
    }
    void WriteLevels(const std::vector<LevelRow>& levels) {
        AddResource("Data/Levels/LevelData.xml", LevelXml(levels));
    }
    // The catalogue is loaded by the time AddComponent() returns; the tests read totalLevel
    // straight away, without stepping a frame.
    LevelDataController* Create() {
        return world().CreateObject("Levels")->AddComponent<LevelDataController>();
    }
    kv::PreferenceStore& prefs() { return *world().Service<kv::PreferenceStore>(); }
    // The wave is a zero-based position, while the levels handed to the controller count from 1.
    // Times come back in list order, unsorted, so a test also sees when an adjustment moves a
    // sequence ahead of the one before it.
    static std::vector<float> Times(const LevelData& level, size_t wave) {
        std::vector<float> t;
        for (const Sequences& s : level.ListWaves[wave].ListSequences) t.push_back(s.Time);
        return t;
    }
};

// All three rows carry the index 7, so a controller that trusted the file could not tell them
// apart. The lanes (1, 2, 3) and the gold (100, 110, 120) differ per row and prove that index i
// returns the i-th row, not just a row relabelled i.
TEST_F(LevelDataControllerTest, LevelsAreNumberedByTheirPositionInTheFile) {
    WriteLevels({{7, 1, 3, 1, 100, {Wave(1)}}, {7, 2, 4, 1, 110, {Wave(1)}}, {7, 3, 5, 1, 120, {Wave(1)}}});
    Boot();
    LevelDataController* c = Create();
    ASSERT_EQ(c->totalLevel, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(c->levelDataCollection.ListLevelData[static_cast<size_t>(i - 1)].LevelIndex, i);
        for (GameDifficult d : {GameDifficult::Normal, GameDifficult::Hard}) {
            const LevelData* level = c->GetLevelDataByIndex(i, d);
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->LevelIndex, i);
            EXPECT_EQ(level->NumberOfLanes, i);
            EXPECT_EQ(level->InitialGold, 90 + 10 * i);
        }
    }
}

// Registration is first come, first kept: the second controller still loads its own catalogue, but
// Master::LevelData goes on pointing at the first.
TEST_F(LevelDataControllerTest, ItRegistersAndLoadsWhenCreated) {
    WriteLevels({{1, 1, 3, 1, 100, {Wave(2)}}});
    Boot();
    LevelDataController* c = Create();
    EXPECT_EQ(Master::LevelData.Get(), c);
    EXPECT_EQ(c->currentLevel, 1);
    // A second one does not take the slot.
    LevelDataController* second = Create();
    EXPECT_EQ(Master::LevelData.Get(), c);
    EXPECT_EQ(second->totalLevel, 1);
}

// The slowing adds 1 to each sequence after the first, in the fifth wave and later. A wave written
// as 5, 6, 7 becomes 5, 7, 8; the shift is the same for the later sequences and does not
// accumulate.
TEST_F(LevelDataControllerTest, NormalModeSlowsTheFifthWaveOnOfLongLevelsOnly) {
    // Level 1: 4 waves, as in the file. Level 2: 6 waves, waves 5 and 6 slowed after their first
    // sequence.
    WriteLevels({{1, 1, 3, 1, 100, {Wave(3), Wave(3), Wave(3), Wave(3)}},
                 {2, 1, 3, 1, 100, {Wave(3, 5), Wave(3, 5), Wave(3, 5), Wave(3, 5), Wave(3, 5), Wave(3, 5)}}});
    Boot();
    LevelDataController* c = Create();
    const LevelData* four = c->GetLevelDataByIndex(1, GameDifficult::Normal);
    for (size_t w = 0; w < 4; ++w) EXPECT_EQ(Times(*four, w), (std::vector<float>{2, 3, 4})) << "wave " << w;

    const LevelData* six = c->GetLevelDataByIndex(2, GameDifficult::Normal);
    for (size_t w = 0; w < 4; ++w) EXPECT_EQ(Times(*six, w), (std::vector<float>{5, 6, 7})) << "wave " << w;
    // Zero-based 4 and 5 are the fifth and sixth waves, the first ones past the limit.
    for (size_t w = 4; w < 6; ++w) EXPECT_EQ(Times(*six, w), (std::vector<float>{5, 7, 8})) << "wave " << w;
    // The catalogue as read keeps the file's times.
    for (size_t w = 0; w < 6; ++w)
        EXPECT_EQ(Times(c->levelDataCollection.ListLevelData[1], w), (std::vector<float>{5, 6, 7}));
}

// Hard mode subtracts 1.5 from the third and later sequences. The values are exact in binary
// floating point, so the vectors can be compared with plain equality.
TEST_F(LevelDataControllerTest, HardModePacksTheThirdSequenceOnOfTheFirstFourWaves) {
    WriteLevels({{1, 1, 3, 1, 100, {Wave(4, 1), Wave(4, 1), Wave(4, 1), Wave(4, 1), Wave(4, 1), Wave(4, 1)}},
                 {2, 1, 3, 1, 100, {Wave(5, 2), Wave(2, 2)}}});
    Boot();
    LevelDataController* c = Create();
    const LevelData* level = c->GetLevelDataByIndex(1, GameDifficult::Hard);
    // 1, 2 kept; 3 - 1.5 = 1.5; 4 - 1.5 = 2.5. Waves 5 and 6 untouched by hard mode.
    for (size_t w = 0; w < 4; ++w) EXPECT_EQ(Times(*level, w), (std::vector<float>{1, 2, 1.5f, 2.5f}));
    for (size_t w = 4; w < 6; ++w) EXPECT_EQ(Times(*level, w), (std::vector<float>{1, 2, 3, 4}));
    // A level of two waves: both touched where they have a third sequence.
    const LevelData* shortLevel = c->GetLevelDataByIndex(2, GameDifficult::Hard);
    // Written as 2, 3, 4, 5, 6. The third time drops to 2.5, below the second, and the sequences
    // still keep their file order.
    EXPECT_EQ(Times(*shortLevel, 0), (std::vector<float>{2, 3, 2.5f, 3.5f, 4.5f}));
    EXPECT_EQ(Times(*shortLevel, 1), (std::vector<float>{2, 3}));
    // The normal copy of the 6-wave level has its own slowing and none of the hard packing.
    EXPECT_EQ(Times(*c->GetLevelDataByIndex(1, GameDifficult::Normal), 0), (std::vector<float>{1, 2, 3, 4}));
    // The sixth wave, written as 1, 2, 3, 4: the normal copy adds 1 after the first sequence, and
    // no 1.5 has been taken off.
    EXPECT_EQ(Times(*c->GetLevelDataByIndex(1, GameDifficult::Normal), 5), (std::vector<float>{1, 3, 4, 5}));
}

// The subtraction has no lower bound: 1.5 - 1.5 gives 0 and 0.5 - 1.5 gives -1. Code that uses
// these times must accept values at or below zero.
TEST_F(LevelDataControllerTest, HardTimesMayBecomeZeroOrNegative) {
    LevelRow l{1, 1, 3, 1, 100, {{{1, {{"01", 1}}}, {1, {{"01", 1}}}, {1.5f, {{"01", 1}}}, {0.5f, {{"01", 1}}}}}};
    WriteLevels({l});
    Boot();
    const LevelData* level = Create()->GetLevelDataByIndex(1, GameDifficult::Hard);
    EXPECT_EQ(Times(*level, 0), (std::vector<float>{1, 1, 0, -1}));
}

// Edits the normal copy at its deepest level, an enemy inside a sequence, because a shallow copy
// would show the change in the other two collections. The time is checked on the first sequence,
// which hard mode leaves at the file's 2.
TEST_F(LevelDataControllerTest, TheThreeCollectionsShareNothing) {
    WriteLevels({{1, 2, 3, 1, 100, {Wave(3)}}});
    Boot();
    LevelDataController* c = Create();
    c->levelDataCollectionNormal.ListLevelData[0].ListWaves[0].ListSequences[0].ListEnemyAtSequence[0].EnemyID = "09";
    c->levelDataCollectionNormal.ListLevelData[0].ListWaves[0].ListSequences[0].Time = 99;
    EXPECT_EQ(c->levelDataCollection.ListLevelData[0].ListWaves[0].ListSequences[0].ListEnemyAtSequence[0].EnemyID,
              "01");
    EXPECT_EQ(c->levelDataCollectionHard.ListLevelData[0].ListWaves[0].ListSequences[0].ListEnemyAtSequence[0].EnemyID,
              "01");
    EXPECT_EQ(c->levelDataCollectionHard.ListLevelData[0].ListWaves[0].ListSequences[0].Time, 2.0f);
}

// Nothing is stored before Create(), so this fixes the defaults: each missing key reads as 0, and
// 0 wins is below the catalogue's two levels.
TEST_F(LevelDataControllerTest, AFreshPlayerHasNoProgressAndHardModeIsLocked) {
    WriteLevels({{1, 1, 3, 1, 100, {Wave(1)}}, {2, 1, 3, 1, 100, {Wave(1)}}});
    Boot();
    LevelDataController* c = Create();
    EXPECT_EQ(c->lastLevel, 0);
    EXPECT_EQ(c->lastLevelHard(), 0);
    EXPECT_EQ(c->GetTotalStarAtLevelsGot(), 0);
    EXPECT_EQ(c->GetStarAtLevel(1), 0);
    EXPECT_FALSE(c->isUnlockedHardLevel);
}

// The rule is lastLevel >= totalLevel. With two levels, a stored 1 keeps hard mode locked, 2 opens
// it, and 3, more than the catalogue holds, opens it too and is kept as stored.
TEST_F(LevelDataControllerTest, HardModeOpensAtLoadWhenTheLastLevelHasBeenWon) {
    struct Case {
        int stored;
        bool unlocked;
    };
    for (Case k : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(k.stored);
        WriteLevels({{1, 1, 3, 1, 100, {Wave(1)}}, {2, 1, 3, 1, 100, {Wave(1)}}});
        Boot();
        // Has to come before Create(), since the unlock is worked out while the controller loads.
        prefs().SetInt(PrefKeys::LastLevel, k.stored);
        LevelDataController* c = Create();
        EXPECT_EQ(c->lastLevel, k.stored);
        EXPECT_EQ(c->isUnlockedHardLevel, k.unlocked);
        // The slot keeps the first controller registered, so it is emptied before the next pass
        // creates another.
        Master::ResetStatics();
    }
}

// Equal and lower values must leave the store untouched, not merely rewrite the same number; that
// is why the dirty and save flags are checked as well as the value.
TEST_F(LevelDataControllerTest, SetLastLevelOnlyRaisesAndSaves) {
    WriteLevels({{1, 1, 3, 1, 100, {Wave(1)}}});
    Boot();
    prefs().SetInt(PrefKeys::LastLevel, 4);
    // Clears the mark left by the SetInt() above, so a dirty store further down can only come from
    // SetLastLevel().
    prefs().Flush();
    LevelDataController* c = Create();
    for (int notAbove : {4, 3, 0}) {
        c->SetLastLevel(notAbove);
        EXPECT_EQ(c->lastLevel, 4);
        EXPECT_FALSE(prefs().dirty()) << notAbove;
        EXPECT_FALSE(prefs().saveRequested()) << notAbove;
    }
    c->SetLastLevel(5);
    EXPECT_EQ(c->lastLevel, 5);
    EXPECT_EQ(prefs().GetInt(PrefKeys::LastLevel), 5);
    EXPECT_TRUE(prefs().saveRequested());
}

// Level 12 is not in this one-level catalogue: stars are stored under a key built from the number,
// without a range check. Normal and hard use separate key prefixes, so writing one leaves the
// other alone.
TEST_F(LevelDataControllerTest, StarsAreStoredPerLevelAndModeWhateverWasThere) {
    WriteLevels({{1, 1, 3, 1, 100, {Wave(1)}}});
    Boot();
    LevelDataController* c = Create();
    c->SetStarAtLevel(12, 3);
    EXPECT_EQ(prefs().GetInt("StarAtLevel_12"), 3);
    EXPECT_TRUE(prefs().saveRequested());
    c->SetStarAtLevel(12, 1);  // a worse result replaces a better one
    EXPECT_EQ(c->GetStarAtLevel(12), 1);
    c->SetStarAtLevelHard(12, 2);
    EXPECT_EQ(prefs().GetInt("StarAtLevelHard_12"), 2);
    EXPECT_EQ(c->GetStarAtLevelHard(12), 2);
    EXPECT_EQ(c->GetStarAtLevel(12), 1);
}

// The sum runs over levels 1 to lastLevel, not over the catalogue, which has a single level here.
// With lastLevel 2 it is 3 + 2 = 5; raising it to 3 brings in the star already stored for level 3
// and gives 6.
TEST_F(LevelDataControllerTest, TotalStarsCountNormalLevelsUpToTheLastWon) {
    WriteLevels({{1, 1, 3, 1, 100, {Wave(1)}}});
    Boot();
    LevelDataController* c = Create();
    c->SetStarAtLevel(1, 3);
    c->SetStarAtLevel(2, 2);
    c->SetStarAtLevel(3, 1);  // beyond lastLevel: not counted
    c->SetStarAtLevelHard(1, 3);  // hard stars never counted
    c->SetLastLevel(2);
    EXPECT_EQ(c->GetTotalStarAtLevelsGot(), 5);
    c->SetLastLevel(3);
    EXPECT_EQ(c->GetTotalStarAtLevelsGot(), 6);
}

// Unlike SetLastLevel(), this setter does not compare with the old value: 2 replaces 5. The same
// name without an argument reads the value back.
TEST_F(LevelDataControllerTest, LastLevelHardIsWrittenEveryTime) {
    WriteLevels({{1, 1, 3, 1, 100, {Wave(1)}}});
    Boot();
    LevelDataController* c = Create();
    c->lastLevelHard(5);
    EXPECT_EQ(c->lastLevelHard(), 5);
    c->lastLevelHard(2);
    EXPECT_EQ(c->lastLevelHard(), 2);
    EXPECT_EQ(prefs().GetInt(PrefKeys::LastLevelHard), 2);
    EXPECT_TRUE(prefs().saveRequested());
}

TEST_F(LevelDataControllerTest, EnemiesOfALevelInOrderOfFirstAppearance) {
    LevelRow l{1, 3, 5, 1, 100, {}};
    // Read in wave, sequence and entry order: 03 and 01 are new, 03 repeats, 02 is new, 01
    // repeats, 05 is new. Duplicates are dropped across waves as well as within one, which leaves
    // 03, 01, 02, 05.
    l.waves = {{{1, {{"03", 1}, {"01", 2}}}, {2, {{"03", 3}}}}, {{1, {{"02", 1}, {"01", 1}}}, {1, {{"05", 2}}}}};
    WriteLevels({l, {2, 1, 3, 1, 100, {Wave(2)}}});
    Boot();
    LevelDataController* c = Create();
    EXPECT_EQ(c->GetEnemiesAtLevel(1), (std::vector<std::string>{"03", "01", "02", "05"}));
    EXPECT_EQ(c->GetEnemiesAtLevel(2), (std::vector<std::string>{"01"}));
}

// The controller is built from scene content here instead of by Create(), so the test fetches it
// through the registry slot after LoadScene().
TEST_F(LevelDataControllerTest, ScientistPlacementsComeFromTheTemplate) {
    WriteLevels({{1, 1, 3, 1, 100, {Wave(1)}}});
    AddScene("BattleLevels", R"(  <Object name="Levels">
    <LevelDataController><listScientistAtLevel>
      <Item level="3" lane="2" positionInLane="4"/>
      <Item level="5" lane="1" positionInLane="1"/>
    </listScientistAtLevel></LevelDataController>
  </Object>
)",
             false);
    Boot();
    ASSERT_TRUE(LoadScene("BattleLevels"));
    LevelDataController* c = Master::LevelData.Get();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->listScientistAtLevel.size(), 2u);
    EXPECT_EQ(c->listScientistAtLevel[0].lane, 2);
    EXPECT_EQ(c->listScientistAtLevel[0].positionInLane, 4);
    // Levels 1 to 6 cover both placements, the gap between them and a neighbour on each outer
    // side.
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(c->isScientistAtLevel(level), level == 3 || level == 5);
}

// Both scenes are empty, so the controller can only come from the Master prefab. The value 7
// differs from the starting 1, so a controller rebuilt by the second load would be noticed; the
// final count also rules out a second copy beside the first.
TEST_F(LevelDataControllerTest, CurrentLevelSurvivesSceneLoadsOnTheRegistryObject) {
    WriteLevels({{1, 1, 3, 1, 100, {Wave(1)}}});
    AddResource("Prefabs/Master.xml", R"(<Template format="1"><Object>
  <Master/><LevelDataController/><EnemyDataController/>
</Object></Template>)");
    AddScene("BattleMenu", "");
    AddScene("BattlePlay", "");
    Boot();
    ASSERT_TRUE(LoadScene("BattleMenu"));
    LevelDataController* c = Master::LevelData.Get();
    ASSERT_NE(c, nullptr);
    c->currentLevel = 7;
    ASSERT_TRUE(LoadScene("BattlePlay"));
    Step();
    ASSERT_EQ(Master::LevelData.Get(), c);
    EXPECT_EQ(c->currentLevel, 7);
    EXPECT_EQ(world().FindObjectsOfType<LevelDataController>().size(), 1u);
}

// Bad input ---------------------------------------------------------------------------------

TEST_F(LevelDataControllerTest, ALevelOutsideTheCatalogueIsNoneWithAWarning) {
    // Two levels make 1 and 2 the valid numbers, so 0 and 3 sit right on either side of the range.
    WriteLevels({{1, 1, 3, 1, 100, {Wave(1)}}, {2, 1, 3, 1, 100, {Wave(1)}}});
    Boot();
    LevelDataController* c = Create();
    std::string log;
    // Capturing starts after Create(), so the log holds what the lookups write and not the
    // messages of loading.
    kv::Log::SetCapture(&log);
    for (int level : {0, -1, 3, 57}) {
        for (GameDifficult d : {GameDifficult::Normal, GameDifficult::Hard})
            EXPECT_EQ(c->GetLevelDataByIndex(level, d), nullptr) << level;
        EXPECT_TRUE(c->GetEnemiesAtLevel(level).empty());
        // The log is not emptied between passes, but each number is tried once, so a match belongs
        // to this pass. The space after the number keeps a longer number with the same leading
        // digits from matching.
        EXPECT_NE(log.find("level " + std::to_string(level) + " "), std::string::npos) << log;
    }
}

// The second value of an entry is its lane, and a level with two lanes accepts 1 and 2. Lane 3,
// lane 0 and lane -2 are dropped one entry at a time, and the rest of the sequence stays: from 04,
// 05 and 06 only 06 is left.
TEST_F(LevelDataControllerTest, AnEnemyOutsideItsLevelsLanesIsSkippedWithAWarning) {
    LevelRow l{1, 2, 3, 1, 100, {}};
    l.waves = {{{1, {{"01", 1}, {"02", 3}}}}, {{1, {{"03", 2}}}, {1, {{"04", 0}, {"05", -2}, {"06", 2}}}}};
    WriteLevels({l});
    std::string log;
    kv::Log::SetCapture(&log);
    Boot();
    LevelDataController* c = Create();
    for (GameDifficult d : {GameDifficult::Normal, GameDifficult::Hard}) {
        const LevelData* level = c->GetLevelDataByIndex(1, d);
        ASSERT_EQ(level->ListWaves[0].ListSequences[0].ListEnemyAtSequence.size(), 1u);
        EXPECT_EQ(level->ListWaves[0].ListSequences[0].ListEnemyAtSequence[0].EnemyID, "01");
        ASSERT_EQ(level->ListWaves[1].ListSequences[1].ListEnemyAtSequence.size(), 1u);
        EXPECT_EQ(level->ListWaves[1].ListSequences[1].ListEnemyAtSequence[0].EnemyID, "06");
    }
    // The list is built from the filtered level, so the skipped 02, 04 and 05 do not appear in it.
    EXPECT_EQ(c->GetEnemiesAtLevel(1), (std::vector<std::string>{"01", "03", "06"}));
    // The catalogue as read is not edited.
    EXPECT_EQ(c->levelDataCollection.ListLevelData[0].ListWaves[1].ListSequences[1].ListEnemyAtSequence.size(), 3u);
    // Warnings count levels from 1 but waves and sequences from 0, so "wave 1, sequence 1" is the
    // second sequence of the second wave.
    EXPECT_NE(log.find("level 1, wave 0, sequence 0"), std::string::npos) << log;
    EXPECT_NE(log.find("lane 3"), std::string::npos) << log;
    EXPECT_NE(log.find("level 1, wave 1, sequence 1"), std::string::npos) << log;
}

// Both entries use lanes the level has, so the missing row for 77 is the only reason to skip one.
TEST_F(LevelDataControllerTest, AnEnemyWithoutACatalogueRowIsSkippedWithAWarning) {
    LevelRow l{1, 2, 3, 1, 100, {}};
    l.waves = {{{1, {{"01", 1}, {"77", 2}}}, {1, {{"02", 2}}}}};
    WriteLevels({l});
    AddResource("Data/Characters/EnemyData.xml", battle_test::EnemyXml({{"01"}, {"02"}}));
    std::string log;
    kv::Log::SetCapture(&log);
    Boot();
    LevelDataController* c = Create();
    // Added after the level controller has loaded, so ids cannot be matched against enemy rows
    // during that load. The tests that create no enemy controller keep all ids whose lanes fit.
    world().CreateObject("Enemies")->AddComponent<EnemyDataController>();
    const LevelData* level = c->GetLevelDataByIndex(1, GameDifficult::Hard);
    ASSERT_EQ(level->ListWaves[0].ListSequences[0].ListEnemyAtSequence.size(), 1u);
    EXPECT_EQ(level->ListWaves[0].ListSequences[0].ListEnemyAtSequence[0].EnemyID, "01");
    EXPECT_EQ(c->GetEnemiesAtLevel(1), (std::vector<std::string>{"01", "02"}));
    EXPECT_NE(log.find("level 1, wave 0, sequence 0"), std::string::npos) << log;
    EXPECT_NE(log.find("\"77\""), std::string::npos) << log;
}

// The fourth value of a row is the allowance. A 0 is raised to 1 in both the normal and the hard
// copy, while 2 passes through unchanged.
TEST_F(LevelDataControllerTest, ALevelAllowsAtLeastOneLostUnit) {
    WriteLevels({{1, 1, 3, 0, 100, {Wave(1)}}, {2, 1, 3, 2, 100, {Wave(1)}}});
    Boot();
    LevelDataController* c = Create();
    EXPECT_EQ(c->GetLevelDataByIndex(1, GameDifficult::Normal)->NumberOfUnitsAllowedDead, 1);
    EXPECT_EQ(c->GetLevelDataByIndex(1, GameDifficult::Hard)->NumberOfUnitsAllowedDead, 1);
    EXPECT_EQ(c->GetLevelDataByIndex(2, GameDifficult::Normal)->NumberOfUnitsAllowedDead, 2);
}

}  // namespace
