// The base enemy: creation and first frame, walking, the reach check, the attack rhythm and its
// weapon window, freezing, hits, the health bar, death with its coins, escape, the sprite swap,
// animation watches and the first-meeting record.
#include "battle/enemy_controller.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_fixture.hpp"
#include "battle/catalogue_text.hpp"
#include "battle/enemy_data_controller.hpp"
#include "battle/gold_drop.hpp"
#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "core/object_template.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"

using battle_test::EnemyRow;
using battle_test::EnemyXml;
using battle_test::kFrame;
using battle_test::Wave;

namespace {

// A test writes its content, starts the battle, spawns enemies and then steps frames. The content
// has to come first, because battle and templates read it. Tests that loop over cases repeat the
// whole sequence for each case.
class EnemyControllerTest : public battle_test::BattleFixture {
  protected:
    // The template added as "Prefabs/Tests/Zombie.xml"; loading by name leaves out the folder and
    // the extension.
    static constexpr const char* kZombie = "Tests/Zombie";

    // An enemy record: health 100, damage 10, the given move speed, attack speed, range and
    // coins.
    static EnemyRow Zombie(const std::string& id, float moveSpeed = 0.0f, float attackSpeed = 20.0f,
                            float range = 150.0f, const std::string& coinDrop = "1") {
        // Only the id is given here; health 100 and damage 10 come from the defaults of the row.
        EnemyRow e{id};
        e.moveSpeed = moveSpeed;
        e.attackSpeed = attackSpeed;
        e.range = range;
        e.coinDrop = coinDrop;
        return e;
    }

    // Levels 1..3, each with one wave whose only sequence comes far too late to matter (the
    // battle runs and never ends by itself); the enemies of `enemies`; the shared overlay, the
    // critical marker, the coin, four clips of three 0.1 s frames naming "Shared/<clip>/<n>", and
    // the enemy template "Tests/Zombie".
    void WriteEnemyContent(const std::vector<EnemyRow>& enemies) {
        WriteContent({{1, 3, 5, 2, 150, {Wave(1, 9999.0f)}},
                      {2, 3, 5, 2, 150, {Wave(1, 9999.0f)}},
                      {3, 3, 5, 2, 150, {Wave(1, 9999.0f)}}});
        AddResource("Data/Characters/EnemyData.xml", EnemyXml(enemies));
        AddResource("Prefabs/Characters/Enemies/General.xml", R"(<Template format="1">
  <Object position="0,120">
    <Object name="HealthBar"><Slider/></Object>
    <Object name="FreezeEffect"><SpriteWidget fillType="3"/></Object>
  </Object>
</Template>)");
        // The root is deliberately off centre. A marker left at the template's position would be
        // told apart from one placed on the enemy.
        AddResource("Prefabs/Critical.xml", R"(<Template format="1"><Object position="5,80"/></Template>)");
        AddResource("Prefabs/GoldDrop.xml", R"(<Template format="1">
  <Object><GoldDrop/><Rigidbody2D/><BoxCollider size="30,30"/></Object>
</Template>)");
        for (std::string clip : {"Idle", "Walk", "Attack", "Dead"}) {
            // Idle and Walk repeat, while Attack and Dead run once for 0.3 s. That gives the two
            // an end, which the attack rhythm and the death fade wait for.
            const bool loop = clip == "Idle" || clip == "Walk";
            std::string text = std::string("<Clip frameTime=\"0.1\" loop=\"") + (loop ? "true" : "false") +
                               "\" target=\"Sprite\">";
            for (int i = 0; i < 3; ++i)
                text += "<Frame sprite=\"Shared/" + clip + "/" + std::to_string(i) + "\"/>";
            // The name must match the clip attributes in the animator states below.
            AddResource("Animations/Tests_Zombie" + clip + ".xml", text + "</Clip>");
        }
        // The common rest of both enemy templates. It closes the root object and the template, so
        // each use supplies just the opening tags and the controller with its own attributes.
        const std::string body = R"(
    <BoxCollider size="60,100"/>
    <Animator defaultState="Walk">
      <states>
        <Item name="Idle" clip="Tests_ZombieIdle"/>
        <Item name="Walk" clip="Tests_ZombieWalk"/>
        <Item name="Attack" clip="Tests_ZombieAttack"/>
        <Item name="Dead" clip="Tests_ZombieDead"/>
      </states>
    </Animator>
    <Object name="Sprite"><SpriteRenderer/></Object>
    <Object name="Weapon" tag="WeaponEnemy" position="-40,0"><BoxCollider size="40,40"/></Object>
  </Object>
</Template>)";
        AddResource(
            "Prefabs/Tests/Zombie.xml",
            R"(<Template format="1"><Object tag="Enemy" layer="Gameplay"><EnemyController enemyID="01"/>)" +
                body);
        // A type whose weapon child is named in the template but missing.
        AddResource(
            "Prefabs/Tests/Clawless.xml",
            R"(<Template format="1"><Object tag="Enemy" layer="Gameplay"><EnemyController enemyID="01" weaponName="Claw"/>)" +
                body);
    }

