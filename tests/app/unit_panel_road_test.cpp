// The unit panel through the real executable: a player with 200 stars walks from the title to
// the unit panel by the testers' script and buys one stat upgrade; the store keeps the purchase.
#include <gtest/gtest.h>

#include <string>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

class UnitPanelRoad : public KorvaneProcessTest {};

TEST_F(UnitPanelRoad, OneUpgradeBoughtWithStarsIsSaved) {
    // The first-battle lesson is behind this player; with 150 stars or more the headquarters starts
    // the stat-upgrade lesson, which the upgrade ends.
    WriteText(dir() / "data" / "prefs.txt", "i Star 200\ni isTutorialDone_0 1\n");
    const ProcessResult r =
        Korvane("--seed 1 --input-script " + std::string(KORVANE_TEST_DATA) + "/scripts/unit_panel_upgrade.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string store = Prefs();
    for (const char* entry : {"i Star 50\n", "i Unit_01_Upgrade_Damage 1\n", "i isTutorialDone_4 1\n"})
        EXPECT_NE(store.find(entry), std::string::npos) << entry << "\n" << store;
    // Only the bought stat moved.
    for (const char* untouched : {"Unit_01_Upgrade_Health", "Unit_01_Upgrade_Range", "Unit_02_Upgrade_Damage"})
        EXPECT_EQ(store.find(std::string("i ") + untouched + " 1\n"), std::string::npos) << untouched << "\n" << store;
}

}  // namespace
