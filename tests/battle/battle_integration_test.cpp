// Whole battles in the real "Play" scene, headless, driven only through the pointer: a scripted
// drag of a card, and the built-in player.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/auto_player.hpp"
#include "battle/catalogue_text.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/gold_drop.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "battle/level_data_controller.hpp"
#include "battle/unit_controller.hpp"
#include "battle/unit_select.hpp"
#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/boot/engine_boot.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/resources/asset_cache.hpp"
#include "engine/scene/game_object.hpp"
#include "progression/stats_controller.hpp"
#include "support/game_fixture.hpp"

namespace {

// Half an hour of game at normal speed: a battle not decided by then is stuck.
constexpr int kBattleFrameBound = 30 * 60 * 60;
// The level title and the first card refresh come well within this.
constexpr int kStartFrameBound = 10 * 60;

bool StepUntil(kv::World& world, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        world.Step();
    }
    return done();
}

// Loads "Play" for `level`, with the built-in player when asked.
bool StartBattle(kv::World& world, int level, bool autoplay) {
    if (!world.LoadSceneNow("Play")) return false;
    LevelDataController* levels = Master::LevelData.Get();
    if (!levels) return false;
    levels->currentLevel = level;
    if (autoplay) world.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    return true;
}

// Plays until the battle controller has recorded a result.
std::optional<LevelResult> PlayToResult(kv::World& world) {
    StepUntil(
        world,
        [] {
            const GameplayController* g = Master::Gameplay.Get();
            return g && g->lastResult.has_value();
        },
        kBattleFrameBound);
    const GameplayController* g = Master::Gameplay.Get();
    if (!g) return std::nullopt;
    return g->lastResult;
}

// One crafted level: a single lane of three positions, no starting gold, one runner at once.
constexpr const char* kRunnerLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDataCollection>
  <Levels>
    <Level>
      <LevelIndex>1</LevelIndex>
      <NumberOfLanes>1</NumberOfLanes>
      <NumberOfPositionsCanBuildUnitInLane>3</NumberOfPositionsCanBuildUnitInLane>
      <NumberOfUnitsAllowedDead>1</NumberOfUnitsAllowedDead>
      <InitialGold>0</InitialGold>
      <Waves><Wave><Sequences>
        <Sequence><Time>0.5</Time><Enemies><Enemy><EnemyID>02</EnemyID><Lane>1</Lane></Enemy></Enemies></Sequence>
      </Sequences></Wave></Waves>
    </Level>
  </Levels>
</LevelDataCollection>
)";

// Two lanes of one position each, plenty of gold, a trickle of walkers in both lanes: once both
// lanes are held the gold goes to an upgrade.
std::string RichLevel() {
    std::string sequences;
    const float times[] = {2, 6, 6, 6, 6, 6, 6, 6};
    for (int i = 0; i < 8; ++i)
        sequences += "<Sequence><Time>" + std::to_string(times[i]) +
                     "</Time><Enemies><Enemy><EnemyID>01</EnemyID><Lane>" + std::to_string(2 - i % 2) +
                     "</Lane></Enemy></Enemies></Sequence>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelDataCollection><Levels><Level>"
           "<LevelIndex>1</LevelIndex><NumberOfLanes>2</NumberOfLanes>"
           "<NumberOfPositionsCanBuildUnitInLane>1</NumberOfPositionsCanBuildUnitInLane>"
           "<NumberOfUnitsAllowedDead>1</NumberOfUnitsAllowedDead><InitialGold>1500</InitialGold>"
           "<Waves><Wave><Sequences>" +
           sequences + "</Sequences></Wave></Waves></Level></Levels></LevelDataCollection>\n";
}

class BattleIntegration : public kv::testing::GameFixture {
  protected:
    GameplayController* Gameplay() { return Master::Gameplay.Get(); }

    bool WaitForBattleStart() {
        return StepUntil(
            world(), [] { return Master::isGameStart; }, kStartFrameBound);
    }

    UnitSelect* Card(const std::string& unitID) {
        for (UnitSelect* card : world().FindObjectsOfType<UnitSelect>())
            if (card->unitData.UnitID == unitID) return card;
        return nullptr;
    }

    kv::PreferenceStore& Prefs() { return *world().Service<kv::PreferenceStore>(); }
};

