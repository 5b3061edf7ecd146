// The enemy catalogue controller: lookups, the battle copy grown by level, difficulty and wave,
// meeting enemies, the enemies of a level, the largest stats, registration and saving.
#include "battle/enemy_data_controller.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/catalogue_text.hpp"
#include "battle/increase_stats_per_level.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "support/game_fixture.hpp"

using battle_test::EnemyRow;
using battle_test::EnemyXml;
using battle_test::LevelRow;
using battle_test::LevelXml;
using battle_test::Wave;

namespace {

// Shared set-up for the catalogue tests. Each one writes its XML resources, calls Boot and only
// then creates controllers, because a controller fills its list while it is being added: tests
// read listEnemyData straight after CreateEnemies, without a Step.
class EnemyDataControllerTest : public kv::testing::GameFixture {
  protected:
    void TearDown() override {
        // Tests capture the log into a string local to the test body, which is gone by now.
        // Detaching it before the base tear-down keeps a late message from being written into a
        // dead string.
        kv::Log::SetCapture(nullptr);
        GameFixture::TearDown();
    }
    // `levels` levels of one wave each.
    void WriteLevels(int levels) {
        std::vector<LevelRow> l;
        // Ids run from 1 without gaps, so `levels` is also the total that enters the growth on
        // Hard.
        for (int i = 1; i <= levels; ++i) l.push_back({i, 1, 3, 1, 100, {Wave(1)}});
        AddResource("Data/Levels/LevelData.xml", LevelXml(l));
    }
    EnemyDataController* CreateEnemies() {
        return world().CreateObject("Enemies")->AddComponent<EnemyDataController>();
    }
    // May come before or after CreateEnemies: the enemy controller looks the levels up when it is
    // asked, not when it is created.
    LevelDataController* CreateLevels() {
        return world().CreateObject("Levels")->AddComponent<LevelDataController>();
    }
};

// Two records share the id "03", at indexes 1 and 2 with health 140 and 999, so the health tells
// which one was found.
TEST_F(EnemyDataControllerTest, LookupIsExactAndReturnsTheFirstRecordOfAnId) {
    EnemyRow first{"03"};
    first.health = 140;
    EnemyRow second{"03"};
    second.health = 999;
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({{"01"}, first, second}));
    Boot();
    EnemyDataController* c = CreateEnemies();
    ASSERT_EQ(c->listEnemyData.size(), 3u);
    ASSERT_NE(c->GetEnemyDataByID("03"), nullptr);
    EXPECT_EQ(c->GetEnemyDataByID("03")->Health, 140.0f);
    // Comparing addresses shows that the lookup hands out a pointer into the list, not a copy.
    EXPECT_EQ(c->GetEnemyDataByID("03"), &c->listEnemyData[1]);
    // Ids are compared as text. "3" and "003" would match "03" if they were read as numbers, and
    // "01 " would match "01" if blanks were trimmed.
    for (const char* missing : {"3", "003", "04", "", "01 "}) EXPECT_EQ(c->GetEnemyDataByID(missing), nullptr) << missing;
}

TEST_F(EnemyDataControllerTest, ListEnemyDataIsTheCollectionsOwnList) {
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({{"01"}, {"02"}}));
    Boot();
    EnemyDataController* c = CreateEnemies();
    // The same address means one list under two names, so replacing the collection also changes
    // what listEnemyData shows.
    EXPECT_EQ(&c->listEnemyData, &c->enemyDataCollection.ListEnemiesData);
    EXPECT_EQ(c->listEnemyData[1].EnemyName, "Walker");
    EXPECT_EQ(c->listEnemyData[1].CoinDrop, "1,2");
}

// One value feeds both stats, so their different rates show side by side. percentIncrease scales
// the rate, not the result: 50 turns 10.5 % into 5.25 %, and 100 becomes 105.25, expected as
// 105.2.
struct GrowthCase {
    const char* name;
    float value;
    int times;
    float percentIncrease;
    float health, damage;  // expected
};

