// A new player's road through the real executable to the library: the enemy met in the first
// battle is there, unlocked, and opens its details; one never met stays locked.
#include <gtest/gtest.h>

#include <string>

#include "app/korvane_process.hpp"

namespace {

using namespace korvane_test;

class LibraryRoad : public KorvaneProcessTest {};

TEST_F(LibraryRoad, TheEnemyOfTheFirstBattleIsUnlockedInTheLibrary) {
    const ProcessResult r = Korvane("--seed 1 --input-script " + std::string(KORVANE_TEST_DATA) +
                                    "/scripts/library_met_enemy.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(BattleResultLine(r.output).rfind("level 1 normal: victory ", 0), 0u) << r.output;
    const std::string store = Prefs();
    EXPECT_NE(store.find("i EnemyUnlock_01 1\n"), std::string::npos) << store;
    EXPECT_EQ(store.find("EnemyUnlock_14"), std::string::npos) << store;
}

}  // namespace