// Where the finger lets go decides: over a free build position the unit is placed and paid,
// anywhere else (the card itself) it is thrown away for nothing.
TEST_F(BattleIntegration, DraggingACardPlacesAUnitOnlyOverABuildPosition) {
    struct Case {
        const char* name;
        bool releaseOnPosition;
    };
    for (const Case& c : {Case{"onto the first build position", true}, Case{"back onto the card", false}}) {
        SCOPED_TRACE(c.name);
        Master::ResetStatics();
        GameplayController::ResetStatics();
        Boot();
        ASSERT_TRUE(StartBattle(world(), 1, false));
        ASSERT_TRUE(WaitForBattleStart());
        UnitSelect* card = Card("01");
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(StepUntil(
            world(), [card] { return card->isCanSelect; }, kStartFrameBound));
        LaneController* lanes = Master::Lane.Get();
        ASSERT_NE(lanes, nullptr);
        kv::GameObject* position = lanes->positionsInLane[1][1].Get();
        ASSERT_NE(position, nullptr);

        // Paused, no gold tick lands between the two readings; the touch path does not need time.
        Gameplay()->PauseGame();
        Step();
        const int goldBefore = Gameplay()->gold;
        const kv::Vec2 from = AutoPlayer::ScreenPointOf(card->gameObject());
        const kv::Vec2 to = c.releaseOnPosition ? AutoPlayer::ScreenPointOf(position) : from;
        script().Drag({from, {from.x, from.y - 120}, to}, 10);
        RunScript();

        kv::GameObject* placed = lanes->GetUnitAtPosition(position);
        if (c.releaseOnPosition) {
            ASSERT_NE(placed, nullptr);
            auto* unit = placed->GetComponent<UnitController>();
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->unitID, "01");
            EXPECT_TRUE(unit->status.IsActive);
            EXPECT_EQ(unit->status.CurrentLane, 1);
            EXPECT_EQ(Gameplay()->gold, goldBefore - card->unitData.Price);
            EXPECT_TRUE(card->isCountingdown);
        } else {
            EXPECT_EQ(placed, nullptr);
            EXPECT_EQ(Gameplay()->gold, goldBefore);
            EXPECT_FALSE(card->isCountingdown);
            Step();  // the thrown-away unit leaves at the end of its frame
            EXPECT_TRUE(world().FindObjectsOfType<UnitController>(true).empty());
        }
        EXPECT_FALSE(card->isSelected);
    }
}

// The shipped first level, as a new player meets it: won, and recorded as the wallet says.
TEST_F(BattleIntegration, BuiltInPlayerWinsShippedLevelOne) {
    Boot();
    ASSERT_TRUE(StartBattle(world(), 1, true));
    std::optional<LevelResult> result = PlayToResult(world());
    ASSERT_TRUE(result.has_value()) << "level 1 was not decided";
    EXPECT_TRUE(result->isVictory);
    EXPECT_GE(result->star, 1);
    const StatsController* stats = Master::Stats.Get();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::LastLevel), 1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::TimesPlay), 1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Energy), stats->Energy());
}