TEST_F(EnemyDataControllerTest, UpgradeEnemyCompoundsEachStatAndRoundsOnce) {
    // Worked numbers: health grows 10.5 % and damage 3 % per step.
    const GrowthCase cases[] = {
        {"no step: only the rounding", 100.25f, 0, 100, 100.2f, 100.2f},
        {"one step", 100, 1, 100, 110.5f, 103.0f},
        {"two steps", 100, 2, 100, 122.1f, 106.1f},
        {"ten of damage, two steps", 10, 2, 100, 12.2f, 10.6f},
        {"half the growth", 100, 1, 50, 105.2f, 101.5f},
        {"no growth", 100, 3, 0, 100, 100},
    };
    for (const GrowthCase& k : cases) {
        SCOPED_TRACE(k.name);
        EnemyData e;
        e.Health = k.value;
        e.Damage = k.value;
        // The function is static and works on the record it is given, so this test needs no Boot,
        // catalogue or level.
        EnemyData grown = EnemyDataController::UpgradeEnemy(e, k.times, k.percentIncrease);
        EXPECT_FLOAT_EQ(grown.Health, k.health);
        EXPECT_FLOAT_EQ(grown.Damage, k.damage);
    }
}

TEST_F(EnemyDataControllerTest, UpgradeEnemyCopiesTheTextsButNotTheAbility) {
    EnemyData e;
    e.EnemyID = "08";
    e.EnemyName = "Rock Thrower";
    e.Range = 320.25f;
    e.Ability = "throws rocks";
    e.CoinDrop = "1,2,3";
    e.MoveSpeed = 0.25f;
    e.AttackSpeed = 0.35f;
    // Five full steps, so a speed or range that wrongly took part in the growth would end far from
    // its start value.
    EnemyData grown = EnemyDataController::UpgradeEnemy(e, 5, 100);
    EXPECT_EQ(grown.EnemyID, "08");
    EXPECT_EQ(grown.EnemyName, "Rock Thrower");
    EXPECT_EQ(grown.Range, 320.25f);  // not rounded
    EXPECT_EQ(grown.CoinDrop, "1,2,3");
    // The copy leaves the ability text empty; whoever wants to show it must read the catalogue
    // record instead.
    EXPECT_EQ(grown.Ability, "");
    // No growth for speed: only the rounding to one decimal, halves to even.
    EXPECT_FLOAT_EQ(grown.MoveSpeed, 0.2f);
    // Both speeds sit on a tie: 0.25 x 10 = 2.5 goes down to 2, while 0.35 x 10 = 3.5 goes up to
    // 4.
    EXPECT_FLOAT_EQ(grown.AttackSpeed, 0.4f);
}

// Normal takes level - 1 steps. Hard adds the number of levels and 3 more, so level 4 of 8 gives 8
// + 3 + 3 = 14, and even its first level starts beyond the last one on Normal.
TEST_F(EnemyDataControllerTest, LevelGrowthStepsByDifficulty) {
    struct Case {
        GameDifficult d;
        int level, total, steps;
    };
    for (Case k : {Case{GameDifficult::Normal, 1, 8, 0}, Case{GameDifficult::Normal, 3, 8, 2},
                   Case{GameDifficult::Normal, 8, 8, 7}, Case{GameDifficult::Hard, 1, 8, 11},
                   Case{GameDifficult::Hard, 4, 8, 14}, Case{GameDifficult::Hard, 1, 56, 59}})
        EXPECT_EQ(EnemyDataController::GetLevelGrowthSteps(k.d, k.level, k.total), k.steps)
            << static_cast<int>(k.d) << " " << k.level << "/" << k.total;
}

