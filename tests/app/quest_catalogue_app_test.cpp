// A quest catalogue the game cannot run on stops the start with its file, line and reason, and
// exit status 1; the shipped one starts.
#include <gtest/gtest.h>

#include <string>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

class QuestCatalogueStart : public KorvaneProcessTest {};

TEST_F(QuestCatalogueStart, AMalformedCatalogueStopsTheStart) {
    const fs::path root = dir() / "resources";
    WriteText(
        root / "Data/Quests/QuestData.xml",
        "<QuestDataCollection><Quests>\n"
        "<Quest><QuestID>01</QuestID><QuestName>Kills</QuestName>\n"
        "<RequireValue><Value>0</Value><PercentIncreasePerStep>5</PercentIncreasePerStep></RequireValue>\n"
        "</Quest></Quests></QuestDataCollection>\n");
    const ProcessResult bad = Korvane("--frames 5 --resources " + root.string());
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find((root / "Data/Quests/QuestData.xml").string() + ":3:"), std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("at least 1"), std::string::npos) << bad.output;

    const ProcessResult shipped = Korvane("--frames 5", "shipped");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
}

}  // namespace
