// The skills in the real "Play" scene with the shipped enemies, cast by scripted drags from the
// real skill bar: a walker steps on a mine of its lane, a freeze stops a walker while the
// Frostborn only shows its marker.
#include <gtest/gtest.h>

#include <string>

#include "battle/enemies/enemy03.hpp"
#include "battle/enemy_controller.hpp"
#include "battle/lane_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "progression/skill_data_controller.hpp"
#include "play_scene_skill_fixture.hpp"

namespace {

// Two lanes of three positions, no gold: a walker in lane 1, a Frostborn in lane 2.
constexpr const char* kLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDataCollection><Levels><Level>
  <LevelIndex>1</LevelIndex><NumberOfLanes>2</NumberOfLanes>
  <NumberOfPositionsCanBuildUnitInLane>3</NumberOfPositionsCanBuildUnitInLane>
  <NumberOfUnitsAllowedDead>1</NumberOfUnitsAllowedDead><InitialGold>0</InitialGold>
  <Waves><Wave><Sequences>
    <Sequence><Time>0.5</Time><Enemies>
      <Enemy><EnemyID>01</EnemyID><Lane>1</Lane></Enemy>
      <Enemy><EnemyID>03</EnemyID><Lane>2</Lane></Enemy>
    </Enemies></Sequence>
  </Sequences></Wave></Waves>
</Level></Levels></LevelDataCollection>
)";

class SkillIntegration : public play_skills::PlaySceneSkillFixture {
  protected:
    void SetUp() override {
        PlaySceneSkillFixture::SetUp();
        AddResource("Data/Levels/LevelData.xml", kLevel);
        ASSERT_NO_FATAL_FAILURE(StartPlay());
        ASSERT_TRUE(StepUntil([this] { return Enemy("01") && Enemy("03"); }, 600));
    }
    EnemyController* Enemy(const std::string& id) {
        for (EnemyController* e : world().FindObjectsOfType<EnemyController>())
            if (e->enemyID == id && !e->action.Dead) return e;
        return nullptr;
    }
    void Cast(SkillSelect* card, kv::Vec2 to) { Drag(card, to); }
};

TEST_F(SkillIntegration, AWalkerStepsOnAMineOfItsLaneAndTakesItsBlast) {
    LaneController* lanes = Master::Lane.Get();
    kv::GameObject* position = lanes->positionsInLane.at(1).at(3).Get();
    Cast(Card("01"), Screen(position->transform().position()));
    ASSERT_NE(lanes->GetUnitAtPosition(position), nullptr);
    EnemyController* walker = Enemy("01");
    const float before = walker->status.CurrentHealth;
    ASSERT_TRUE(StepUntil([&] { return !lanes->GetUnitAtPosition(position); }, 60 * 120));
    const float blast = Master::SkillData.Get()->skill_01_data.Damage;
    if (EnemyController* still = Enemy("01"))
        EXPECT_FLOAT_EQ(still->status.CurrentHealth, before - blast);
    else
        EXPECT_LE(before, blast);
}

TEST_F(SkillIntegration, AFreezeStopsTheWalkerAndTheFrostbornOnlyShowsItsMarker) {
    EnemyController* walker = Enemy("01");
    auto* frostborn = dynamic_cast<Enemy03*>(Enemy("03"));
    ASSERT_NE(frostborn, nullptr);
    ASSERT_TRUE(StepUntil([&] { return walker->transform().position().x < 1.0f; }, 60 * 60));
    Master::SkillData.Get()->skill_02_data.Raridus = 400;  // wide enough for both lanes
    const kv::Vec3 a = walker->transform().position(), b = frostborn->transform().position();
    Cast(Card("02"), Screen({(a.x + b.x) / 2, (a.y + b.y) / 2, 0}));
    EXPECT_TRUE(walker->status.IsFreezing);
    EXPECT_FALSE(frostborn->status.IsFreezing);
    ASSERT_NE(frostborn->canNotEffectSkill2.Get(), nullptr);
    EXPECT_TRUE(frostborn->canNotEffectSkill2->activeSelf());
    const float x = frostborn->transform().position().x;
    Step(60);
    EXPECT_LT(frostborn->transform().position().x, x);  // it keeps walking
}

}  // namespace
