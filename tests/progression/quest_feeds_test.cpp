// The battle feeds its quests in the real "Play" scene: the energy the start takes, every skill
// set down from the real skill bar (a mine only when it lands on a free position), every kill.
#include <gtest/gtest.h>

#include <string>

#include "battle/enemy_controller.hpp"
#include "battle/lane_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/skill_data_controller.hpp"
#include "battle/play_scene_skill_fixture.hpp"

namespace {

// One lane of three positions, no gold, three walkers at once.
constexpr const char* kLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDataCollection><Levels><Level>
  <LevelIndex>1</LevelIndex><NumberOfLanes>1</NumberOfLanes>
  <NumberOfPositionsCanBuildUnitInLane>3</NumberOfPositionsCanBuildUnitInLane>
  <NumberOfUnitsAllowedDead>1</NumberOfUnitsAllowedDead><InitialGold>0</InitialGold>
  <Waves><Wave><Sequences>
    <Sequence><Time>0.5</Time><Enemies>
      <Enemy><EnemyID>01</EnemyID><Lane>1</Lane></Enemy>
      <Enemy><EnemyID>01</EnemyID><Lane>1</Lane></Enemy>
      <Enemy><EnemyID>01</EnemyID><Lane>1</Lane></Enemy>
    </Enemies></Sequence>
  </Sequences></Wave></Waves>
</Level></Levels></LevelDataCollection>
)";

class QuestFeeds : public play_skills::PlaySceneSkillFixture {
  protected:
    void SetUp() override {
        PlaySceneSkillFixture::SetUp();
        AddResource("Data/Levels/LevelData.xml", kLevel);
        // Short cooldowns, so one test casts each skill in turn.
        std::string skills;
        for (const char* id : {"01", "02", "03"})
            skills += std::string("<Skill><SkillID>") + id + "</SkillID><SkillName>Skill " + id +
                      "</SkillName><TimeCountdown>1</TimeCountdown><UnlockAtLevel>1</UnlockAtLevel></Skill>";
        AddResource("Data/Skills/SkillData.xml",
                    "<SkillDataCollection><Skills>" + skills + "</Skills></SkillDataCollection>");
        ASSERT_NO_FATAL_FAILURE(StartPlay());
        ASSERT_TRUE(StepUntil([this] { return Walkers().size() == 3; }, 600));
    }
    std::vector<EnemyController*> Walkers() {
        std::vector<EnemyController*> alive;
        for (EnemyController* e : world().FindObjectsOfType<EnemyController>())
            if (!e->action.Dead) alive.push_back(e);
        return alive;
    }
    // Drags the skill from its card to a screen point and lets its cooldown run out.
    void Cast(const std::string& id, kv::Vec2 to) {
        SkillSelect* card = Card(id);
        ASSERT_NE(card, nullptr) << id;
        Drag(card, to);
        const SkillData* row = Master::SkillData->GetSkillDataByID(id);
        Step(static_cast<int>(((row ? row->TimeCountdown : 0) + 1) * 60));
    }
    int Counter(const char* questID) { return Master::QuestData->GetCurrentProgressValue(questID); }
};

TEST_F(QuestFeeds, TheBattleCountsItsEnergySkillsAndKills) {
    EXPECT_EQ(Counter("10"), 1) << "the battle's start takes one energy";

    // A mine dropped where there is no free position is not set down.
    Cast("01", {640, 40});
    EXPECT_EQ(Counter("03"), 0);
    kv::GameObject* position = Master::Lane->positionsInLane.at(1).at(1).Get();
    ASSERT_NE(position, nullptr);
    Cast("01", Screen(position->transform().position()));
    EXPECT_EQ(Counter("03"), 1);

    const kv::Vec3 lane = Master::Lane->positionsInLane.at(1).at(3)->transform().position();
    Cast("02", Screen(lane));
    EXPECT_EQ(Counter("04"), 1);
    Cast("03", Screen(lane));
    EXPECT_EQ(Counter("05"), 1);

    // Whatever the mine and the rockets left standing falls now: every death counts once.
    for (EnemyController* e : Walkers()) e->GetHit(1e9f, false);
    Step(2);
    EXPECT_EQ(battle->enemiesKilled, 3);
    EXPECT_EQ(Counter("01"), 3);
}

}  // namespace
