// The unit catalogue: the shipped file, the schema reader and its faults, the content check,
// loading on the first frame, the available list, unlock lookups and the development writer.
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "progression/progression_fixture.hpp"

namespace progression_test {
namespace {

using UnitCatalogue = ProgressionFixture;

std::string Document(const std::string& units) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UnitDataCollection>\n  <Units>\n" + units +
           "  </Units>\n</UnitDataCollection>\n";
}

// Order, names and unlock levels are pinned here in parallel arrays, so an edit to the shipped
// roster has to be repeated in them. Row i must carry the ID i + 1, which ties a unit's position
// in the file to its ID.
TEST_F(UnitCatalogue, TheShippedCatalogueHoldsTheFourteenUnitsOfTheRoster) {
    StartGame();
    const UnitDataController& c = units();
    ASSERT_EQ(c.totalUnit, 14);
    ASSERT_EQ(c.listUnitData.size(), 14u);
    const char* names[] = {"Mage",      "Blacksmith", "Ranger", "Rogue",   "Boomer", "Fire",  "Ice",
                           "Lightning", "Flame",      "Ninja",  "Samurai", "Dark",   "Elite", "Light"};
    const int unlocks[] = {1, 3, 5, 8, 11, 14, 18, 22, 26, 30, 34, 38, 43, 48};
    std::set<std::tuple<float, float, float, int>> distinct;
    for (int i = 0; i < 14; ++i) {
        const UnitData& row = c.listUnitData[i];
        // Room for two digits and the terminator: i = 0 gives "01" and i = 13 gives "14".
        char id[3];
        std::snprintf(id, sizeof id, "%02d", i + 1);
        EXPECT_EQ(row.UnitID, id);
        EXPECT_EQ(row.UnitName, names[i]);
        EXPECT_EQ(row.UnlockAtLevel, unlocks[i]) << id;
        EXPECT_GT(row.Health, 0) << id;
        EXPECT_GT(row.Damage, 0) << id;
        EXPECT_GT(row.Range, 0) << id;
        EXPECT_GT(row.Price, 0) << id;
        EXPECT_GT(row.TimeCountdownSelect, 0) << id;
        EXPECT_GT(row.NumberOfShootToUpgrade, 0) << id;
        // Either -1 or a positive count passes; 0 and other negative numbers fail.
        EXPECT_TRUE(row.NumberOfAmmoToReload == -1 || row.NumberOfAmmoToReload > 0) << id;
        // Every unit shoots at a positive interval at level 1.
        auto r = c.GetUnitDataWithUpgradeByID(row.UnitID);
        // The computed record already holds the level-one attack speed step, so the interval comes
        // from the raised value. A rating of 30 becomes 34, and 7 - 0.1 x 34 leaves 3.6. The bound
        // is minTimeToShoot, which is stricter than asking for more than zero.
        EXPECT_GT(c.maxTimeToShoot - 0.1f * r->AttackSpeed, c.minTimeToShoot) << id;
        distinct.insert({row.Health, row.Damage, row.AttackSpeed, row.Price});
        if (i > 0) {
            EXPECT_GT(row.Price, c.listUnitData[i - 1].Price) << "later units cost more";
        }
    }
    EXPECT_EQ(distinct.size(), 14u);
    // Reach by the roster's range kind: short < medium < long.
    for (const char* shortRange : {"02", "06", "11"})
        for (const char* mediumRange : {"04", "05", "08", "09", "10"})
            EXPECT_LT(c.GetUnitDataByID(shortRange)->Range, c.GetUnitDataByID(mediumRange)->Range);
    for (const char* mediumRange : {"04", "05", "08", "09", "10"})
        for (const char* longRange : {"01", "03", "07", "12", "13", "14"})
            EXPECT_LT(c.GetUnitDataByID(mediumRange)->Range, c.GetUnitDataByID(longRange)->Range);
}

TEST_F(UnitCatalogue, FirstFrameRegistersLoadsAndReadsCounters) {
    AddScene("Empty", "");
    Boot();
    {
        // Progress saved by an earlier run.
        auto* p = world().Service<kv::PreferenceStore>();
        // These values go in after Boot, which makes the store available, and before the scene
        // loads, so the first frame already finds them.
        p->SetInt(PrefKeys::UnitUpgrade("03", "Damage"), 2);
        p->SetInt(PrefKeys::UnitLevel("03"), 4);
        p->SetFloat(PrefKeys::UnitExp("03"), 12.5f);
        p->SetInt(PrefKeys::LastLevel, 4);
    }
    ASSERT_TRUE(LoadScene("Empty"));
    ASSERT_NE(Master::UnitData.Get(), nullptr);
    EXPECT_TRUE(units().listUnitData.empty());  // loaded on the first frame, not at creation
    Step();
    EXPECT_EQ(units().totalUnit, 14);
    ASSERT_EQ(units().listUnitUpgradeData.size(), 14u);
    const UnitUpgradeData* u = units().GetUnitUpgradeDataByID("03");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Damage, 2);
    EXPECT_EQ(u->Level, 4);
    EXPECT_FLOAT_EQ(u->Exp, 12.5f);
    // Unit 01 has no stored level, and a missing level reads as 1, not 0.
    EXPECT_EQ(units().GetUnitUpgradeDataByID("01")->Level, 1);
    // Available: UnlockAtLevel <= LastLevel + 1 = 5.
    ASSERT_EQ(units().listUnitAvailable.size(), 3u);
    // The unlock levels start 1, 3, 5, 8, so a limit of 5 admits the first three units and leaves
    // out "04".
    EXPECT_EQ(units().listUnitAvailable[2].UnitID, "03");
    EXPECT_TRUE(units().CheckUnitUnlocked("03"));
    EXPECT_FALSE(units().CheckUnitUnlocked("04"));
    // Nothing was written by loading.
    EXPECT_FALSE(prefs().HasKey(PrefKeys::UnitUpgrade("01", "Health")));
}

