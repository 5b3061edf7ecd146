/*
 * Puts one scientist into a level-1 battle and follows a hit from the health it takes off, through
 * the gliding health bar and the dying frames, to the lost battle. The fixture writes the content
 * first, lets the battle spawn the scientist, then keeps plain pointers to its object, behaviour
 * and bar. Those pointers hold only while the scientist lives; past its death a test has to look
 * through a kv::Ref. Most tests deliver the blow by a direct call, while the rock test lets a real
 * enemy attack.
 */
#include "battle/scientist_controller.hpp"

#include <gtest/gtest.h>

#include "battle/battle_fixture.hpp"
#include "battle/enemy_controller.hpp"
#include "engine/ui/slider.hpp"

namespace {

using battle_test::BattleFixture;

class ScientistTest : public BattleFixture {
  protected:
    // A level-1 battle with one scientist on lane 1, position 2, whose dying folder has 4 frames.
    void StartWithScientist(float health = 100.0f) {
        WriteContent({{1, 1, 3, 1, 150, {battle_test::Wave(1)}}});
        AddResource("Prefabs/Characters/Units/Scientist.xml", R"(<Template format="1">
  <Object tag="Unit">
    <ScientistController health=")" + std::to_string(health) + R"("/>
    <BoxCollider size="60,100"/>
    <Object name="Sprite"><SpriteRenderer/></Object>
    <Object name="HealthBar"><Slider value="1"/></Object>
  </Object>
</Template>)");
        for (int i = 0; i < 4; ++i) {
            AddPicture("Textures/Characters/Units/Scientist/Dead/" + std::to_string(i) + ".png");
            AddPicture("Textures/Characters/Units/Scientist/Idle/" + std::to_string(i) + ".png");
        }
        // The three numbers are level, lane and position. The list has to be set inside this
        // callback, because the spawner already holds the scientist when StartBattle returns.
        StartBattle(1, GameDifficult::Normal, [&] { levels().listScientistAtLevel = {{1, 1, 2}}; });
        object = spawner().scientists.at(1).Get();
        ASSERT_NE(object, nullptr);
        scientist = object->GetComponent<ScientistController>();
        ASSERT_NE(scientist, nullptr);
        bar = Master::GetChildByName(object, "HealthBar")->GetComponent<kv::Slider>();
        Step();  // first frame
    }
    kv::GameObject* object = nullptr;
    ScientistController* scientist = nullptr;
    kv::Slider* bar = nullptr;
};

TEST_F(ScientistTest, TheSpawnerGivesItsIdAndLaneAndItStartsWhole) {
    StartWithScientist(250.0f);
    EXPECT_EQ(scientist->id, 1);
    EXPECT_EQ(scientist->currentLane, 1);
    EXPECT_FLOAT_EQ(scientist->currentHealth, 250.0f);
    EXPECT_FALSE(bar->gameObject()->activeSelf());  // unhurt: no bar
}

// Death follows the bar, not the health: the hit takes all 100 points at once, yet isDead stays
// false until the bar has glided from 1 to 0.
TEST_F(ScientistTest, AFullHitEmptiesTheBarInASecondThenTheDyingFramesLoseTheBattle) {
    StartWithScientist();
    // The object is destroyed during this test, so its end can only be read through a handle that
    // empties itself.
    const kv::Ref<kv::GameObject> alive(object);
    Master::SetGameStarted();
    scientist->GetHit(100.0f);
    Step();
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    Run(0.5);
    EXPECT_NEAR(bar->value(), 0.5f, 0.03f);  // glides down, one bar per second
    EXPECT_FALSE(scientist->isDead);
    Run(0.55);
    EXPECT_TRUE(scientist->isDead);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    scientist->GetHit(50.0f);  // hits while dying change nothing that matters
    EXPECT_EQ(gameplay().zombiesEscaped, 0);  // the frames play first
    // The Dead folder holds four pictures, each shown for kFrameDelay; the extra 0.1 s absorbs
    // frame rounding.
    Run(4 * ScientistController::kFrameDelay + 0.1);
    EXPECT_EQ(gameplay().zombiesEscaped, 1);
    EXPECT_FALSE(alive);  // destroyed, its handle empty
    EXPECT_TRUE(lanes().GetCharactersInLaneByTag(1, "Unit").empty());
    Run(1.1);
    EXPECT_TRUE(Master::isLevelComplete);
}

// The weapon carries only a tag; the 30 damage comes from the EnemyController on its parent. The
// stray is tagged "Enemy" and takes nothing, so 100 - 30 leaves 70.
TEST_F(ScientistTest, EnemyWeaponsHurtItAndNothingElseDoes) {
    StartWithScientist();
    kv::GameObject* enemy = world().CreateObject("Enemy", gameplay().enemiesRoot.Get());
    enemy->AddComponent<EnemyController>()->data.Damage = 30.0f;
    kv::GameObject* weapon = world().CreateObject("Weapon", enemy);
    weapon->SetTag("WeaponEnemy");
    kv::GameObject* stray = world().CreateObject("Stray");
    stray->SetTag("Enemy");
    scientist->CollisionController(stray);
    scientist->CollisionController(weapon);
    EXPECT_FLOAT_EQ(scientist->currentHealth, 70.0f);
}

TEST_F(ScientistTest, AThrownRockHurtsItLikeAnyBlow) {
    // The shipped rock thrower, in reach of the scientist on lane 1.
    WriteContent({{1, 1, 3, 1, 150, {battle_test::Wave(1, 9999.0f)}}}, {"01", "02", "08"});
    AddResource("Prefabs/Characters/Units/Scientist.xml", R"(<Template format="1">
  <Object tag="Unit">
    <ScientistController health="100"/>
    <BoxCollider size="64,110" offset="0,25" isTrigger="true"/>
    <Object name="Sprite"><SpriteRenderer/></Object>
    <Object name="HealthBar"><Slider value="1"/></Object>
  </Object>
</Template>)");
    StartBattle(1, GameDifficult::Normal, [&] { levels().listScientistAtLevel = {{1, 1, 2}}; });
    scientist = spawner().scientists.at(1)->GetComponent<ScientistController>();
    Step();
    kv::GameObject* thrower =
        Master::LoadEnemyTemplate("08").Instantiate(gameplay().enemiesRoot.Get(), &world());
    ASSERT_NE(thrower, nullptr);
    const kv::Vec3 at = scientist->transform().position();
    // Offsets are pixels divided by 360 to get world units: 150 px to the right is about 0.42.
    thrower->transform().SetPosition({at.x + 150.0f / 360.0f, at.y - 30.0f / 360.0f, 0.0f});
    EnemyController* c = thrower->GetComponent<EnemyController>();
    // The thrower bypasses the spawner, so its lane is set by hand both in its status and in the
    // lane controller.
    c->status.CurrentLane = 1;
    lanes().SetCharacterAtLane(thrower, 1);
    ASSERT_GT(RunUntil([&] { return scientist->currentHealth < 100.0f; }, 120), 0.0);
    // The wait ends at the first loss of health, so exactly one rock is counted.
    EXPECT_FLOAT_EQ(scientist->currentHealth, 100.0f - c->data.Damage);
}

TEST_F(ScientistTest, WhilePausedTheBarHolds) {
    StartWithScientist();
    scientist->GetHit(100.0f);
    Step();
    const float before = bar->value();
    world().time().SetTimeScale(0.0f);
    // Unpaused, this second would empty the bar and kill the scientist.
    Run(1.0);
    EXPECT_FLOAT_EQ(bar->value(), before);
    EXPECT_FALSE(scientist->isDead);
}

}  // namespace