    // An enemy under "Enemies" at a local position of the battle root's frame, in `lane` (0: in
    // no lane list). Its first frame has not run yet.
    EnemyController* Spawn(const std::string& enemyID, kv::Vec3 local, int lane = 1,
                           const std::string& templateName = kZombie) {
        // Creation runs inside Instantiate, before the caller's position, id and lane are set. The
        // first frame comes after them.
        kv::GameObject* obj =
            ObjectTemplate(templateName).Instantiate(gameplay().enemiesRoot.Get(), &world());
        if (!obj) return nullptr;
        obj->transform().SetLocalPosition(local);
        return Prepare(obj, enemyID, lane);
    }
    // The same as a scene root at a world position, for exact distances.
    EnemyController* SpawnAtWorld(const std::string& enemyID, kv::Vec2 at, int lane = 1) {
        kv::GameObject* obj = ObjectTemplate(kZombie).Instantiate(nullptr, &world());
        if (!obj) return nullptr;
        obj->transform().SetPosition({at.x, at.y, 0.0f});
        return Prepare(obj, enemyID, lane);
    }
    EnemyController* Prepare(kv::GameObject* obj, const std::string& enemyID, int lane) {
        EnemyController* c = obj->GetComponent<EnemyController>();
        // Overrides the "01" of the template. This has to happen before the first frame, which
        // looks up the record by this id.
        c->enemyID = enemyID;
        c->status.CurrentLane = lane;
        // With lane 0 the enemy stands in the scene but in no lane list.
        if (lane > 0) lanes().SetCharacterAtLane(obj, lane);
        return c;
    }

    // An object tagged "Unit" at a world position, in `lane`.
    kv::GameObject* UnitAt(kv::Vec2 at, int lane = 1) {
        kv::GameObject* u = world().CreateObject("Unit");
        u->SetTag("Unit");
        u->transform().SetPosition({at.x, at.y, 0.0f});
        // Reach is judged by lane as well as by distance, so a unit that was not entered here
        // would never be seen.
        lanes().SetCharacterAtLane(u, lane);
        return u;
    }

    bool InLane(const EnemyController* c, int lane = 1) {
        // Compares live objects only: a reference to a destroyed object yields null and matches
        // nothing.
        for (const auto& ref : lanes().GetCharactersInLane(lane))
            if (ref.Get() == c->gameObject()) return true;
        return false;
    }
    int Coins() { return static_cast<int>(world().FindObjectsOfType<GoldDrop>(true).size()); }
    // Coins counts the whole world, so a test that counts for one enemy at a time has to clear the
    // coins in between.
    void DestroyCoins() {
        for (GoldDrop* coin : world().FindObjectsOfType<GoldDrop>(true)) world().Destroy(coin->gameObject());
    }
    // Steps until `done` holds (at most `maxFrames`); the game time then, or -1.
    double Until(const std::function<bool()>& done, int maxFrames = 600) { return RunUntil(done, maxFrames); }
};

TEST_F(EnemyControllerTest, CreationAddsTheOverlayAndHidesItsParts) {
    WriteEnemyContent({Zombie("01")});
    StartBattle();
    // No frame is stepped in this test. All that is checked below must be in place as soon as the
    // enemy is created.
    EnemyController* c = Spawn("01", {1000, 300, 0});
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->general);
    EXPECT_EQ(c->general->name(), "General");
    EXPECT_EQ(c->general->parent(), c->gameObject());
    EXPECT_TRUE(c->general->activeSelf());
    ASSERT_TRUE(c->healthBar);
    EXPECT_FLOAT_EQ(c->healthBar->value(), 1.0f);
    // A full bar stays hidden; it appears with the first loss of health.
    EXPECT_FALSE(c->healthBar->gameObject()->activeSelf());
    ASSERT_TRUE(c->freezeEffect);
    EXPECT_FALSE(c->freezeEffect->gameObject()->activeSelf());
    ASSERT_TRUE(c->weapon);
    EXPECT_EQ(c->weapon->name(), "Weapon");
    EXPECT_FALSE(c->weapon->activeSelf());
    ASSERT_TRUE(c->spriteRenderer);
    EXPECT_EQ(c->spriteRenderer->gameObject()->name(), "Sprite");
    EXPECT_TRUE(c->animator);
    EXPECT_EQ(c->critical.name(), "Critical");
    EXPECT_FALSE(c->stopAllAction);
    EXPECT_FALSE(c->isFirstAttack);
}

TEST_F(EnemyControllerTest, AMissingWeaponWarnsOnceAndTheEnemyStillFights) {
    std::string log;
    kv::Log::SetCapture(&log);
    WriteEnemyContent({Zombie("01")});
    StartBattle();
    EnemyController* a = Spawn("01", {1000, 300, 0}, 1, "Tests/Clawless");
    // A second enemy of the same template, to show that the warning is not repeated for each one.
    EnemyController* b = Spawn("01", {1000, 300, 0}, 1, "Tests/Clawless");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->weapon);
    const size_t first = log.find("\"Claw\"");
    ASSERT_NE(first, std::string::npos) << log;
    // Searches again from just behind the first match, so a second warning anywhere later in the
    // log would fail.
    EXPECT_EQ(log.find("\"Claw\"", first + 1), std::string::npos) << log;

    // Half a world unit in front, well within the range of 150, which is 1.5 units.
    UnitAt({a->transform().position().x - 0.5f, a->transform().position().y});
    Step();
    EXPECT_GT(Until([&] { return a->status.IsAttacking; }), 0.0);
    // The window would run from 0.3 to 0.5 s after the attack, so one second passes it completely.
    Run(1.0);  // the blow's window passes without a weapon
    EXPECT_FALSE(a->status.IsAttacking);
}