// The pointers are compared, not the contents: loading the scene again must leave the very same
// controller and wallet registered, or progress held in them would be lost to code that reads them
// through Master.
TEST_F(UnitCatalogue, ASecondRegistryKeepsTheFirstController) {
    StartGame();
    UnitDataController* first = Master::UnitData.Get();
    StatsController* wallet = Master::Stats.Get();
    ASSERT_TRUE(LoadScene("Empty"));
    Step();
    EXPECT_EQ(Master::UnitData.Get(), first);
    EXPECT_EQ(Master::Stats.Get(), wallet);
}

// Parse needs no running game, so the test calls it directly. Level is the one checked field whose
// default is not zero or empty: it starts at 1. The second unit shows that a Level given in the
// file still replaces that default.
TEST_F(UnitCatalogue, AbsentElementsKeepTheirDefaults) {
    kv::SourceError error;
    auto c = UnitDataCollection::Parse(Document("    <Unit><UnitID>07</UnitID><Health>55.5</Health></Unit>\n"
                                                "    <Unit><UnitID>08</UnitID><Level>9</Level></Unit>\n"),
                                       "UnitData.xml", &error);
    ASSERT_TRUE(c.has_value()) << error.Message();
    ASSERT_EQ(c->ListUnitsData.size(), 2u);
    const UnitData& a = c->ListUnitsData[0];
    EXPECT_EQ(a.UnitID, "07");
    EXPECT_EQ(a.UnitName, "");
    EXPECT_EQ(a.Level, 1);
    EXPECT_FLOAT_EQ(a.Health, 55.5f);
    EXPECT_EQ(a.Damage, 0);
    EXPECT_EQ(a.NumberOfAmmoToReload, 0);
    EXPECT_EQ(a.UnlockAtLevel, 0);
    EXPECT_EQ(c->ListUnitsData[1].Level, 9);
}

TEST_F(UnitCatalogue, TheCatalogueLevelIsIgnoredInComputedRecords) {
    // The replacement has to be in place before StartGame, because the catalogue is read on the
    // first frame.
    AddResource("Data/Characters/UnitData.xml",
                Document("    <Unit><UnitID>01</UnitID><Level>9</Level><Exp>40</Exp><Health>100</Health>"
                         "<UnlockAtLevel>1</UnlockAtLevel></Unit>\n"));
    StartGame();
    ASSERT_EQ(units().totalUnit, 1);
    auto r = units().GetUnitDataWithUpgradeByID("01");
    // Level and experience come from the saved progress, which is empty here, and not from the
    // row. If the row's level 9 counted, health would grow eight times by 10 % to about 214
    // instead of staying at 100.
    EXPECT_EQ(r->Level, 1);
    EXPECT_EQ(r->Exp, 0);
    EXPECT_FLOAT_EQ(r->Health, 100);
}

