// Faults of the catalogue files: each names file, line and element; the start-up check reports
// them; the controllers survive them with an empty catalogue.
#include <string>
#include <vector>

#include "battle/catalogue_text.hpp"
#include "battle/enemy_data_collection.hpp"
#include "battle/enemy_data_controller.hpp"
#include "battle/level_data_collection.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "support/game_fixture.hpp"

namespace {

struct FaultCase {
    const char* name;
    std::string text;
    // Counted from 1 within the text of the case.
    int line;
    const char* mentions;  // the element or value the message must name
};

std::string Levels(const std::string& levelBody) {
    return "<LevelDataCollection>\n<Levels>\n<Level>\n" + levelBody + "</Level>\n</Levels>\n</LevelDataCollection>\n";
}

TEST(LevelCatalogueReading, MalformedDocumentsNameFileLineAndElement) {
    const FaultCase cases[] = {
        {"not XML", "<LevelDataCollection>\n<Levels>\n<Level>\n</Levels>\n", 4, ""},
        {"wrong root", "<Levels>\n</Levels>\n", 1, "<Levels>"},
        {"unknown field", Levels("<NumberOfLanes>2</NumberOfLanes>\n<NumberOfLane>3</NumberOfLane>\n"), 5,
         "<NumberOfLane>"},
        {"not a number", Levels("<InitialGold>lots</InitialGold>\n"), 4, "InitialGold"},
        {"a float for an int", Levels("<NumberOfLanes>2.5</NumberOfLanes>\n"), 4, "NumberOfLanes"},
        {"bad time", Levels("<Waves><Wave><Sequences>\n<Sequence><Time>1,5</Time></Sequence>\n"
                            "</Sequences></Wave></Waves>\n"),
         5, "Time"},
        {"bad lane", Levels("<Waves><Wave><Sequences><Sequence><Time>1</Time><Enemies>\n"
                            "<Enemy><EnemyID>01</EnemyID><Lane>one</Lane></Enemy>\n"
                            "</Enemies></Sequence></Sequences></Wave></Waves>\n"),
         5, "Lane"},
        {"stray element in a list", Levels("<Waves>\n<Wave/>\n<Sequence/>\n</Waves>\n"), 6, "<Sequence>"},
    };
    for (const FaultCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh error for each case, so a parse that fails without filling it in cannot pass on
        // the values of the case before.
        kv::SourceError error;
        EXPECT_FALSE(LevelDataCollection::Parse(k.text, "Data/Levels/LevelData.xml", &error).has_value());
        EXPECT_EQ(error.file, "Data/Levels/LevelData.xml");
        EXPECT_EQ(error.line, k.line) << error.Message();
        // An empty string is found at position 0 of any text, so the "not XML" case asks for no
        // particular wording.
        EXPECT_NE(error.Message().find(k.mentions), std::string::npos) << error.Message();
    }
}

TEST(LevelCatalogueReading, MissingElementsKeepTheirDefaults) {
    kv::SourceError error;
    // The blanks around the 2 must be ignored, and a <Wave/> without sequences is still a wave.
    auto c = LevelDataCollection::Parse(Levels("<NumberOfLanes> 2 </NumberOfLanes>\n<Waves><Wave/></Waves>\n") +
                                            "",
                                        "LevelData.xml", &error);
    ASSERT_TRUE(c.has_value()) << error.Message();
    ASSERT_EQ(c->ListLevelData.size(), 1u);
    const LevelData& l = c->ListLevelData[0];
    EXPECT_EQ(l.NumberOfLanes, 2);
    EXPECT_EQ(l.LevelIndex, 0);
    EXPECT_EQ(l.InitialGold, 0);
    ASSERT_EQ(l.ListWaves.size(), 1u);
    EXPECT_TRUE(l.ListWaves[0].ListSequences.empty());
    // A root with nothing in it parses without error. That an empty catalogue is a fault is
    // decided by the content check, not by the parser.
    auto empty = LevelDataCollection::Parse("<LevelDataCollection/>", "LevelData.xml", &error);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->ListLevelData.empty());
}