TEST_F(EnemyDataControllerTest, BattleCopyGrowsForLevelThenForWave) {
    // The worked example: Health 100 and Damage 10, normal, level 3, second wave.
    EnemyRow e{"01"};
    e.health = 100;
    e.damage = 10;
    // Both speeds lie halfway between two tenths, so the expected 22.2 and 40.4 show the rounding
    // and would also reveal any growth.
    e.moveSpeed = 22.25f;
    e.attackSpeed = 40.35f;
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({e}));
    WriteLevels(3);
    Boot();
    LevelDataController* levels = CreateLevels();
    EnemyDataController* c = CreateEnemies();

    struct Case {
        const char* name;
        GameDifficult d;
        int level, wave;
        float health, damage;
    };
    const Case cases[] = {
        // 100 -> 110.5 -> 122.1025 (122.1), then x 1.105 = 134.9205 (134.9);
        // 10 -> 10.3 -> 10.609 (10.6), then x 1.03 = 10.918 (10.9).
        {"normal, level 3, wave 1", GameDifficult::Normal, 3, 1, 134.9f, 10.9f},
        {"normal, level 1, wave 0: the catalogue's stats", GameDifficult::Normal, 1, 0, 100, 10},
        {"normal, level 1, wave 2", GameDifficult::Normal, 1, 2, 122.1f, 10.6f},
        // totalLevel 3: 3 + 1 + 2 = 6 steps. 100 x 1.105^6 = 182.04 (182.0); 10 x 1.03^6 = 11.94 (11.9).
        {"hard, level 1, wave 0", GameDifficult::Hard, 1, 0, 182.0f, 11.9f},
        // Then two wave steps from the rounded values: 182 x 1.105^2 = 222.22 (222.2); 11.9 x 1.03^2 = 12.62 (12.6).
        {"hard, level 1, wave 2", GameDifficult::Hard, 1, 2, 222.2f, 12.6f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The level is not an argument: the enemy controller reads it from the level controller at
        // each call, so it has to be set first.
        levels->currentLevel = k.level;
        auto grown = c->GetEnemyDataWithUpgradeByID("01", k.d, k.wave);
        ASSERT_TRUE(grown.has_value());
        EXPECT_FLOAT_EQ(grown->Health, k.health);
        EXPECT_FLOAT_EQ(grown->Damage, k.damage);
        EXPECT_FLOAT_EQ(grown->MoveSpeed, 22.2f);
        EXPECT_FLOAT_EQ(grown->AttackSpeed, 40.4f);
        EXPECT_EQ(grown->Ability, "");
    }
    // The catalogue record is never changed.
    EXPECT_EQ(c->GetEnemyDataByID("01")->Health, 100.0f);
    // The copy's ability is empty while the record keeps its own. A changed record would also make
    // the growth pile up from one case to the next.
    EXPECT_EQ(c->GetEnemyDataByID("01")->Ability, "the common undead");
}

TEST_F(EnemyDataControllerTest, HardOnLevelNGrowsNMinusOneStepsMoreThanHardOnLevelOne) {
    EnemyRow e{"04"};
    e.health = 320;
    e.damage = 18;
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({e}));
    WriteLevels(8);
    Boot();
    LevelDataController* levels = CreateLevels();
    EnemyDataController* c = CreateEnemies();
    // A reference into the controller's list, good only while the collection is not replaced.
    const EnemyData& record = *c->GetEnemyDataByID("04");
    for (int n = 1; n <= 8; ++n) {
        levels->currentLevel = n;
        // Wave 0 adds no wave step, so one call of UpgradeEnemy must give the same stats. At level
        // 8 that is 8 + 3 + 7 = 18 steps.
        auto grown = c->GetEnemyDataWithUpgradeByID("04", GameDifficult::Hard, 0);
        // Hard level 1 is totalLevel + 3 steps; level n has n - 1 more.
        EnemyData expected = EnemyDataController::UpgradeEnemy(record, 8 + 3 + (n - 1), 100);
        EXPECT_FLOAT_EQ(grown->Health, expected.Health) << n;
        EXPECT_FLOAT_EQ(grown->Damage, expected.Damage) << n;
        if (n > 1) {
            // Steps back one level for the comparison; the next pass sets the level again before
            // it asks for a copy.
            levels->currentLevel = n - 1;
            EXPECT_GT(grown->Health, c->GetEnemyDataWithUpgradeByID("04", GameDifficult::Hard, 0)->Health);
        }
    }
}

