#pragma once
// A small battle scene for the battle controller, spawner and results tests: the registry
// template, a "Gameplay Root" with its named children and lanes under a grid that sits away from
// the root's origin, and one object carrying the spawner, the lane grid and the battle
// controller. Catalogues and templates are the test's own: enemy templates are bare objects
// tagged "Enemy", so no enemy behaviour moves them.
#include <functional>
#include <string>
#include <vector>

#include "battle/catalogue_text.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "support/game_fixture.hpp"

namespace battle_test {

class BattleFixture : public kv::testing::GameFixture {
  protected:
    static constexpr float kRightX = 1400;
    static constexpr float kLanesY = 500;
    static constexpr float kLaneHeight = 100;

    void TearDown() override {
        kv::Log::SetCapture(nullptr);
        GameFixture::TearDown();
    }

    // The level catalogue, an enemy catalogue with `enemyIDs` and a bare template for each of
    // `templateIDs`.
    void WriteContent(const std::vector<LevelRow>& levels,
                      const std::vector<std::string>& enemyIDs = {"01", "02"},
                      const std::vector<std::string>& templateIDs = {"01", "02"}) {
        AddResource("Data/Levels/LevelData.xml", LevelXml(levels));
        std::vector<EnemyRow> enemies;
        for (const std::string& id : enemyIDs) enemies.push_back({id});
        AddResource("Data/Characters/EnemyData.xml", EnemyXml(enemies));
        for (const std::string& id : templateIDs)
            AddResource("Prefabs/Characters/Enemies/Enemy_" + id + ".xml",
                        "<Template format=\"1\"><Object tag=\"Enemy\"/></Template>");
        AddResource("Prefabs/UnitPosition/Lane.xml",
                    "<Template format=\"1\"><Object><Grid/></Object></Template>");
        AddResource(
            "Prefabs/UnitPosition/Position.xml",
            "<Template format=\"1\"><Object tag=\"UnitPosition\"><BuildPosition/></Object></Template>");
        AddResource("Prefabs/Characters/Units/UnitSelect.xml",
                    "<Template format=\"1\"><Object><UnitSelect/></Object></Template>");
        AddPlayScene(true);
    }

    // The battle scene "Play"; `spawnerFirst` puts the spawner before the battle controller.
    void AddPlayScene(bool spawnerFirst, const std::string& sceneName = "Play") {
        const std::string spawner = "<LevelController/>";
        const std::string gameplay = "<GameplayController/>";
        AddScene(sceneName, R"(
  <Object name="Gameplay Root" layer="Gameplay" position="-1.7777778,-1" scale="0.0027777778,0.0027777778">
    <Object name="Camera"><Camera/></Object>
    <Object name="Units"/>
    <Object name="Enemies"/>
    <Object name="Skills"/>
    <Object name="OutOfScreenLeft" position="-100,360"/>
    <Object name="OutOfScreenTop" position="640,820"/>
    <Object name="OutOfScreenRight" position=")" +
                                Number(kRightX) + R"(,360"/>
    <Object name="OutOfScreenBottom" position="640,-100"/>
    <Object name="UnitSelectGrid"><Grid cellWidth="90"/></Object>
    <Object name="SkillSelectGrid"><Grid/></Object>
    <Object name="UnitsPosition" position="200,)" +
                                Number(kLanesY) + R"(">
      <Grid arrangement="1" cellHeight=")" +
                                Number(kLaneHeight) + R"("/>
    </Object>
  </Object>
  <Object name="Battle">
    )" + (spawnerFirst ? spawner : gameplay) +
                                R"(
    <LaneController unitsPositionRoot="Gameplay Root/UnitsPosition" maxLane="5"/>
    )" + (spawnerFirst ? gameplay : spawner) +
                                R"(
  </Object>
)");
    }

    // Boots, loads the scene with `level` chosen in `difficulty`, and runs the first frame
    // (`before` runs between the load and that frame).
    void StartBattle(int level = 1, GameDifficult difficulty = GameDifficult::Normal,
                     const std::function<void()>& before = nullptr, const std::string& sceneName = "Play") {
        GameplayController::gameDifficult = difficulty;
        Boot();
        ASSERT_TRUE(LoadScene(sceneName));
        ASSERT_NE(Master::LevelData.Get(), nullptr);
        levels().currentLevel = level;
        if (before) before();
        Step();
        ASSERT_NE(Master::Gameplay.Get(), nullptr);
        ASSERT_NE(Master::Level.Get(), nullptr);
        ASSERT_NE(Master::Lane.Get(), nullptr);
    }

    GameplayController& gameplay() { return *Master::Gameplay.Get(); }
    LevelController& spawner() { return *Master::Level.Get(); }
    LaneController& lanes() { return *Master::Lane.Get(); }
    LevelDataController& levels() { return *Master::LevelData.Get(); }
    StatsController& stats() { return *Master::Stats.Get(); }
    UnitDataController& units() { return *Master::UnitData.Get(); }
    kv::PreferenceStore& prefs() { return *world().Service<kv::PreferenceStore>(); }

    // An object tagged "Enemy" under "Enemies", registered in `lane`.
    kv::GameObject* EnemyInLane(int lane) {
        kv::GameObject* e = world().CreateObject("Enemy", gameplay().enemiesRoot.Get());
        e->SetTag("Enemy");
        lanes().SetCharacterAtLane(e, lane);
        return e;
    }
    int EnemiesInLanes() { return static_cast<int>(lanes().GetCharactersAtAllLaneByTag("Enemy").size()); }

    double Now() { return world().time().GameTime(); }
    // Steps whole frames covering `seconds` of real time.
    void Run(double seconds) { Step(static_cast<int>(seconds * kv::Time::kFramesPerSecond + 0.5)); }
    // Steps until `done` holds, at most `maxFrames`; returns the game time then, or -1.
    double RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return Now();
            Step();
        }
        return done() ? Now() : -1.0;
    }
};

// One frame of game time, the resolution of every timer.
constexpr double kFrame = 1.0 / 60.0;

}  // namespace battle_test