TEST(LevelCatalogueReading, NumbersAreReadWithADecimalPoint) {
    kv::SourceError error;
    auto c = LevelDataCollection::Parse(
        Levels("<Waves><Wave><Sequences><Sequence><Time>2.75</Time><Enemies><Enemy><EnemyID>07</EnemyID>"
               "<Lane>3</Lane></Enemy></Enemies></Sequence></Sequences></Wave></Waves>\n"),
        "LevelData.xml", &error);
    // Stops here on failure, since the next line indexes straight into the lists.
    ASSERT_TRUE(c.has_value()) << error.Message();
    const Sequences& s = c->ListLevelData[0].ListWaves[0].ListSequences[0];
    // 2.75 has an exact float form, so plain equality is enough.
    EXPECT_EQ(s.Time, 2.75f);
    // The id is kept as text. Read as a number it would lose its leading zero and no longer match
    // "07".
    EXPECT_EQ(s.ListEnemyAtSequence[0].EnemyID, "07");
    EXPECT_EQ(s.ListEnemyAtSequence[0].Lane, 3);
}

TEST(EnemyCatalogueReading, MalformedDocumentsNameFileLineAndElement) {
    const FaultCase cases[] = {
        {"not XML", "<EnemyDataCollection>\n<Enemies>\n<Enemy><EnemyID>01</EnemyID>\n</Enemies>", 4, ""},
        {"wrong root", "<EnemyData/>", 1, "<EnemyData>"},
        {"unknown field", "<EnemyDataCollection><Enemies>\n<Enemy>\n<Speed>3</Speed>\n</Enemy></Enemies></EnemyDataCollection>",
         3, "<Speed>"},
        {"not a number", "<EnemyDataCollection><Enemies>\n<Enemy>\n<EnemyID>01</EnemyID>\n<Health>much</Health>\n"
                         "</Enemy></Enemies></EnemyDataCollection>",
         4, "Health"},
        {"stray element", "<EnemyDataCollection>\n<Enemies>\n<Level/>\n</Enemies>\n</EnemyDataCollection>", 3,
         "<Level>"},
    };
    for (const FaultCase& k : cases) {
        SCOPED_TRACE(k.name);
        kv::SourceError error;
        EXPECT_FALSE(EnemyDataCollection::Parse(k.text, "Data/Characters/EnemyData.xml", &error).has_value());
        EXPECT_EQ(error.file, "Data/Characters/EnemyData.xml");
        EXPECT_EQ(error.line, k.line) << error.Message();
        EXPECT_NE(error.Message().find(k.mentions), std::string::npos) << error.Message();
    }
}

TEST(EnemyCatalogueReading, ANewRecordIsEmptyAndMissingFieldsKeepTheDefaults) {
    kv::SourceError error;
    // Only the id and the damage are given; numbers left out stay 0 and texts stay empty.
    auto c = EnemyDataCollection::Parse(
        "<EnemyDataCollection><Enemies><Enemy><EnemyID>05</EnemyID><Damage>60.5</Damage></Enemy>"
        "</Enemies></EnemyDataCollection>",
        "EnemyData.xml", &error);
    ASSERT_TRUE(c.has_value()) << error.Message();
    const EnemyData& e = c->ListEnemiesData[0];
    EXPECT_EQ(e.EnemyID, "05");
    EXPECT_EQ(e.Damage, 60.5f);
    EXPECT_EQ(e.Health, 0.0f);
    EXPECT_EQ(e.EnemyName, "");
    EXPECT_EQ(e.Ability, "");
    EXPECT_EQ(e.CoinDrop, "");
}

