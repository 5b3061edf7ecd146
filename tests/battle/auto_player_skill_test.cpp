// The built-in player's use of the skill cards, through the same scripted touches as a finger:
// the mine in front of the nearest enemy, the freeze on the biggest group, the air strike over
// the longest row.
#include "battle/auto_player.hpp"

#include "battle/skills/skill_03.hpp"
#include "battle/skills/skill_03_ariplane.hpp"
#include "skill_battle_fixture.hpp"

namespace {

using unit_battle::FakeEnemy;
using unit_battle::kLaneY;
using unit_battle::kPositionX;

class AutoPlayerSkillTest : public skill_battle::SkillBattleFixture {
  protected:
    // Only `open` is unlocked; no gold, so no unit is placed and no upgrade bought.
    void StartWith(const char* open) {
        const std::string id = open;
        WriteSkillCatalogue(id == "01" ? 1 : 99, id == "02" ? 1 : 99, id == "03" ? 1 : 99);
        StartSkillBattle();
        battle->gold = 0;
        player = world().CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    }
    AutoPlayer* player = nullptr;
};

TEST_F(AutoPlayerSkillTest, TheMineGoesOnTheFreePositionJustInFrontOfTheNearestEnemy) {
    StartWith("01");
    EnemyAt({kPositionX[4] + 60, kLaneY[2]}, 2);
    EnemyAt({kPositionX[5] + 60, kLaneY[3]}, 3);  // further from the edge
    PlaceUnit(2, 4);                              // that position is taken
    Run(1.5f);
    EXPECT_EQ(player->skillsTried, 1);
    kv::GameObject* mine = lanes->GetUnitAtPosition(Position(2, 3));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->parent(), battle->skillsRoot.Get());
    EXPECT_TRUE(SkillCard("01")->isCountingdown);
}

TEST_F(AutoPlayerSkillTest, TheFreezeGoesOnTheBiggestGroup) {
    StartWith("02");
    FakeEnemy* group[] = {EnemyAt({700, 200}, 1, {10, 10}), EnemyAt({720, 210}, 1, {10, 10}),
                          EnemyAt({740, 200}, 1, {10, 10})};
    FakeEnemy* alone = EnemyAt({300, 350}, 2, {10, 10});
    Run(1.5f);
    EXPECT_EQ(player->skillsTried, 1);
    for (FakeEnemy* e : group) EXPECT_TRUE(e->status.IsFreezing);
    EXPECT_FALSE(alone->status.IsFreezing);
}

TEST_F(AutoPlayerSkillTest, AFreezeWaitsWhileTheOnlyEnemyIsFarAndAlone) {
    StartWith("02");
    FakeEnemy* alone = EnemyAt({1000, 350}, 2);
    Run(2.0f);
    EXPECT_EQ(player->skillsTried, 0);
    EXPECT_FALSE(alone->status.IsFreezing);
}

TEST_F(AutoPlayerSkillTest, TheAirStrikeGoesOverTheLongestRow) {
    StartWith("03");
    for (float x : {600.0f, 700.0f, 800.0f}) EnemyAt({x, kLaneY[1]}, 1);
    EnemyAt({500, kLaneY[2]}, 2);
    Run(1.5f);
    EXPECT_EQ(player->skillsTried, 1);
    Skill_03* marker = world().FindObjectOfType<Skill_03>(true);
    ASSERT_NE(marker, nullptr);
    const kv::Vec3 at = marker->Root()->transform().localPosition();
    // The rockets land 20 px below the marker, on the row.
    EXPECT_NEAR(at.y, kLaneY[1] + player->strikeRowLift, 1.0f);
    EXPECT_NEAR(at.x, 700.0f, 1.0f);
    EXPECT_EQ(world().FindObjectsOfType<Skill_03_Ariplane>().size(), 1u);
}

}  // namespace
