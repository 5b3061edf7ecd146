// The skill panel through the real executable: a player with gems and the mine unlocked walks
// from the headquarters to the skill panel, buys one upgrade and quits; the saved store holds the
// new count and the balance less the price.
#include <gtest/gtest.h>

#include <string>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

class SkillPanelUpgrade : public KorvaneProcessTest {};

TEST_F(SkillPanelUpgrade, OneUpgradeIsPaidAndSaved) {
    // Level 1 won, so level 2 (the mine's) is next; every lesson done, so no pointer waits.
    std::string store = "# Korvane preferences\ni Gem 25\ni Star 0\ni LastLevel 1\ni UpgradeSkill_01 0\n";
    for (int i = 0; i <= 12; ++i) store += "i isTutorialDone_" + std::to_string(i) + " 1\n";
    WriteText(dir() / "data" / "prefs.txt", store);

    const ProcessResult r = Korvane("--scene Menu --input-script " + std::string(KORVANE_TEST_DATA) +
                                    "/scripts/skill_panel_upgrade.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string saved = Prefs();
    EXPECT_NE(saved.find("i Gem 15\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("i UpgradeSkill_01 1\n"), std::string::npos) << saved;
    // The other skills were not touched.
    EXPECT_EQ(saved.find("i UpgradeSkill_02 1\n"), std::string::npos) << saved;
}

}  // namespace
