#pragma once
// A small battlefield for the unit, bullet and card tests: the registry, a battle controller
// without spawner or HUD, three lanes of five build positions at known places, the unit card
// bar, and tiny templates for one unit type, its overlay, its bullets and its card. Enemies are
// objects tagged "Enemy" carrying a FakeEnemy, which records the hits it takes.
//
// Gameplay Root: local units are pixels, x 0..1280 left to right, y 0..720 bottom to top, so a
// local point (x, y) is the screen point (x, 720 - y).
#include <string>
#include <vector>

#include "battle/enemy_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/unit_controller.hpp"
#include "battle/unit_select.hpp"
#include "core/master.hpp"
#include "core/object_template.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "support/game_fixture.hpp"

namespace unit_battle {

// An enemy that only takes hits: the real behaviour's hooks are silenced.
class FakeEnemy : public EnemyController {
  public:
    struct Hit {
        float damage;
        bool isCrit;
    };
    std::vector<Hit> hits;

    void GetHit(float damage, bool isCrit) override { hits.push_back({damage, isCrit}); }
    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
    void OnTriggerEnter2D(kv::GameObject*) override {}
};

// Unit "01" is unlocked at level 1; "02" is locked far beyond it.
inline constexpr int kPrice = 50;
inline constexpr float kCountdown = 1.0f;
inline constexpr int kShotsToUpgrade = 3;
inline constexpr float kHealth = 100.0f;
inline constexpr float kDamage = 12.0f;

inline constexpr float kLaneY[] = {0, 200, 350, 500};                // by lane number
inline constexpr float kPositionX[] = {0, 200, 350, 500, 650, 800};  // by position number

class UnitBattleFixture : public kv::testing::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddContent();
    }

    // Boots, loads the battlefield and runs its first frame (cards made, battle started).
    void StartBattle() {
        Boot();
        ASSERT_TRUE(LoadScene("UnitField"));
        lanes = Master::Lane.Get();
        ASSERT_NE(lanes, nullptr);
        lanes->SetLane(3, 5);
        for (int L = 1; L <= 3; ++L) {
            lanes->positionOfLane.at(L)->transform().SetLocalPosition({0, kLaneY[L], 0});
            for (int P = 1; P <= 5; ++P)
                lanes->positionsInLane.at(L).at(P)->transform().SetLocalPosition({kPositionX[P], 0, 0});
        }
        Step();
        battle = Master::Gameplay.Get();
        ASSERT_NE(battle, nullptr);
        // No gold tick and no end of battle behind the tests' backs.
        battle->CancelInvoke("GoldController");
        battle->CancelInvoke("CheckLevelComplete");
        root = battle->gameplayRoot.Get();
        ASSERT_NE(root, nullptr);
    }

    // Steps until `seconds` of game time have passed.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    kv::GameObject* Position(int lane, int position) {
        return lanes->positionsInLane.at(lane).at(position).Get();
    }
    // The screen point over an object, through the battle camera.
    kv::Vec2 ScreenOf(const kv::GameObject* obj) const {
        return battle->camera->WorldToScreen(obj->transform().position());
    }
    kv::Vec2 ScreenOfPosition(int lane, int position) {
        return {kPositionX[position], 720.0f - kLaneY[lane]};
    }

    // A unit made from its template under "Units" at a local point, through its first frame.
    UnitController* MakeUnit(kv::Vec3 local = {kPositionX[1], kLaneY[1], 0}) {
        kv::GameObject* obj = Master::LoadUnitTemplate("01").Instantiate(battle->unitsRoot.Get(), &world());
        EXPECT_NE(obj, nullptr);
        if (!obj) return nullptr;
        obj->transform().SetLocalPosition(local);
        Step();
        return obj->GetComponent<UnitController>();
    }
    // A unit placed in a lane and activated, as the card does on a drop.
    UnitController* PlaceUnit(int lane, kv::Vec3 local) {
        UnitController* u = MakeUnit(local);
        if (!u) return nullptr;
        lanes->SetCharacterAtLane(u->gameObject(), lane);
        u->status.CurrentLane = lane;
        u->SetActive(true);
        return u;
    }
    UnitController* PlaceUnit(int lane, int position) {
        UnitController* u = PlaceUnit(lane, kv::Vec3{kPositionX[position], kLaneY[lane], 0});
        if (u) lanes->SetUnitAtPosition(Position(lane, position), u->gameObject());
        return u;
    }

    // An enemy of `size` pixels; under the battle root at a local point, or a scene root at a
    // world point.
    FakeEnemy* MakeEnemy(kv::Vec3 at, int lane, bool underRoot = true, kv::Vec2 size = {60, 60}) {
        kv::GameObject* obj = world().CreateObject("Enemy", underRoot ? battle->enemiesRoot.Get() : nullptr);
        obj->SetTag("Enemy");
        obj->transform().SetLocalPosition(at);
        obj->AddComponent<kv::BoxCollider>()->SetSize(size);
        auto* enemy = obj->AddComponent<FakeEnemy>();
        if (lane > 0) lanes->SetCharacterAtLane(obj, lane);
        return enemy;
    }

    std::vector<kv::GameObject*> Bullets() const {
        std::vector<kv::GameObject*> out;
        for (kv::GameObject* c : root->children())
            if (c->name().rfind("Bullet_", 0) == 0) out.push_back(c);
        return out;
    }
    size_t UnitCount() const { return battle->unitsRoot->children().size(); }
    UnitSelect* Card(const std::string& unitID) {
        for (auto* card : world().FindObjectsOfType<UnitSelect>(true))
            if (card->unitData.UnitID == unitID) return card;
        return nullptr;
    }

    LaneController* lanes = nullptr;
    GameplayController* battle = nullptr;
    kv::GameObject* root = nullptr;

  private:
    void AddContent() {
        AddResource("Data/Characters/UnitData.xml", Catalogue());
        AddScene("UnitField", R"(
  <Object name="Gameplay Root" layer="Gameplay" position="-1.7777778,-1" scale="0.0027777778,0.0027777778">
    <Object name="Camera" position="640,360"><Camera depth="0"/></Object>
    <Object name="UnitsPosition"/>
    <Object name="Units"/>
    <Object name="Enemies"/>
    <Object name="Skills"/>
    <Object name="OutOfScreenLeft" position="-100,360"/>
    <Object name="OutOfScreenTop" position="640,820"/>
    <Object name="OutOfScreenRight" position="1380,360"/>
    <Object name="OutOfScreenBottom" position="640,-100"/>
    <Object name="UnitSelectGrid" position="100,60"><Grid arrangement="0" cellWidth="120" cellHeight="100"/></Object>
  </Object>
  <Object name="Battle">
    <GameplayController/>
    <LaneController unitsPositionRoot="Gameplay Root/UnitsPosition" maxLane="3"/>
  </Object>
)");
        AddResource("Prefabs/UnitPosition/Lane.xml", R"(<Template format="1"><Object/></Template>)");
        AddResource("Prefabs/UnitPosition/Position.xml", R"(<Template format="1">
  <Object tag="UnitPosition"><BoxCollider size="100,100"/><Object name="Icon"><SpriteRenderer/></Object></Object>
</Template>)");
        AddResource("Prefabs/Characters/Units/General.xml", R"(<Template format="1">
  <Object>
    <Object name="HealthShootBar" position="0,70">
      <Object name="HealthBar"><Slider/><SpriteWidget fillType="1" size="80,8"/></Object>
      <Object name="ShootBar" position="0,-10"><Slider value="0"/><SpriteWidget fillType="1" size="80,6"/></Object>
    </Object>
    <Object name="ReloadAlert"/>
    <Object name="UpgradeAlert"><SpriteRenderer/></Object>
    <Object name="UpgradeBar"><Slider value="0"/><SpriteWidget fillType="1" size="80,8"/>
      <AudioSource clip="Audios/Sounds/snd_upgrading" loop="true"/></Object>
    <Object name="PriceLabelUpgrade"><Label/></Object>
    <Object name="FreezeEffect"><SpriteWidget fillType="2"/></Object>
    <Object name="RemoveIcon"><SpriteRenderer/></Object>
  </Object>
</Template>)");
        AddResource("Prefabs/Characters/Units/Unit_01.xml", R"(<Template format="1">
  <Object tag="Unit">
    <BoxCollider size="100,100"/>
    <Animator defaultState="Idle"><states>
      <Item name="Idle" clip="TestUnit_Idle"/>
      <Item name="Shoot" clip="TestUnit_Shoot"/>
      <Item name="Reload" clip="TestUnit_Shoot"/>
      <Item name="Dead" clip="TestUnit_Dead"/>
    </states></Animator>
    <UnitController unitID="01"/>
    <Object name="Sprite"><SpriteRenderer/></Object>
    <Object name="NormalSpawnBullet" position="40,0"/>
    <Object name="UpgradeSpawnBullet" position="50,10"/>
  </Object>
</Template>)");
        AddResource("Animations/TestUnit_Idle.xml", R"(<Clip frameTime="0.1" loop="true" target="Sprite">
  <Frame sprite="Textures/Clips/Idle/0"/><Frame sprite="Textures/Clips/Idle/1"/></Clip>)");
        AddResource("Animations/TestUnit_Shoot.xml", R"(<Clip frameTime="0.05" loop="false" target="Sprite">
  <Frame sprite="Textures/Clips/Shoot/0"/><Frame sprite="Textures/Clips/Shoot/1"/><Frame sprite="Textures/Clips/Shoot/2"/></Clip>)");
        AddResource("Animations/TestUnit_Dead.xml", R"(<Clip frameTime="0.05" loop="false" target="Sprite">
  <Frame sprite="Textures/Clips/Dead/0"/><Frame sprite="Textures/Clips/Dead/1"/></Clip>)");
        // The plain bullet stays where it is made and hurts what it touches; the upgraded one flies.
        AddResource("Prefabs/Bullets/Bullet_01.xml", R"(<Template format="1">
  <Object><BulletController movement="0"/><BoxCollider size="20,20"/></Object>
</Template>)");
        AddResource("Prefabs/Bullets/Bullet_01_Upgrade.xml", R"(<Template format="1">
  <Object><BulletController movement="1" moveSpeed="1"/><BoxCollider size="20,20"/></Object>
</Template>)");
        AddResource("Prefabs/Effects/Effect_Poison.xml",
                    R"(<Template format="1"><Object><SpriteRenderer/></Object></Template>)");
        AddResource("Prefabs/Characters/Units/UnitSelect.xml", R"(<Template format="1">
  <Object>
    <UnitSelect/>
    <BoxCollider size="100,100"/>
    <Object name="Frame"><SpriteRenderer/></Object>
    <Object name="Icon"><SpriteRenderer/><Button/></Object>
    <Object name="Price" position="0,-40"><Object name="PriceLabel"><Label/></Object></Object>
    <Object name="BGCountdown"><SpriteWidget fillType="3"/></Object>
    <Object name="BlockByEnemy"><SpriteRenderer/></Object>
  </Object>
</Template>)");
    }

    static std::string Catalogue() {
        auto row = [](const char* id, int unlock) {
            return std::string("<Unit><UnitID>") + id + "</UnitID><UnitName>Unit " + id +
                   "</UnitName><Level>1</Level><Health>" + std::to_string(kHealth) + "</Health><Damage>" +
                   std::to_string(kDamage) + "</Damage><AttackSpeed>70</AttackSpeed><Range>300</Range>" +
                   "<Critical>0</Critical><NumberOfAmmoToReload>-1</NumberOfAmmoToReload>" +
                   "<NumberOfShootToUpgrade>" + std::to_string(kShotsToUpgrade) +
                   "</NumberOfShootToUpgrade><Price>" + std::to_string(kPrice) +
                   "</Price><TimeCountdownSelect>" + std::to_string(kCountdown) +
                   "</TimeCountdownSelect><UnlockAtLevel>" + std::to_string(unlock) +
                   "</UnlockAtLevel></Unit>";
        };
        return "<UnitDataCollection><Units>" + row("01", 1) + row("02", 99) + "</Units></UnitDataCollection>";
    }
};

}  // namespace unit_battle
