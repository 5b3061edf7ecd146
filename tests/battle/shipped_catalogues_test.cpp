// The catalogues the game ships: they load cleanly and keep the rules of the content (levels grow
// from one lane, every level allows a lost unit, each level introduces its own enemy type, every
// enemy a level names exists).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/enemy_data_collection.hpp"
#include "battle/enemy_data_controller.hpp"
#include "battle/level_data_collection.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "support/game_fixture.hpp"

namespace {

class ShippedCatalogues : public ::testing::Test {
  protected:
    // The shipped roots only: the source resources/ and the generated folder.
    kv::Resources resources{kv::Resources::DefaultRoots()};
};

size_t EnemiesOf(const Waves& wave) {
    size_t n = 0;
    for (const Sequences& s : wave.ListSequences) n += s.ListEnemyAtSequence.size();
    return n;
}

TEST_F(ShippedCatalogues, TheStartUpCheckFindsNoCatalogueFault) {
    for (const kv::SourceError& f : kv::ContentCheck::Run(resources)) {
        EXPECT_EQ(f.file.find("Data/Levels/LevelData"), std::string::npos) << f.Message();
        EXPECT_EQ(f.file.find("Data/Characters/EnemyData"), std::string::npos) << f.Message();
    }
}

TEST_F(ShippedCatalogues, TheEnemyCatalogueHasTheFourteenTypesOnce) {
    kv::SourceError error;
    auto enemies = EnemyDataCollection::Load(resources, &error);
    ASSERT_TRUE(enemies.has_value()) << error.Message();
    ASSERT_EQ(enemies->ListEnemiesData.size(), 14u);
    const char* names[] = {"Walker", "Runner", "Frostborn", "Brute",   "Bomber",  "Crawler",  "Powder Keg",
                           "Rock Thrower", "Spitter", "Jammer", "Boulder", "Plague", "Catapult", "Titan"};
    for (size_t i = 0; i < 14; ++i) {
        const EnemyData& e = enemies->ListEnemiesData[i];
        const std::string id = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        EXPECT_EQ(e.EnemyID, id);
        EXPECT_EQ(e.EnemyName, names[i]);
        EXPECT_GT(e.Health, 0.0f) << id;
        EXPECT_GT(e.MoveSpeed, 0.0f) << id;
        EXPECT_GT(e.Range, 0.0f) << id;
        // The attack countdown 7 - 0.1 x AttackSpeed stays positive.
        EXPECT_GT(7.0f - 0.1f * e.AttackSpeed, 0.0f) << id;
        EXPECT_FALSE(e.Ability.empty()) << id;
        EXPECT_FALSE(e.CoinDrop.empty()) << id;
        for (char ch : e.CoinDrop) EXPECT_TRUE((ch >= '0' && ch <= '9') || ch == ',') << id << " " << e.CoinDrop;
    }
}

TEST_F(ShippedCatalogues, TheLevelsGrowAndOnlyNameKnownEnemiesInTheirLanes) {
    kv::SourceError error;
    auto levels = LevelDataCollection::Load(resources, &error);
    ASSERT_TRUE(levels.has_value()) << error.Message();
    auto enemies = EnemyDataCollection::Load(resources, &error);
    ASSERT_TRUE(enemies.has_value()) << error.Message();
    std::set<std::string> known;
    for (const EnemyData& e : enemies->ListEnemiesData) known.insert(e.EnemyID);

    const auto& list = levels->ListLevelData;
    ASSERT_EQ(list.size(), 56u);
    EXPECT_EQ(list[0].NumberOfLanes, 1);
    EXPECT_LE(list[0].NumberOfPositionsCanBuildUnitInLane, 4);
    std::set<std::string> met;
    for (size_t i = 0; i < list.size(); ++i) {
        const LevelData& l = list[i];
        const int n = static_cast<int>(i) + 1;
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_GE(l.NumberOfUnitsAllowedDead, 1);
        EXPECT_GE(l.InitialGold, 1);
        EXPECT_GE(l.NumberOfLanes, 1);
        EXPECT_LE(l.NumberOfLanes, 5);  // the widest field of the lane grid
        EXPECT_GE(l.NumberOfPositionsCanBuildUnitInLane, 1);
        if (i > 0) {
            EXPECT_GE(l.NumberOfLanes, list[i - 1].NumberOfLanes);
            EXPECT_GE(l.NumberOfPositionsCanBuildUnitInLane, list[i - 1].NumberOfPositionsCanBuildUnitInLane);
        }
        ASSERT_GE(l.ListWaves.size(), 2u);
        // The last wave is the biggest.
        for (size_t w = 0; w + 1 < l.ListWaves.size(); ++w)
            EXPECT_GT(EnemiesOf(l.ListWaves.back()), EnemiesOf(l.ListWaves[w])) << "wave " << w;
        std::vector<std::string> firstSeen;
        for (size_t w = 0; w < l.ListWaves.size(); ++w)
            for (size_t s = 0; s < l.ListWaves[w].ListSequences.size(); ++s) {
                const Sequences& seq = l.ListWaves[w].ListSequences[s];
                EXPECT_GT(seq.Time, 0.0f) << "wave " << w << " sequence " << s;
                EXPECT_FALSE(seq.ListEnemyAtSequence.empty()) << "wave " << w << " sequence " << s;
                for (const EnemyAtSequence& e : seq.ListEnemyAtSequence) {
                    EXPECT_TRUE(known.count(e.EnemyID)) << e.EnemyID;
                    EXPECT_GE(e.Lane, 1);
                    EXPECT_LE(e.Lane, l.NumberOfLanes);
                    if (!met.count(e.EnemyID)) firstSeen.push_back(e.EnemyID);
                    met.insert(e.EnemyID);
                }
            }
        // Each enemy type is introduced in a level of its own, and opens that level alone.
        EXPECT_LE(firstSeen.size(), 1u);
        if (!firstSeen.empty()) {
            const Sequences& opening = l.ListWaves[0].ListSequences[0];
            ASSERT_EQ(opening.ListEnemyAtSequence.size(), 1u);
            EXPECT_EQ(opening.ListEnemyAtSequence[0].EnemyID, firstSeen[0]);
        }
    }
    // Every type of the catalogue walks in somewhere, the first level with the first type.
    EXPECT_EQ(met, known);
    ASSERT_FALSE(list[0].ListWaves.empty());
    EXPECT_EQ(list[0].ListWaves[0].ListSequences[0].ListEnemyAtSequence[0].EnemyID, "01");
}

class ShippedRegistry : public kv::testing::GameFixture {};

TEST_F(ShippedRegistry, TheRegistryTemplateCarriesBothCataloguesLoadedFromTheShippedFiles) {
    AddScene("BattleShipped", "");
    Boot();
    ASSERT_TRUE(LoadScene("BattleShipped"));
    LevelDataController* levels = Master::LevelData.Get();
    EnemyDataController* enemies = Master::EnemyData.Get();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(levels->totalLevel, 56);
    EXPECT_EQ(enemies->listEnemyData.size(), 14u);
    // Scientists stand on build positions that exist in their level.
    for (const ScientistAtLevel& s : levels->listScientistAtLevel) {
        const LevelData* level = levels->GetLevelDataByIndex(s.level, GameDifficult::Normal);
        ASSERT_NE(level, nullptr) << s.level;
        EXPECT_GE(s.lane, 1);
        EXPECT_LE(s.lane, level->NumberOfLanes) << s.level;
        EXPECT_GE(s.positionInLane, 1);
        EXPECT_LE(s.positionInLane, level->NumberOfPositionsCanBuildUnitInLane) << s.level;
    }
    // An enemy that attacks from afar stops at a scientist's reach and could stand there for good
    // while nothing in the lane shoots back: none walks a lane where a scientist stands.
    constexpr float kRangedReach = 80.0f;
    for (const ScientistAtLevel& s : levels->listScientistAtLevel) {
        const LevelData* level = levels->GetLevelDataByIndex(s.level, GameDifficult::Normal);
        ASSERT_NE(level, nullptr) << s.level;
        for (const Waves& wave : level->ListWaves)
            for (const Sequences& seq : wave.ListSequences)
                for (const EnemyAtSequence& e : seq.ListEnemyAtSequence) {
                    const EnemyData* data = enemies->GetEnemyDataByID(e.EnemyID);
                    ASSERT_NE(data, nullptr) << e.EnemyID;
                    if (e.Lane != s.lane) continue;
                    EXPECT_LT(data->Range, kRangedReach) << "level " << s.level << " lane " << s.lane << ": "
                                                         << e.EnemyID;
                }
    }
    // Every level's enemies resolve to records, with nothing dropped.
    for (int n = 1; n <= levels->totalLevel; ++n)
        EXPECT_EQ(enemies->GetEnemiesAtLevel(n).size(), levels->GetEnemiesAtLevel(n).size()) << n;
}

}  // namespace