// Everything the built-in player does goes through the touch path: cards dragged onto both
// lanes, coins collected, a unit upgraded by holding it.
TEST_F(BattleIntegration, BuiltInPlayerPlacesCollectsAndUpgradesThroughTouches) {
    AddResource("Data/Levels/LevelData.xml", RichLevel());
    // Walkers that take a dozen shots, so the units earn their in-battle upgrade.
    battle_test::EnemyRow walker;
    walker.id = "01";
    walker.health = 120.0f;
    AddResource("Data/Characters/EnemyData.xml", battle_test::EnemyXml({walker}));
    Boot();
    ASSERT_TRUE(StartBattle(world(), 1, true));
    std::optional<LevelResult> result = PlayToResult(world());
    ASSERT_TRUE(result.has_value()) << "the crafted level was not decided";
    EXPECT_TRUE(result->isVictory);
    EXPECT_EQ(result->enemiesKilled, 8);
    EXPECT_GT(result->gameTime, 0.0);

    // The victory is recorded, and the store holds what the wallet says, whatever the energy
    // countdown has refilled meanwhile.
    const StatsController* stats = Master::Stats.Get();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::LastLevel), 1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::TimesPlay), 1);
    EXPECT_EQ(stats->TimesPlay(), 1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Energy), stats->Energy());

    LaneController* lanes = Master::Lane.Get();
    ASSERT_NE(lanes, nullptr);
    int upgraded = 0;
    for (int lane = 1; lane <= 2; ++lane) {
        std::vector<kv::GameObject*> units = lanes->GetCharactersInLaneByTag(lane, LaneController::kUnitTag);
        EXPECT_FALSE(units.empty()) << "lane " << lane;
        for (kv::GameObject* obj : units) {
            auto* unit = obj->GetComponent<UnitController>();
            ASSERT_NE(unit, nullptr);
            upgraded += unit->status.IsUpgraded ? 1 : 0;
        }
    }
    EXPECT_GT(upgraded, 0);
    auto* player = world().FindObjectOfType<AutoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_GE(player->upgradesTried, upgraded);
    // Coins were picked up as they fell: what lies on the field is at most the last kill's drop
    // (a walker drops two or three), which came when the battle was already decided.
    int lying = 0;
    for (GoldDrop* coin : world().FindObjectsOfType<GoldDrop>()) lying += coin->isMoving ? 0 : 1;
    EXPECT_LE(lying, 3);
    EXPECT_GT(player->coinHovers, 0);
}

TEST_F(BattleIntegration, AnEnemyReachingTheLeftEdgeLosesTheBattle) {
    AddResource("Data/Levels/LevelData.xml", kRunnerLevel);
    Boot();
    ASSERT_TRUE(StartBattle(world(), 1, true));
    std::optional<LevelResult> result = PlayToResult(world());
    ASSERT_TRUE(result.has_value()) << "the crafted level was not decided";
    EXPECT_FALSE(result->isVictory);
    EXPECT_EQ(result->star, 0);
    EXPECT_GT(Gameplay()->zombiesEscaped, 0);
    EXPECT_EQ(result->unitsLost, 0);
    // A defeat records no progress.
    EXPECT_EQ(Prefs().GetInt(PrefKeys::LastLevel), 0);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::TimesPlay), 1);
}

// Two separate worlds with the same seed, each on a fresh store.
TEST(BattleDeterminism, SameSeedPlaysTheSameBattle) {
    struct Run {
        LevelResult result;
        int gestures = 0;
        int coins = 0;
    };
    const auto base = std::filesystem::temp_directory_path() /
                      ("korvane-" + std::to_string(::getpid()) + "-BattleDeterminism");
    auto play = [&](int index) -> std::optional<Run> {
        Master::ResetStatics();
        GameplayController::ResetStatics();
        auto world = std::make_unique<kv::World>();
        kv::EngineOptions o;
        o.headless = true;
        o.dataDir = (base / ("data" + std::to_string(index))).string();
        o.seed = 11;
        o.clockStart = kv::WallClock::Parse("2026-01-05 09:30:00");
        std::string error;
        if (!kv::EngineBoot::Install(*world, o, &error)) {
            ADD_FAILURE() << error;
            return std::nullopt;
        }
        kv::AssetCache::Install(*world);
        if (!StartBattle(*world, 1, true)) return std::nullopt;
        std::optional<LevelResult> result = PlayToResult(*world);
        if (!result) return std::nullopt;
        Run run{*result};
        if (auto* player = world->FindObjectOfType<AutoPlayer>()) {
            run.gestures = player->gesturesStarted;
            run.coins = player->coinHovers;
        }
        world.reset();
        Master::ResetStatics();
        GameplayController::ResetStatics();
        return run;
    };
    std::filesystem::remove_all(base);
    std::optional<Run> first = play(1);
    std::optional<Run> second = play(2);
    std::filesystem::remove_all(base);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->result.isVictory, second->result.isVictory);
    EXPECT_EQ(first->result.star, second->result.star);
    EXPECT_EQ(first->result.unitsLost, second->result.unitsLost);
    EXPECT_EQ(first->result.enemiesKilled, second->result.enemiesKilled);
    EXPECT_EQ(first->result.gameTime, second->result.gameTime);
    EXPECT_EQ(first->gestures, second->gestures);
    EXPECT_EQ(first->coins, second->coins);
}

}  // namespace