TEST_F(EnemyControllerTest, FirstFrameTakesTheGrownRecordAndStartsWalking) {
    EnemyRow row = Zombie("01", 20.0f, 40.0f);
    WriteEnemyContent({row});
    StartBattle(3);  // two level growth steps in normal mode, wave 0
    EnemyController* c = Spawn("01", {1000, 300, 0});
    Step();
    // The values are those of the grown record, not the 100 and 10 of the catalogue row. The
    // current health starts from the grown value too.
    EXPECT_FLOAT_EQ(c->data.Health, 122.1f);
    EXPECT_FLOAT_EQ(c->data.Damage, 10.6f);
    EXPECT_FLOAT_EQ(c->status.CurrentHealth, 122.1f);
    EXPECT_EQ(c->data.CoinDrop, "1");
    EXPECT_TRUE(c->action.Walk);
    EXPECT_FALSE(c->action.Idle || c->action.Attack || c->action.Dead);
    EXPECT_TRUE(c->animator->IsState("Walk"));
    EXPECT_FLOAT_EQ(c->animator->speed(), 0.6f);
    // Attack speed 40 gives 7 - 40 / 10 = 3 seconds.
    EXPECT_FLOAT_EQ(c->timeToAttack, 3.0f);
    // Walking, attacking and the health check each run on a timer of their own, started in the
    // first frame.
    for (const char* timer : {"WalkController", "AttackController", "HealthController"})
        EXPECT_TRUE(c->IsInvoking(timer)) << timer;
}

