// Reading the skill catalogue: faults name file, line and element; the game needs its three
// skills in order, and the start-up check refuses a catalogue without them.
#include <string>
#include <vector>

#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "progression/skill_data_collection.hpp"
#include "progression/skill_data_controller.hpp"
#include "progression_fixture.hpp"

namespace {

// Each row is a single line ending in a newline, so inside Catalogue row n stands on line n + 2.
// The expected line numbers below rely on this. The extra text goes in as a last field of the row.
std::string SkillRow(const std::string& id, const std::string& extra = "") {
    return "<Skill><SkillID>" + id + "</SkillID><SkillName>S" + id +
           "</SkillName><TimeCountdown>12.5</TimeCountdown><UnlockAtLevel>3</UnlockAtLevel>" + extra + "</Skill>\n";
}
std::string Catalogue(const std::string& rows) {
    return "<SkillDataCollection>\n<Skills>\n" + rows + "</Skills>\n</SkillDataCollection>\n";
}

// Four rows are read although the game needs three: the count is a minimum, and further rows are
// kept in the list.
TEST(SkillCatalogueReading, ReadsTheRowsInFileOrder) {
    kv::SourceError error;
    auto c = SkillDataCollection::Parse(Catalogue(SkillRow("01") + SkillRow("02") + SkillRow("03") + SkillRow("04")), "SkillData.xml",
                                        &error);
    ASSERT_TRUE(c.has_value()) << error.Message();
    ASSERT_EQ(c->ListSkillsData.size(), 4u);
    EXPECT_EQ(c->ListSkillsData[1].SkillID, "02");
    EXPECT_EQ(c->ListSkillsData[1].SkillName, "S02");
    EXPECT_FLOAT_EQ(c->ListSkillsData[1].TimeCountdown, 12.5f);
    EXPECT_EQ(c->ListSkillsData[3].UnlockAtLevel, 3);
}

TEST(SkillCatalogueReading, BadCataloguesAreRefusedWithFileLineAndReason) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"two rows", Catalogue(SkillRow("01") + SkillRow("02")), 2, "at least 3"},
        {"no rows", "<SkillDataCollection>\n<Skills/>\n</SkillDataCollection>\n", 2, "found 0"},
        {"no list", "<SkillDataCollection/>\n", 1, "at least 3"},
        {"wrong order", Catalogue(SkillRow("01") + SkillRow("03") + SkillRow("02")), 4, "\"02\", not \"03\""},
        {"wrong identifier", Catalogue(SkillRow("1") + SkillRow("02") + SkillRow("03")), 3, "\"01\", not \"1\""},
        {"unknown field", Catalogue(SkillRow("01", "<Damage>5</Damage>") + SkillRow("02") + SkillRow("03")), 3, "<Damage>"},
        {"not a number", Catalogue("<Skill>\n<SkillID>01</SkillID>\n<TimeCountdown>soon</TimeCountdown>\n</Skill>\n"),
         5, "TimeCountdown"},
        {"wrong root", "<SkillData/>\n", 1, "<SkillData>"},
        {"stray element", "<SkillDataCollection>\n<Skills>\n<Unit/>\n</Skills>\n</SkillDataCollection>\n", 3,
         "<Unit>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        kv::SourceError error;
        // A refusal returns no catalogue at all and fills in the error, whose file is the name
        // passed in, unchanged.
        EXPECT_FALSE(SkillDataCollection::Parse(k.text, "Data/Skills/SkillData.xml", &error).has_value());
        EXPECT_EQ(error.file, "Data/Skills/SkillData.xml");
        EXPECT_EQ(error.line, k.line) << error.Message();
        EXPECT_NE(error.Message().find(k.mentions), std::string::npos) << error.Message();
    }
}

class SkillCatalogueCheck : public progression_test::ProgressionFixture {
  protected:
    void TearDown() override {
        // The captured string is a local of the test body and is already gone here, so the capture
        // must end before the base class tears down and possibly logs.
        kv::Log::SetCapture(nullptr);
        ProgressionFixture::TearDown();
    }
    // The check runs over all content, so its faults are filtered by file name to keep other files
    // from affecting these tests.
    std::vector<kv::SourceError> SkillFaults() {
        std::vector<kv::SourceError> ours;
        for (auto& f : kv::ContentCheck::Run(*world().Service<kv::Resources>()))
            if (f.file.find("SkillData") != std::string::npos) ours.push_back(f);
        return ours;
    }
};

TEST_F(SkillCatalogueCheck, TheStartUpCheckRefusesACatalogueWithoutTheThreeSkills) {
    AddResource("Data/Skills/SkillData.xml", Catalogue(SkillRow("01") + SkillRow("02")));
    Boot();
    auto faults = SkillFaults();
    // The test's copy is reported; the shipped one (shadowed, still checked) is clean.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].file.find("Data/Skills/SkillData.xml"), std::string::npos);
    EXPECT_EQ(faults[0].line, 2);
    EXPECT_NE(faults[0].reason.find("found 2"), std::string::npos) << faults[0].Message();
}

TEST_F(SkillCatalogueCheck, TheShippedCatalogueIsClean) {
    Boot();
    EXPECT_TRUE(SkillFaults().empty());
}

TEST_F(SkillCatalogueCheck, AtRunTimeABadCatalogueWarnsAndTheRecordsKeepTheirBaseValues) {
    AddResource("Data/Skills/SkillData.xml", Catalogue(SkillRow("01") + SkillRow("03") + SkillRow("02")));
    std::string log;
    // The catalogue is loaded during StartGame, so capturing must begin before it or the warning
    // would be missed.
    kv::Log::SetCapture(&log);
    StartGame();
    const SkillDataController& skills = *Master::SkillData.Get();
    EXPECT_EQ(skills.totalSkill, 0);
    // The first row is valid by itself, but one misplaced row drops the whole catalogue, so even
    // "01" is not found.
    EXPECT_EQ(skills.GetSkillDataByID("01"), nullptr);
    // SkillRow unlocks each skill at level 3, so a partly kept catalogue would return something
    // here.
    EXPECT_FALSE(skills.GetUnlockSkillAtLevel(3).has_value());
    // The effect records do not depend on the rows for their base values and remain usable without
    // a catalogue.
    EXPECT_FLOAT_EQ(skills.skill_01_data.Damage, Skill_01_Data::kBaseDamage);
    EXPECT_NE(log.find("SkillData.xml:"), std::string::npos) << log;
}

}  // namespace