TEST_F(EnemyDataControllerTest, UnknownIdHasNoBattleCopy) {
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({{"01"}}));
    std::string log;
    kv::Log::SetCapture(&log);
    Boot();
    EnemyDataController* c = CreateEnemies();
    EXPECT_FALSE(c->GetEnemyDataWithUpgradeByID("42", GameDifficult::Normal, 0).has_value());
    // The quotes are part of the search, so a 42 elsewhere in the log does not count as the
    // warning.
    EXPECT_NE(log.find("\"42\""), std::string::npos) << log;
}

TEST_F(EnemyDataControllerTest, WithoutTheLevelCatalogueThereIsNoLevelGrowth) {
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({{"01"}}));
    Boot();
    EnemyDataController* c = CreateEnemies();
    // A level controller left in Master would bring in the extra steps of Hard and spoil the
    // number below.
    ASSERT_TRUE(Master::LevelData.IsEmpty());
    // A missing level catalogue still gives a copy, unlike an unknown id: 100 x 1.105 = 110.5 for
    // wave 1.
    auto grown = c->GetEnemyDataWithUpgradeByID("01", GameDifficult::Hard, 1);
    EXPECT_FLOAT_EQ(grown->Health, 110.5f);  // the wave step alone
}

TEST_F(EnemyDataControllerTest, MeetingAnEnemyIsRememberedAcrossRestarts) {
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({{"01"}, {"03"}}));
    Boot();
    EnemyDataController* c = CreateEnemies();
    EXPECT_FALSE(c->IsEnemyUnlock("03"));
    // True only at the first meeting, so a caller can tell a new enemy from a known one. The mark
    // is stored under a key of its own for each id, and a save is requested at once.
    EXPECT_TRUE(c->CheckAndUnlockEnemy("03"));
    EXPECT_EQ(world().Service<kv::PreferenceStore>()->GetInt("EnemyUnlock_03"), 1);
    EXPECT_TRUE(world().Service<kv::PreferenceStore>()->saveRequested());
    EXPECT_FALSE(c->CheckAndUnlockEnemy("03"));
    EXPECT_TRUE(c->IsEnemyUnlock("03"));
    EXPECT_FALSE(c->IsEnemyUnlock("01"));
    Quit();

    // Clears the registration of the first run; otherwise the new controller could be taken for a
    // second instance. What it knows about "03" can then come only from the preferences.
    Master::ResetStatics();
    Boot();
    c = CreateEnemies();
    EXPECT_TRUE(c->IsEnemyUnlock("03"));
    EXPECT_FALSE(c->CheckAndUnlockEnemy("03"));
    EXPECT_TRUE(c->CheckAndUnlockEnemy("01"));
}