TEST_F(EnemyControllerTest, AnIdMissingFromTheCatalogueLeavesItsLaneAndTheBattle) {
    std::string log;
    kv::Log::SetCapture(&log);
    WriteEnemyContent({Zombie("01")});
    StartBattle();
    // The catalogue holds only "01", so the lookup for this enemy finds nothing.
    EnemyController* c = Spawn("77", {1000, 300, 0});
    // The enemy is destroyed in the step below, after which c must not be used. The reference can
    // still be asked.
    kv::Ref<kv::GameObject> obj(c->gameObject());
    // Makes sure that the enemy was listed before, or the empty lanes below would prove nothing.
    ASSERT_TRUE(InLane(c));
    Step();
    EXPECT_FALSE(obj);
    EXPECT_EQ(EnemiesInLanes(), 0);
    EXPECT_NE(log.find("\"77\""), std::string::npos) << log;
    // Such a removal is neither an escape nor a kill and drops no coins, so it leaves the result
    // of the battle alone.
    EXPECT_EQ(gameplay().zombiesEscaped, 0);
    EXPECT_EQ(gameplay().enemiesKilled, 0);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(EnemyControllerTest, WalksLeftByMoveSpeedInGameTime) {
    struct Case {
        float moveSpeed;
        float timeScale;
    };
    // In 60 frames, one second, move speed 30 covers 0.18 units and 100 covers 0.6. Time scale 2
    // doubles the 0.18 to 0.36, and scale 0 holds the enemy still.
    for (Case k : {Case{30.0f, 1.0f}, Case{100.0f, 1.0f}, Case{30.0f, 2.0f}, Case{30.0f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(k.moveSpeed) + " x" + std::to_string(k.timeScale));
        // Each case starts a battle of its own, so the static state left by the case before has to
        // go first.
        Master::ResetStatics();
        WriteEnemyContent({Zombie("01", k.moveSpeed)});
        StartBattle();
        EnemyController* c = Spawn("01", {1000, 300, 0});
        Step();
        world().time().SetTimeScale(k.timeScale);
        Step();  // the scale applies from the next frame
        // Measured after the step that brings in the new scale, so no frame at the old speed is
        // counted.
        const kv::Vec3 before = c->transform().position();
        Step(60);
        const kv::Vec3 after = c->transform().position();
        // MoveSpeed x 0.006 world units per second of game time, to the left.
        EXPECT_NEAR(before.x - after.x, k.moveSpeed * 0.006f * k.timeScale, 1e-4);
        EXPECT_FLOAT_EQ(after.y, before.y);
    }
}

TEST_F(EnemyControllerTest, ReachCountsUnitsInFrontInItsLaneWithinRange) {
    // One unit of a case: where it stands, in which lane, and whether it is destroyed before the
    // check.
    struct UnitPlacement {
        kv::Vec2 at;
        int lane = 1;
        bool destroyed = false;
    };
    struct Case {
        const char* name;
        std::vector<UnitPlacement> units;
        bool inReach;
    };
    // The enemy stands at world (1, 0.2) with Range 150, i.e. 1.5 world units.
    const Case cases[] = {
        {"no unit", {}, false},
        {"1.4 in front", {{{-0.4f, 0.2f}}}, true},
        {"1.5 in front: not less than 150", {{{-0.5f, 0.2f}}}, false},
        {"same x counts as in front", {{{1.0f, 0.2f}}}, true},
        {"just behind", {{{1.01f, 0.2f}}}, false},
        {"behind and touching", {{{1.0001f, 0.2f}}}, false},
        {"in reach but another lane", {{{-0.4f, 0.2f}, 2}}, false},
        {"diagonal within reach", {{{0.1f, -0.7f}}}, true},
        {"diagonal beyond reach", {{{0.0f, -1.0f}}}, false},
        {"destroyed unit", {{{0.5f, 0.2f}, 1, true}}, false},
        {"behind close, in front too far", {{{1.2f, 0.2f}}, {{-1.0f, 0.2f}}}, false},
        {"behind close, in front in reach", {{{1.2f, 0.2f}}, {{0.0f, 0.2f}}}, true},
    };
    // Distance is measured in both axes. The unit at (0.1, -0.7) is 0.9 away in x and in y, about
    // 1.27 in all, and within 1.5. The unit at (0, -1) is 1 and 1.2 away, about 1.56, and beyond
    // it. The last two cases show that a nearer unit behind the enemy neither counts nor hides one
    // in front.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Master::ResetStatics();
        WriteEnemyContent({Zombie("01")});
        StartBattle();
        EnemyController* c = SpawnAtWorld("01", {1.0f, 0.2f});
        for (const UnitPlacement& u : k.units) {
            kv::GameObject* unit = UnitAt(u.at, u.lane);
            // The unit was put in the lane first, so the check has to cope with an entry whose
            // object is gone.
            if (u.destroyed) world().Destroy(unit);
        }
        Step();
        // Starts from the opposite answer, so the check has to write its result in both directions
        // and cannot pass by leaving the flag alone.
        c->status.IsCanAttack = !k.inReach;
        c->CheckIsCanAttack();
        EXPECT_EQ(c->status.IsCanAttack, k.inReach);
    }
}

TEST_F(EnemyControllerTest, AttackCountdownFollowsAttackSpeed) {
    struct Case {
        float attackSpeed;
        float countdown;
    };
    WriteEnemyContent({Zombie("01")});
    StartBattle();
    EnemyController* c = Spawn("01", {1000, 300, 0});
    Step();
    // 69 gives 0.1: the floor of 0.2 applies only when the formula gives 0 or less.
    for (Case k : {Case{0, 7.0f}, Case{20, 5.0f}, Case{40, 3.0f}, Case{69, 0.1f}, Case{70, 0.2f},
                   Case{100, 0.2f}, Case{-10, 8.0f}}) {
        SCOPED_TRACE(k.attackSpeed);
        // Changed in the enemy's own data, which the call below reads. The expected values follow
        // 7 - AttackSpeed / 10: 20 gives 5, 69 gives 0.1, and -10 gives 8. 70 gives exactly 0 and
        // so takes the floor.
        c->data.AttackSpeed = k.attackSpeed;
        c->SetTimeToAttack();
        EXPECT_NEAR(c->timeToAttack, k.countdown, 1e-5);
    }
}

TEST_F(EnemyControllerTest, TheFirstAttackComesAtOnceThenTheCountdownRuns) {
    WriteEnemyContent({Zombie("01", 0.0f, 20.0f)});
    StartBattle();
    EnemyController* c = Spawn("01", {1000, 300, 0});
    // One unit ahead is in reach from the start, so the times below measure the attack rhythm
    // alone and no approach.
    UnitAt({c->transform().position().x - 1.0f, c->transform().position().y});
    Step();
    const double start = Now();

    const double firstAttack = Until([&] { return c->status.IsAttacking; });
    ASSERT_GT(firstAttack, 0.0);
    EXPECT_NEAR(firstAttack - start, 0.2, kFrame + 1e-6);  // the first attack tick, no countdown
    EXPECT_TRUE(c->isFirstAttack);
    EXPECT_TRUE(c->action.Attack);
    EXPECT_TRUE(c->animator->IsState("Attack"));
    EXPECT_FLOAT_EQ(c->animator->speed(), 1.0f);
    // The full countdown for attack speed 20 is set at the moment of the attack, not when its clip
    // ends.
    EXPECT_FLOAT_EQ(c->timeToAttack, 5.0f);

    // Each tick takes 15 frame durations off the countdown.
    const double secondTick = Until([&] { return c->timeToAttack < 5.0f; });
    EXPECT_NEAR(secondTick - firstAttack, 0.2, kFrame + 1e-6);
    // A tick comes every 0.2 s but takes off 15 frames of 1/60 s, which is 0.25: 5 becomes 4.75.
    EXPECT_NEAR(c->timeToAttack, 4.75f, 1e-5);

    // The weapon's window: 0.3 s after the attack, for 0.2 s.
    const double weaponOn = Until([&] { return c->weapon->activeSelf(); });
    EXPECT_NEAR(weaponOn - firstAttack, 0.3, kFrame + 1e-6);
    const double weaponOff = Until([&] { return !c->weapon->activeSelf(); });
    EXPECT_NEAR(weaponOff - weaponOn, 0.2, kFrame + 1e-6);

    // The clip (0.3 s) ended: idle between attacks, standing still.
    EXPECT_FALSE(c->status.IsAttacking);
    // 12 frames are 0.2 s, enough for one more tick to choose the idle state.
    Step(12);
    EXPECT_TRUE(c->action.Idle);
    EXPECT_TRUE(c->animator->IsState("Idle"));

    // 20 ticks of 0.25 empty the countdown of 5: the next attack 4 s after the first.
    const double secondAttack = Until([&] { return c->status.IsAttacking; });
    // The countdown of 5 does not mean 5 seconds. It loses 0.25 every 0.2 s, so 20 ticks and 4 s
    // empty it.
    EXPECT_NEAR(secondAttack - firstAttack, 4.0, kFrame + 1e-6);
    EXPECT_FLOAT_EQ(c->timeToAttack, 5.0f);
}

TEST_F(EnemyControllerTest, AUnitInReachStopsTheWalkAtTheNextTick) {
    WriteEnemyContent({Zombie("01", 100.0f, 20.0f)});
    StartBattle();
    EnemyController* c = Spawn("01", {1000, 300, 0});
    UnitAt({c->transform().position().x - 1.0f, c->transform().position().y});
    Step();
    ASSERT_GT(Until([&] { return c->status.IsAttacking; }), 0.0);
    // Taken once the attack has begun. At move speed 100 the enemy would cover 1.2 units in the
    // next two seconds if it still walked.
    const float x = c->transform().position().x;
    Run(2.0);
    EXPECT_FLOAT_EQ(c->transform().position().x, x);
    EXPECT_FALSE(c->action.Walk);
}

TEST_F(EnemyControllerTest, FreezingStopsTheEnemyAndKeepsItsCountdown) {
    WriteEnemyContent({Zombie("01", 30.0f, 20.0f)});
    StartBattle();
    // One walks freely, the other has a unit in reach.
    EnemyController* walker = Spawn("01", {1000, 300, 0}, 2);
    EnemyController* fighter = Spawn("01", {1000, 300, 0});
    kv::GameObject* unit =
        UnitAt({fighter->transform().position().x - 0.3f, fighter->transform().position().y});
    Step();
    // Waits until the countdown is well under way, so that a freeze which reset it to 5 would show
    // as a difference.
    ASSERT_GT(Until([&] { return fighter->isFirstAttack && fighter->timeToAttack < 4.0f; }), 0.0);

    walker->GetFreeze(3.0f);
    fighter->GetFreeze(3.0f);
    const double frozenAt = Now();
    const float walkerX = walker->transform().position().x;
    const float countdown = fighter->timeToAttack;
    for (EnemyController* c : {walker, fighter}) {
        EXPECT_TRUE(c->status.IsFreezing);
        EXPECT_TRUE(c->freezeEffect->gameObject()->activeSelf());
    }
    // The animator is given its zero speed by a later update, not by GetFreeze itself.
    Step(2);
    EXPECT_FLOAT_EQ(walker->animator->speed(), 0.0f);
    // With the two frames above this comes to about 2.93 s, just short of the end of the freeze.
    Run(2.9);
    EXPECT_FLOAT_EQ(walker->transform().position().x, walkerX);
    EXPECT_FLOAT_EQ(fighter->timeToAttack, countdown);
    EXPECT_TRUE(walker->status.IsFreezing);

    // Both were frozen in the same frame for the same time, so the fighter must be free again in
    // the frame in which the walker is.
    const double thawed = Until([&] { return !walker->status.IsFreezing; });
    EXPECT_NEAR(thawed - frozenAt, 3.0, kFrame + 1e-6);
    EXPECT_FALSE(fighter->status.IsFreezing);
    EXPECT_FALSE(walker->freezeEffect->gameObject()->activeSelf());
    // Longer than the 0.2 s between attack ticks, so the fighter's countdown gets at least one
    // chance to go on.
    Run(0.25);
    EXPECT_LT(walker->transform().position().x, walkerX);
    EXPECT_LT(fighter->timeToAttack, countdown);
    (void)unit;
}

TEST_F(EnemyControllerTest, OverlappingFreezesEndAtTheEarliestEnd) {
    WriteEnemyContent({Zombie("01", 30.0f)});
    StartBattle();
    EnemyController* c = Spawn("01", {1000, 300, 0});
    Step();
    const double t0 = Now();
    c->GetFreeze(3.0f);
    Run(1.0);
    // This second freeze would last until 4 s. The end of the first one at 3 s thaws the enemy all
    // the same, so a new freeze does not extend a running one.
    c->GetFreeze(3.0f);
    const double thawed = Until([&] { return !c->status.IsFreezing; });
    EXPECT_NEAR(thawed - t0, 3.0, kFrame + 1e-6);
}

TEST_F(EnemyControllerTest, ACriticalHitDoublesTheDamageAndShowsTheMarker) {
    struct Case {
        float damage;
        bool isCrit;
        float health;
    };
    WriteEnemyContent({Zombie("01")});
    StartBattle();
    // A critical 10 takes 20 and leaves 80, a critical 0.5 takes 1 and leaves 99. A hit of 150
    // leaves -50: health is not held at 0.
    for (Case k : {Case{10, false, 90}, Case{10, true, 80}, Case{0.5f, true, 99}, Case{150, false, -50}}) {
        SCOPED_TRACE(std::to_string(k.damage) + (k.isCrit ? " crit" : ""));
        EnemyController* c = Spawn("01", {1000, 300, 0});
        // The current health is filled from the record in the first frame, so a hit before it
        // would be lost.
        Step();
        const size_t children = c->gameObject()->children().size();
        c->GetHit(k.damage, k.isCrit);
        // Read before another frame runs, so the death that follows -50 has not happened yet.
        EXPECT_FLOAT_EQ(c->status.CurrentHealth, k.health);
        kv::GameObject* marker = c->gameObject()->FindChild("Critical");
        EXPECT_EQ(marker != nullptr, k.isCrit);
        // Counts the children as well, to catch a second marker or something else added under
        // another name.
        EXPECT_EQ(c->gameObject()->children().size(), children + (k.isCrit ? 1 : 0));
        if (marker) {
            // On the enemy itself, wherever the template put its root.
            EXPECT_NEAR(marker->transform().position().x, c->transform().position().x, 1e-5);
            EXPECT_NEAR(marker->transform().position().y, c->transform().position().y, 1e-5);
        }
        world().Destroy(c->gameObject());
    }
}

TEST_F(EnemyControllerTest, TheHealthBarDrainsSmoothlyAndRisesAtOnce) {
    WriteEnemyContent({Zombie("01")});
    StartBattle();
    EnemyController* c = Spawn("01", {1000, 300, 0});
    Step();
    Run(0.5);
    // Half a second at full health passes without the bar being shown.
    EXPECT_FALSE(c->healthBar->gameObject()->activeSelf());

    c->GetHit(50, false);
    ASSERT_GT(Until([&] { return c->healthBar->value() < 1.0f; }), 0.0);
    // The bar loses 2 per second, a thirtieth in one frame, so the first change seen is about
    // 0.967. The way down to 0.5 takes 0.25 s, and the wait below leaves room for it.
    EXPECT_NEAR(c->healthBar->value(), 1.0f - 2.0f * static_cast<float>(kFrame), 1e-5);
    EXPECT_TRUE(c->healthBar->gameObject()->activeSelf());
    Run(0.5);
    EXPECT_FLOAT_EQ(c->healthBar->value(), 0.5f);

    // Set directly, as a healing would. Two frames at the draining rate would move the bar by only
    // 0.067, so reaching 0.75 shows that a rise is not smoothed.
    c->status.CurrentHealth = 75;
    Step(2);
    EXPECT_FLOAT_EQ(c->healthBar->value(), 0.75f);
    c->status.CurrentHealth = 100;
    Step(2);
    EXPECT_FLOAT_EQ(c->healthBar->value(), 1.0f);
    // Back at full health the bar hides again, although it was shown before.
    EXPECT_FALSE(c->healthBar->gameObject()->activeSelf());
    EXPECT_FALSE(c->stopAllAction);
}

TEST_F(EnemyControllerTest, DeathRemovesTheColliderLeavesTheLaneCountsAndFadesOut) {
    WriteEnemyContent({Zombie("01", 30.0f, 20.0f, 150.0f, "2")});
    StartBattle();
    EnemyController* c = Spawn("01", {1000, 300, 0});
    kv::Ref<kv::GameObject> obj(c->gameObject());
    Step();
    // The hit only lowers the health. The death follows when the health timer next looks at it,
    // which is why the test waits for stopAllAction.
    c->GetHit(1000, false);
    const double died = Until([&] { return c->stopAllAction; });
    ASSERT_GT(died, 0.0);
    // The collider goes at once while the object stays for its animation, so a dying enemy can no
    // longer be touched.
    EXPECT_EQ(c->gameObject()->GetComponent<kv::BoxCollider>(), nullptr);
    EXPECT_FALSE(c->general->activeSelf());
    EXPECT_FALSE(c->weapon->activeSelf());
    EXPECT_TRUE(c->action.Dead);
    EXPECT_TRUE(c->animator->IsState("Dead"));
    EXPECT_FALSE(InLane(c));
    EXPECT_EQ(gameplay().enemiesKilled, 1);
    EXPECT_EQ(gameplay().zombiesEscaped, 0);
    // The record says "2", so the number of coins is certain here.
    EXPECT_EQ(Coins(), 2);
    EXPECT_FALSE(Master::isLevelComplete);  // a sequence is still to come

    // The health timer ticks again before the enemy is gone: nothing more happens.
    c->Dead();
    // Neither the direct second call nor these frames may count the kill or drop the coins again.
    Step(5);
    EXPECT_EQ(gameplay().enemiesKilled, 1);
    EXPECT_EQ(Coins(), 2);
    const float x = c->transform().position().x;
    // The dying enemy has a move speed of 30 and must still not walk on.
    Run(0.2);
    EXPECT_FLOAT_EQ(c->transform().position().x, x);

    // The "Dead" clip, then a 1 s fade of the sprite, then the enemy goes.
    const double fading = Until([&] { return c->spriteRenderer->GetAlpha() < 1.0f; });
    ASSERT_GT(fading, 0.0);
    // Three frames of 0.1 s at normal speed make 0.3 s. The slack covers the steps between the end
    // of the clip and the first visible change.
    EXPECT_NEAR(fading - died, 0.3, 3 * kFrame);
    const double gone = Until([&] { return !obj; });
    EXPECT_NEAR(gone - fading, 1.0, 2 * kFrame);
}

TEST_F(EnemyControllerTest, DeathDropsOneEntryOfCoinDropInCoins) {
    struct Case {
        std::string coinDrop;
        std::vector<int> allowed;
    };
    // An entry may have blanks around it. A text that is no number and an empty list both count as
    // no coins.
    const Case cases[] = {{"0", {0}}, {"2,3", {2, 3}}, {"4", {4}}, {" 1 , 5", {1, 5}}, {"x", {0}}, {"", {0}}};
    constexpr int kKills = 120;
    for (const Case& k : cases) {
        SCOPED_TRACE("\"" + k.coinDrop + "\"");
        Master::ResetStatics();
        std::string log;
        kv::Log::SetCapture(&log);
        WriteEnemyContent({Zombie("01", 0.0f, 20.0f, 150.0f, k.coinDrop)});
        StartBattle();
        std::vector<EnemyController*> enemies;
        for (int i = 0; i < kKills; ++i) enemies.push_back(Spawn("01", {1000, 300, 0}));
        // The records, and with them the coin lists, are taken in the first frame, so no enemy may
        // die before it.
        Step();
        // Maps a number of coins to how many deaths gave it. With two entries each must come up
        // more than 120 / 2 / 2 = 30 times, with one more than 60, so a draw that favours one
        // entry strongly would fail.
        std::map<int, int> seen;
        for (EnemyController* c : enemies) {
            c->Dead();
            const int coins = Coins();
            seen[coins] += 1;
            for (GoldDrop* coin : world().FindObjectsOfType<GoldDrop>(true)) {
                // The coins hang under the gameplay root and not under the enemy, so they stay
                // when the enemy is removed.
                EXPECT_EQ(coin->gameObject()->parent(), gameplay().gameplayRoot.Get());
                EXPECT_NEAR(coin->transform().position().x, c->transform().position().x, 1e-5);
                EXPECT_NEAR(coin->transform().position().y, c->transform().position().y, 1e-5);
            }
            // Leaves nothing behind, so the next count belongs to the next enemy alone.
            DestroyCoins();
        }
        for (auto [count, times] : seen)
            EXPECT_NE(std::find(k.allowed.begin(), k.allowed.end(), count), k.allowed.end()) << count;
        // Each entry comes up about as often as the others.
        for (int count : k.allowed)
            EXPECT_GT(seen[count], kKills / static_cast<int>(k.allowed.size()) / 2) << count;
        if (k.coinDrop == "x") {
            EXPECT_NE(log.find("CoinDrop"), std::string::npos) << log;
        }
        // The log string ends with this pass of the loop, so the capture must let go of it first.
        kv::Log::SetCapture(nullptr);
    }
}

TEST_F(EnemyControllerTest, TouchingTheLeftEdgeEscapesAtOnceWithoutGoldOrKill) {
    struct Case {
        const char* edgeName;
        bool escapes;
    };
    // The same object with the same box is used twice under different names. Only the name decides
    // whether a touch is an escape.
    for (Case k : {Case{"OutOfScreenLeft", true}, Case{"Wall", false}}) {
        SCOPED_TRACE(k.edgeName);
        Master::ResetStatics();
        WriteEnemyContent({Zombie("01", 100.0f, 20.0f, 150.0f, "3")});
        StartBattle();
        kv::GameObject* edge = gameplay().outOfScreenPos[0].Get();
        ASSERT_NE(edge, nullptr);
        edge->SetName(k.edgeName);
        edge->AddComponent<kv::BoxCollider>()->SetSize({20, 720});
        // Starts near the left edge and walks into it at 0.6 units per second.
        EnemyController* c = Spawn("01", {-30, 360, 0});
        kv::Ref<kv::GameObject> obj(c->gameObject());
        Step();
        // With the wall the enemy never goes, so all 120 frames run and the result is -1.
        const double gone = Until([&] { return !obj; }, 120);
        EXPECT_EQ(gone > 0.0, k.escapes);
        EXPECT_EQ(gameplay().zombiesEscaped, k.escapes ? 1 : 0);
        EXPECT_EQ(EnemiesInLanes(), k.escapes ? 0 : 1);
        EXPECT_EQ(Master::isLevelComplete, k.escapes);  // decided by the check the escape runs
        EXPECT_EQ(gameplay().enemiesKilled, 0);
        // The record would give three coins, so an escape that ran through the normal death would
        // show here.
        EXPECT_EQ(Coins(), 0);
    }
}

TEST_F(EnemyControllerTest, TheSpriteShowsTheTypesOwnFrameAndLowerEnemiesDrawInFront) {
    struct Case {
        float localY;
        int sortingOrder;
    };
    WriteEnemyContent({Zombie("01", 30.0f), Zombie("12", 30.0f)});
    StartBattle();
    // The order is -(990 + the whole part of y): 300.7 gives -1290 and -30.5 gives -960. The
    // fraction is cut towards zero, so -30.5 counts as -30. A lower enemy gets the higher number
    // and is drawn in front.
    for (Case k : {Case{300.7f, -1290}, Case{-30.5f, -960}, Case{0.0f, -990}, Case{99.99f, -1089}}) {
        SCOPED_TRACE(k.localY);
        EnemyController* c = Spawn("12", {1000, k.localY, 0});
        Step(2);
        EXPECT_EQ(c->spriteRenderer->sortingOrder(), k.sortingOrder);
        world().Destroy(c->gameObject());
    }

    EnemyController* own = Spawn("12", {1000, 300, 0});
    EnemyController* shared = Spawn("01", {1000, 300, 0});
    // With the switch off the enemy keeps the sprite that the clip names, which serves as the
    // comparison for the swapped one.
    shared->isAutoSetSprite = false;
    Step();
    std::vector<std::string> shown;
    // 40 frames are about 0.67 s, enough for the three pictures of the walk at one every 1/6 s.
    for (int i = 0; i < 40; ++i) {
        Step();
        const std::string& sprite = own->spriteRenderer->sprite();
        // Records a sprite only when it changes, which leaves the order of the pictures and not
        // one entry for each frame.
        if (shown.empty() || shown.back() != sprite) shown.push_back(sprite);
        EXPECT_EQ(shared->spriteRenderer->sprite().rfind("Shared/Walk/", 0), 0u)
            << shared->spriteRenderer->sprite();
    }
    // The walk clip at speed 0.6: a frame every 1/6 s, in clip order.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Textures/Characters/Enemies/Enemy_12/Walk/0");
    EXPECT_EQ(shown[1], "Textures/Characters/Enemies/Enemy_12/Walk/1");
    EXPECT_EQ(shown[2], "Textures/Characters/Enemies/Enemy_12/Walk/2");

    own->GetHit(1000, false);
    // Time for the health check to notice the death. The swap has to follow the new clip into the
    // Dead folder.
    Step(3);
    EXPECT_EQ(own->spriteRenderer->sprite().rfind("Textures/Characters/Enemies/Enemy_12/Dead/", 0), 0u)
        << own->spriteRenderer->sprite();
}

TEST_F(EnemyControllerTest, PlayAnimationNeverRestartsTheCurrentStateAndReportsTheEndOnce) {
    WriteEnemyContent({Zombie("01")});
    StartBattle();
    EnemyController* c = Spawn("01", {1000, 300, 0});
    Step();
    c->stopAllAction = true;  // keep the timers from changing the state
    int ended = 0;
    c->PlayAnimation("Attack", [&] { ++ended; });
    // Stops at 0.2 s of a clip of 0.3 s, so the second request comes while the state is still
    // playing.
    Run(0.2);
    const float midway = c->animator->NormalizedTime();
    int again = 0;
    c->PlayAnimation("Attack", [&] { ++again; });
    Step();
    // A restart would have put the time back near 0, below the value taken midway.
    EXPECT_GT(c->animator->NormalizedTime(), midway);
    const double end = Until([&] { return ended > 0; });
    ASSERT_GT(end, 0.0);
    Run(1.0);
    // One second more than the clip needs, so a callback that fired again would be counted.
    EXPECT_EQ(ended, 1);
    // The request for the state already playing is dropped together with its callback.
    EXPECT_EQ(again, 0);
}

TEST_F(EnemyControllerTest, ThePlayerMeetsAnEnemyTypeOnlyAfterItStood25Seconds) {
    struct Case {
        double destroyAfter;  // < 0: never
        bool met;
    };
    // The record is kept in the store across the cases: the one that meets the type comes last.
    for (Case k : {Case{1.0, false}, Case{2.4, false}, Case{-1.0, true}}) {
        SCOPED_TRACE(k.destroyAfter);
        Master::ResetStatics();
        WriteEnemyContent({Zombie("01")});
        StartBattle();
        EnemyController* c = Spawn("01", {1000, 300, 0});
        Step();
        EnemyDataController* enemies = Master::EnemyData.Get();
        ASSERT_NE(enemies, nullptr);
        if (k.destroyAfter > 0) {
            // Destroying the enemy also ends the wait for its record: one more second passes below
            // and the type is still unknown.
            Run(k.destroyAfter);
            world().Destroy(c->gameObject());
        } else {
            Run(2.4);
            // Still unknown at 2.4 s and known at 3.4 s, so the record is made between the two.
            EXPECT_FALSE(enemies->IsEnemyUnlock("01"));
        }
        Run(1.0);
        EXPECT_EQ(enemies->IsEnemyUnlock("01"), k.met);
    }
}

TEST_F(EnemyControllerTest, ABlowPendingAtDeathIsNeverStruck) {
    WriteEnemyContent({Zombie("01", 0.0f, 20.0f)});
    StartBattle();
    EnemyController* c = Spawn("01", {1000, 300, 0});
    UnitAt({c->transform().position().x - 0.5f, c->transform().position().y});
    Step();
    ASSERT_GT(Until([&] { return c->status.IsAttacking; }), 0.0);
    // Dies 0.1 s into the attack, before the weapon would come out at 0.3 s.
    Run(0.1);
    c->Dead();
    // 40 frames are about 0.67 s and reach past the end of the window at 0.5 s. Checking in each
    // frame catches even a short appearance of the weapon.
    for (int i = 0; i < 40; ++i) {
        Step();
        EXPECT_FALSE(c->weapon->activeSelf());
    }
}

TEST_F(EnemyControllerTest, FreezeAndDeathSoundAndFillThroughTheServicesWhenPresent) {
    WriteEnemyContent({Zombie("01", 0.0f, 20.0f, 150.0f, "0")});
    StartBattle();
    kv::GameObject* services = world().CreateObject("Services");
    // Adding the two components is enough to fill Master::Audio and Master::Effect. The other
    // tests run without them, and the enemy has to work either way.
    services->AddComponent<AudioController>();
    services->AddComponent<EffectController>();
    ASSERT_TRUE(Master::Audio);
    ASSERT_TRUE(Master::Effect);
    kv::AudioSystem* audio = world().Service<kv::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // Clips of 5 s outlast the checks, so a sound that was started is still in the list of playing
    // ones when it is read.
    for (const char* sound : {"snd_freeze", "snd_zombieDead1", "snd_zombieDead2", "snd_zombieDead3"})
        audio->AddClip(std::string("Audios/Sounds/") + sound, 5.0);
    auto playing = [&] {
        // A set, because the same sound may play several times at once and only its name matters
        // here.
        std::set<std::string> names;
        for (const std::string& n : audio->PlayingOneShots()) names.insert(n);
        return names;
    };

    EnemyController* c = Spawn("01", {1000, 300, 0});
    Step();
    c->GetFreeze(2.0f);
    EXPECT_EQ(playing(), std::set<std::string>{"snd_freeze"});
    EXPECT_FLOAT_EQ(c->freezeEffect->fillAmount(), 0.0f);
    Run(0.1);
    EXPECT_GT(c->freezeEffect->fillAmount(), 0.0f);
    EXPECT_LT(c->freezeEffect->fillAmount(), 1.0f);
    // The fill is complete 0.7 s after the freeze began, although the freeze itself lasts 2 s.
    Run(0.6);
    EXPECT_FLOAT_EQ(c->freezeEffect->fillAmount(), 1.0f);

    // One of the three groans, drawn for each death.
    audio->StopSound();
    std::vector<EnemyController*> dying;
    // If the three are drawn evenly, 24 deaths miss one of them in about 0.02 percent of runs.
    for (int i = 0; i < 24; ++i) dying.push_back(Spawn("01", {1000, 300, 0}));
    Step();
    std::set<std::string> groans;
    for (EnemyController* e : dying) {
        e->Dead();
        for (const std::string& n : playing()) groans.insert(n);
        // Cleared after each death, so the next reading holds only what that death started.
        audio->StopSound();
    }
    // Equality also fails on a sound that is not one of the three.
    EXPECT_EQ(groans, (std::set<std::string>{"snd_zombieDead1", "snd_zombieDead2", "snd_zombieDead3"}));
}

}  // namespace