// One malformed document and what its error must report: the line, counted from 1, and a piece of
// text that the message has to contain.
struct FaultCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::string text;
    int line;
    const char* says;
};

// Joining the fixture with the parameter interface is what lets TEST_P call GetParam.
class CatalogueFaults : public ProgressionFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CatalogueFaults, NameFileLineAndElement) {
    const FaultCase& c = GetParam();
    kv::SourceError error;
    auto parsed = UnitDataCollection::Parse(c.text, "Data/Characters/UnitData.xml", &error);
    ASSERT_FALSE(parsed.has_value());
    // The error repeats the name given to Parse, which is only a label here: the text comes from
    // memory and no such file is opened.
    EXPECT_EQ(error.file, "Data/Characters/UnitData.xml");
    EXPECT_EQ(error.line, c.line) << error.Message();
    EXPECT_NE(error.Message().find(c.says), std::string::npos) << error.Message();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueFaults,
    ::testing::Values(
        FaultCase{
            "BadFloat",
            Document("    <Unit>\n      <UnitID>01</UnitID>\n      <Health>1,5</Health>\n    </Unit>\n"), 6,
            "<Health>"},
        FaultCase{"FractionInAWholeNumber", Document("    <Unit>\n      <Price>2.5</Price>\n    </Unit>\n"),
                  5, "<Price>"},
        FaultCase{"EmptyNumber", Document("    <Unit>\n      <Damage></Damage>\n    </Unit>\n"), 5,
                  "<Damage>"},
        FaultCase{"UnknownField", Document("    <Unit>\n      <Helth>10</Helth>\n    </Unit>\n"), 5,
                  "<Helth>"},
        FaultCase{"NotAUnit", Document("    <Enemy/>\n"), 4, "<Enemy>"},
        FaultCase{"WrongRoot", "<?xml version=\"1.0\"?>\n<EnemyDataCollection/>\n", 2,
                  "<UnitDataCollection>"},
        FaultCase{"NoUnits", "<?xml version=\"1.0\"?>\n<UnitDataCollection>\n</UnitDataCollection>\n", 2,
                  "<Units>"},
        FaultCase{"TwoUnits", "<UnitDataCollection>\n<Units/>\n<Units/>\n</UnitDataCollection>\n", 3,
                  "one <Units>"},
        FaultCase{"Unclosed", Document("    <Unit>\n      <UnitID>01</UnitID>\n"), 6, "UnitData.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitCatalogue, TheContentCheckReportsAMalformedCatalogue) {
    AddResource(
        "Data/Characters/UnitData.xml",
        Document(
            "    <Unit>\n      <UnitID>01</UnitID>\n      <AttackSpeed>fast</AttackSpeed>\n    </Unit>\n"));
    Boot();
    // Run covers more than the catalogue, so the loop below keeps just the faults whose file name
    // contains "UnitData". Faults in other content cannot disturb the count.
    std::vector<kv::SourceError> faults = kv::ContentCheck::Run(*world().Service<kv::Resources>());
    std::vector<kv::SourceError> ours;
    for (auto& f : faults)
        if (f.file.find("UnitData") != std::string::npos) ours.push_back(f);
    // The test's copy is reported, the shipped one (shadowed, still checked) is clean.
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0].line, 6);
    EXPECT_NE(ours[0].Message().find("<AttackSpeed>"), std::string::npos) << ours[0].Message();
    EXPECT_NE(ours[0].Message().find("fast"), std::string::npos) << ours[0].Message();
}

TEST_F(UnitCatalogue, TheShippedCatalogueIsCleanForTheContentCheck) {
    Boot();
    for (auto& f : kv::ContentCheck::Run(*world().Service<kv::Resources>()))
        EXPECT_EQ(f.file.find("UnitData"), std::string::npos) << f.Message();
}