TEST_F(EnemyDataControllerTest, EnemiesOfALevelSortedById) {
    LevelRow l{1, 2, 3, 1, 100, {}};
    // "03" comes first and is in both waves, so the expected list needs both sorting and the
    // removal of duplicates.
    l.waves = {{{1, {{"03", 1}}}, {1, {{"01", 2}}}}, {{1, {{"03", 1}, {"02", 2}}}}};
    // "99" has no record in the catalogue: it is left out of the result and named in the log, and
    // the others are still returned.
    LevelRow withUnknown{2, 2, 3, 1, 100, {{{1, {{"02", 1}, {"99", 1}, {"01", 2}}}}}};
    AddResource("Data/Levels/LevelData.xml", LevelXml({l, withUnknown}));
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({{"01"}, {"02"}, {"03"}}));
    std::string log;
    kv::Log::SetCapture(&log);
    Boot();
    EnemyDataController* c = CreateEnemies();
    EXPECT_TRUE(c->GetEnemiesAtLevel(1).empty());  // no level catalogue yet
    CreateLevels();
    auto ids = [](const std::vector<const EnemyData*>& records) {
        std::vector<std::string> out;
        for (const EnemyData* r : records) out.push_back(r->EnemyID);
        return out;
    };
    EXPECT_EQ(ids(c->GetEnemiesAtLevel(1)), (std::vector<std::string>{"01", "02", "03"}));
    // The result points at the catalogue's own records, so it must not outlive them.
    EXPECT_EQ(c->GetEnemiesAtLevel(1)[0], c->GetEnemyDataByID("01"));
    EXPECT_EQ(ids(c->GetEnemiesAtLevel(2)), (std::vector<std::string>{"01", "02"}));
    EXPECT_TRUE(c->GetEnemiesAtLevel(3).empty());
    EXPECT_NE(log.find("\"99\""), std::string::npos) << log;
}

TEST_F(EnemyDataControllerTest, BiggestStatsOverTheCatalogue) {
    // The numbers after the id are health, damage, move speed, attack speed and range. The largest
    // ones are spread over the second and third records, so each stat has to be searched on its
    // own.
    EnemyRow a{"01", 100, 10, 20, 40, 60};
    EnemyRow b{"02", 80, 60, 38, 20, 300};
    EnemyRow c2{"03", 320, 5, 14, 45, 900};
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({a, b, c2}));
    Boot();
    EnemyDataController* c = CreateEnemies();
    struct Case {
        StatsType type;
        float biggest;
    };
    for (Case k : {Case{StatsType::Health, 320}, Case{StatsType::Damage, 60}, Case{StatsType::MoveSpeed, 38},
                   Case{StatsType::AttackSpeed, 45}, Case{StatsType::Range, 0}})
        EXPECT_EQ(c->GetBiggestValueStats(k.type), k.biggest) << static_cast<int>(k.type);
    // 80 of the largest 320 is 25 %.
    EXPECT_FLOAT_EQ(c->CalcPercentStatsValue(StatsType::Health, 80), 25.0f);
    EXPECT_FLOAT_EQ(c->CalcPercentStatsValue(StatsType::Damage, 60), 100.0f);
    // Range has no largest value here, although the records go up to 900, so its share is 0
    // whatever is passed in.
    EXPECT_EQ(c->CalcPercentStatsValue(StatsType::Range, 300), 0.0f);  // no division by 0
}

TEST_F(EnemyDataControllerTest, BiggestStatsStartFromTheFirstRecordEvenWhenAllAreNegative) {
    EnemyRow a{"01", -5, -1, 0, 0, 0};
    EnemyRow b{"02", -2, -3, 0, 0, 0};
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({a, b}));
    Boot();
    EnemyDataController* c = CreateEnemies();
    // A search that started from 0 would answer 0 here. The largest health is in the second record
    // and the largest damage in the first, so both positions are covered.
    EXPECT_EQ(c->GetBiggestValueStats(StatsType::Health), -2.0f);
    EXPECT_EQ(c->GetBiggestValueStats(StatsType::Damage), -1.0f);
    // The answer drops from -2 to 0 with the list emptied, so the largest value follows the
    // current collection.
    c->SetEnemyDataCollection({});
    EXPECT_EQ(c->GetBiggestValueStats(StatsType::Health), 0.0f);
    EXPECT_EQ(c->CalcPercentStatsValue(StatsType::Health, 10), 0.0f);
}