class CatalogueCheckTest : public kv::testing::GameFixture {
  protected:
    void TearDown() override {
        // The capture points at a string local to a test body. Detaching it here also covers a
        // test that an assertion ended early, so later log lines do not go to a string that no
        // longer exists.
        kv::Log::SetCapture(nullptr);
        GameFixture::TearDown();
    }
    // The faults about the level and the enemy catalogue, in that order (the order of the checks
    // themselves is not fixed).
    std::vector<kv::SourceError> CatalogueFaults() {
        // Two lists keep the result in a fixed order whatever order the checks ran in, so a test
        // can read index 0 as levels and index 1 as enemies.
        std::vector<kv::SourceError> levels, enemies;
        // The check covers the whole content. Faults in other files are dropped here and cannot
        // upset the counts in the tests.
        for (auto& f : kv::ContentCheck::Run(*world().Service<kv::Resources>())) {
            if (f.file.find("Data/Levels/LevelData") != std::string::npos) levels.push_back(f);
            if (f.file.find("Data/Characters/EnemyData") != std::string::npos) enemies.push_back(f);
        }
        levels.insert(levels.end(), enemies.begin(), enemies.end());
        return levels;
    }
};

TEST_F(CatalogueCheckTest, TheStartUpCheckReportsAMalformedCatalogueWithFileAndLine) {
    AddResource("Data/Levels/LevelData.xml",
                "<LevelDataCollection>\n<Levels>\n<Level>\n<Lanes>3</Lanes>\n</Level>\n</Levels>\n</LevelDataCollection>\n");
    AddResource("Data/Characters/EnemyData.xml",
                "<EnemyDataCollection>\n<Enemies>\n<Enemy><Range>far</Range></Enemy>\n</Enemies>\n</EnemyDataCollection>\n");
    Boot();
    auto faults = CatalogueFaults();
    // One fault from each file. It has to be an assertion because both elements are read below.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].file.find("Data/Levels/LevelData.xml"), std::string::npos);
    EXPECT_EQ(faults[0].line, 4);
    EXPECT_NE(faults[0].reason.find("<Lanes>"), std::string::npos);
    EXPECT_NE(faults[1].file.find("Data/Characters/EnemyData.xml"), std::string::npos);
    EXPECT_EQ(faults[1].line, 3);
    EXPECT_NE(faults[1].reason.find("Range"), std::string::npos);
}

TEST_F(CatalogueCheckTest, AnEmptyCatalogueIsAFault) {
    // Both documents are well formed and parse without error, so these faults come from the
    // check's own rule that a catalogue needs at least one record.
    AddResource("Data/Levels/LevelData.xml", "<LevelDataCollection><Levels/></LevelDataCollection>");
    AddResource("Data/Characters/EnemyData.xml", "<EnemyDataCollection/>");
    Boot();
    auto faults = CatalogueFaults();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].reason.find("no <Level>"), std::string::npos);
    EXPECT_NE(faults[1].reason.find("no <Enemy>"), std::string::npos);
}

TEST_F(CatalogueCheckTest, TheControllersSurviveAMalformedCatalogueEmpty) {
    // Both texts break off before their closing tags, so neither can be parsed to the end.
    AddResource("Data/Levels/LevelData.xml", "<LevelDataCollection>\n<Levels>\n");
    AddResource("Data/Characters/EnemyData.xml", "<EnemyDataCollection><Enemies><Enemy><Health>x</Health>");
    std::string log;
    // Attached before Boot and before the controllers exist, so whatever they log while loading is
    // caught.
    kv::Log::SetCapture(&log);
    Boot();
    // No frame runs between adding the controllers and the checks, so the results do not depend on
    // a later update.
    auto* levels = world().CreateObject("Levels")->AddComponent<LevelDataController>();
    auto* enemies = world().CreateObject("Enemies")->AddComponent<EnemyDataController>();
    EXPECT_EQ(levels->totalLevel, 0);
    // Asking an empty catalogue for level 1 gives null and does not index out of range.
    EXPECT_EQ(levels->GetLevelDataByIndex(1, GameDifficult::Normal), nullptr);
    EXPECT_TRUE(enemies->listEnemyData.empty());
    // With no records to compare, the biggest value is 0.
    EXPECT_EQ(enemies->GetBiggestValueStats(StatsType::Health), 0.0f);
    // The searched text includes the colon after the file name, so a bare mention of the file
    // would not pass.
    EXPECT_NE(log.find("LevelData.xml:"), std::string::npos) << log;
    EXPECT_NE(log.find("EnemyData.xml:"), std::string::npos) << log;
}

}  // namespace