TEST_F(UnitCatalogue, AMalformedCatalogueAtRunTimeWarnsAndLeavesItEmpty) {
    AddResource("Data/Characters/UnitData.xml", Document("    <Unit><Range>far</Range></Unit>\n"));
    std::string log;
    // Capture has to start before StartGame, since the warning is written while the first frame
    // loads. It ends before the local string goes out of scope.
    kv::Log::SetCapture(&log);
    StartGame();
    kv::Log::SetCapture(nullptr);
    EXPECT_EQ(units().totalUnit, 0);
    EXPECT_TRUE(units().listUnitUpgradeData.empty());
    // The bad unit is not kept with a default range: both lists stay empty, and lookups give none
    // instead of failing.
    EXPECT_FALSE(units().GetUnitDataWithUpgradeByID("01").has_value());
    EXPECT_NE(log.find("<Range>"), std::string::npos) << log;
}

TEST_F(UnitCatalogue, UnlockListsAreNoneWhenNothingMatches) {
    StartGame();
    // After the ID, Row takes health, damage, attack speed, range, critical and the unlock level.
    // Two rows share level 5 so that the lookups below can return more than one unit.
    UseCatalogue({Row("01", 100, 50, 30, 300, 10, 1), Row("03", 100, 50, 30, 300, 10, 5),
                  Row("07", 100, 50, 30, 300, 10, 5), Row("09", 100, 50, 30, 300, 10, 9)});
    EXPECT_FALSE(units().GetUnlockUnitsAtLevel(0).has_value());
    EXPECT_FALSE(units().GetUnlockUnitAtLevel(2).has_value());
    // The two lookups differ by one letter: GetUnlockUnitsAtLevel collects units up to the level,
    // here 01, 03 and 07, while GetUnlockUnitAtLevel takes those at exactly that level, here 03
    // and 07.
    auto upTo5 = units().GetUnlockUnitsAtLevel(5);
    ASSERT_TRUE(upTo5.has_value());
    ASSERT_EQ(upTo5->size(), 3u);
    EXPECT_EQ((*upTo5)[2].UnitID, "07");
    auto at5 = units().GetUnlockUnitAtLevel(5);
    ASSERT_TRUE(at5.has_value());
    // Each ID is followed by a dash, the last one included.
    EXPECT_EQ(UnitDataController::UnlockNoticeText(*at5), "03-07-");
    EXPECT_EQ(units().GetUnlockUnitsAtLevel(100)->size(), 4u);

    // No unit opens at LastLevel + 1 = 3: the action runs at once.
    prefs().SetInt(PrefKeys::LastLevel, 2);
    int ran = 0;
    units().CheckUnitUnlock([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    units().CheckUnitUnlock(nullptr);  // no action: nothing to run, no crash

    prefs().SetInt(PrefKeys::LastLevel, 4);
    // The list is rebuilt after LastLevel changes. With 4 stored the limit is 5, which admits 01,
    // 03 and 07 but not 09, which opens at 9.
    units().LoadUnitAvaiable();
    EXPECT_EQ(units().listUnitAvailable.size(), 3u);
    EXPECT_TRUE(units().CheckUnitUnlocked("07"));
    EXPECT_FALSE(units().CheckUnitUnlocked("09"));
}

TEST_F(UnitCatalogue, TheDevelopmentWriterRoundTrips) {
    StartGame();
    UnitDataCollection c;
    c.ListUnitsData = units().listUnitData;
    // The ampersand and angle brackets must be escaped on writing and restored on reading, or the
    // document would not parse back to the same name.
    c.ListUnitsData[0].UnitName = "Mage & <Co>";
    // 0.1 has no exact binary form, so the writer must print enough digits for the same float to
    // come back. The comparison at the end is exact and allows no tolerance.
    c.ListUnitsData[1].Critical = 0.1f;
    std::string log;
    kv::Log::SetCapture(&log);
    const std::string path = units().Save(c);
    kv::Log::SetCapture(nullptr);
    EXPECT_EQ(path, (dataDir() / "Resources" / "Data" / "Characters" / "UnitData.xml").string());
    EXPECT_NE(log.find("Saved XML to " + path), std::string::npos) << log;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    kv::SourceError error;
    auto back = UnitDataCollection::Parse(text.str(), path, &error);
    ASSERT_TRUE(back.has_value()) << error.Message();
    ASSERT_EQ(back->ListUnitsData.size(), c.ListUnitsData.size());
    for (size_t i = 0; i < c.ListUnitsData.size(); ++i)
        EXPECT_EQ(back->ListUnitsData[i], c.ListUnitsData[i]) << i;
}

}  // namespace
}  // namespace progression_test