TEST_F(EnemyDataControllerTest, ASecondInstanceDestroysItsObjectButStillLoads) {
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({{"01"}, {"02"}}));
    Boot();
    EnemyDataController* first = CreateEnemies();
    EXPECT_EQ(Master::EnemyData.Get(), first);
    kv::GameObject* secondObject = world().CreateObject("Enemies 2");
    EnemyDataController* second = secondObject->AddComponent<EnemyDataController>();
    EXPECT_EQ(Master::EnemyData.Get(), first);
    EXPECT_EQ(second->listEnemyData.size(), 2u);
    // The object is marked at once but goes later, which is why `second` could still be read
    // above. After the Step it must not be used.
    EXPECT_TRUE(secondObject->IsDestroyed());
    Step();
    // The leaving duplicate must not clear the registration that belongs to the first instance.
    EXPECT_EQ(Master::EnemyData.Get(), first);
    EXPECT_FALSE(first->IsDestroyed());
}

TEST_F(EnemyDataControllerTest, ItsObjectSurvivesSceneLoads) {
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({{"01"}}));
    AddScene("BattleEnemiesA", R"(  <Object name="Enemies"><EnemyDataController/></Object>
)",
             false);
    AddScene("BattleEnemiesB", R"(  <Object name="Enemies"><EnemyDataController/></Object>
)",
             false);
    Boot();
    ASSERT_TRUE(LoadScene("BattleEnemiesA"));
    EnemyDataController* first = Master::EnemyData.Get();
    // Without this check, the comparison after the second load would also pass with two null
    // pointers.
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(LoadScene("BattleEnemiesB"));
    // Gives the duplicate from the second scene a frame to go, so that the count below finds only
    // the survivor.
    Step();
    EXPECT_EQ(Master::EnemyData.Get(), first);
    EXPECT_EQ(world().FindObjectsOfType<EnemyDataController>().size(), 1u);
}

TEST_F(EnemyDataControllerTest, SaveWritesACatalogueThatReadsBackTheSame) {
    // 100.5 and 10.25 are exact in binary, so the values read back can be compared with plain
    // equality.
    EnemyRow a{"01", 100.5f, 10.25f, 20, 40, 60};
    // Written escaped for the XML and held in memory as plain characters. Save has to escape it
    // again, or the document would not parse.
    a.ability = "likes &lt;angle&gt; &amp; brackets";
    AddResource("Data/Characters/EnemyData.xml", EnemyXml({a, {"14", 1500, 60, 10, 25, 360}}));
    std::string log;
    kv::Log::SetCapture(&log);
    Boot();
    EnemyDataController* c = CreateEnemies();
    ASSERT_TRUE(c->Save(c->enemyDataCollection));
    const std::string path = dataDir().string() + "/Resources/Data/Characters/EnemyData.xml";
    EXPECT_NE(log.find("Saved XML to " + path), std::string::npos) << log;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    kv::SourceError error;
    auto back = EnemyDataCollection::Parse(text.str(), path, &error);
    ASSERT_TRUE(back.has_value()) << error.Message();
    // Must stop the test on a mismatch, because the loop indexes both lists up to 2.
    ASSERT_EQ(back->ListEnemiesData.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const EnemyData& x = back->ListEnemiesData[i];
        // The yardstick is the catalogue in memory, not the rows above, so the test covers only
        // the way out and back.
        const EnemyData& y = c->listEnemyData[i];
        EXPECT_EQ(x.EnemyID, y.EnemyID);
        EXPECT_EQ(x.EnemyName, y.EnemyName);
        EXPECT_EQ(x.Health, y.Health);
        EXPECT_EQ(x.Damage, y.Damage);
        EXPECT_EQ(x.MoveSpeed, y.MoveSpeed);
        EXPECT_EQ(x.AttackSpeed, y.AttackSpeed);
        EXPECT_EQ(x.Range, y.Range);
        EXPECT_EQ(x.Ability, y.Ability);
        EXPECT_EQ(x.CoinDrop, y.CoinDrop);
    }
}

}  // namespace
