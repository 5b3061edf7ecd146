// The enemy types over the base enemy, with their shipped templates against real units: each
// template carries its class; the Frostborn's immunity, the Bomber's self-destruction, the Powder
// Keg's late blast, the throwers' hit areas, the spitters' clouds and the Jammer's card block; and
// templates missing what a type binds by name.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/catalogue_text.hpp"
#include "battle/enemies/enemy01.hpp"
#include "battle/enemies/enemy02.hpp"
#include "battle/enemies/enemy03.hpp"
#include "battle/enemies/enemy04.hpp"
#include "battle/enemies/enemy05.hpp"
#include "battle/enemies/enemy07.hpp"
#include "battle/enemies/enemy08.hpp"
#include "battle/enemies/enemy09.hpp"
#include "battle/enemies/enemy09_poison.hpp"
#include "battle/enemies/enemy10.hpp"
#include "battle/enemies/enemy11.hpp"
#include "battle/enemies/enemy12.hpp"
#include "battle/enemies/enemy13.hpp"
#include "battle/enemies/enemy14.hpp"
#include "battle/gold_drop.hpp"
#include "battle/unit_battle_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"

namespace {

using battle_test::EnemyRow;
using battle_test::EnemyXml;
using unit_battle::kLaneY;
using unit_battle::kPositionX;

// Pixels of the battle root per hundredth of a world unit of Range.
constexpr float kPixelsPerRange = 3.6f;
// Enemies stand a little below their lane's line, as the spawner puts them.
constexpr float kBelowLane = 30.0f;
constexpr float kFrame = 1.0f / 60.0f;

class EnemyVariantsTest : public unit_battle::UnitBattleFixture {
  protected:
    void TearDown() override {
        kv::Log::SetCapture(nullptr);
        UnitBattleFixture::TearDown();
    }

    // Every type with the given range, standing still; damage 10, health 100.
    void Start(float range = 60.0f, float moveSpeed = 0.0f) {
        std::vector<EnemyRow> rows;
        for (int i = 1; i <= 14; ++i) {
            EnemyRow row{(i < 10 ? "0" : "") + std::to_string(i)};
            row.range = range;
            row.moveSpeed = moveSpeed;
            row.coinDrop = "2";
            rows.push_back(row);
        }
        AddResource("Data/Characters/EnemyData.xml", EnemyXml(rows));
        StartBattle();
        // A far-off enemy keeps the battle undecided: a won battle would stop game time.
        MakeEnemy({5000, kLaneY[3], 0}, 3);
    }

    // The shipped template of `id` under "Enemies", `x` in the battle root's frame, in `lane`,
    // through its first frame.
    EnemyController* Spawn(const std::string& id, float x, int lane = 1, const std::string& templateName = "") {
        ObjectTemplate t = templateName.empty() ? Master::LoadEnemyTemplate(id) : ObjectTemplate(templateName);
        kv::GameObject* obj = t.Instantiate(battle->enemiesRoot.Get(), &world());
        EXPECT_NE(obj, nullptr) << id;
        if (!obj) return nullptr;
        obj->transform().SetLocalPosition({x, kLaneY[lane] - kBelowLane, 0});
        EnemyController* c = obj->GetComponent<EnemyController>();
        c->status.CurrentLane = lane;
        lanes->SetCharacterAtLane(obj, lane);
        Step();
        return c;
    }

    double Now() { return world().time().GameTime(); }
    double Until(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return Now();
            Step();
        }
        return done() ? Now() : -1.0;
    }
    // The Range of `id` in the shipped enemy catalogue.
    static float ShippedRange(const std::string& id) {
        std::ifstream in(std::string(KORVANE_SOURCE_RESOURCES) + "/Data/Characters/EnemyData.xml");
        std::stringstream text;
        text << in.rdbuf();
        const std::string doc = text.str();
        const size_t record = doc.find("<EnemyID>" + id + "</EnemyID>");
        const size_t range = doc.find("<Range>", record);
        EXPECT_NE(record, std::string::npos) << id;
        if (record == std::string::npos || range == std::string::npos) return 0.0f;
        return std::stof(doc.substr(range + 7));
    }
    static int CountNamed(const kv::GameObject* obj, const std::string& name) {
        int n = obj->name() == name ? 1 : 0;
        for (const kv::GameObject* child : obj->children()) n += CountNamed(child, name);
        return n;
    }
    int Coins() { return static_cast<int>(world().FindObjectsOfType<GoldDrop>(true).size()); }
};

TEST_F(EnemyVariantsTest, EveryTemplateCarriesItsTypesClass) {
    Start();
    struct Case {
        const char* id;
        const std::type_info& type;
    };
    const Case cases[] = {
        {"01", typeid(Enemy01)}, {"02", typeid(Enemy02)}, {"03", typeid(Enemy03)},
        {"04", typeid(Enemy04)}, {"05", typeid(Enemy05)}, {"06", typeid(EnemyController)},
        {"07", typeid(Enemy07)}, {"08", typeid(Enemy08)}, {"09", typeid(Enemy09)},
        {"10", typeid(Enemy10)}, {"11", typeid(Enemy11)}, {"12", typeid(Enemy12)},
        {"13", typeid(Enemy13)}, {"14", typeid(Enemy14)},
    };
    std::string log;
    kv::Log::SetCapture(&log);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        EnemyController* c = Spawn(k.id, 1100);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(typeid(*c), k.type);
        EXPECT_EQ(c->enemyID, k.id);
        EXPECT_EQ(c->data.EnemyID, k.id);
    }
    // Every child a type binds by name is in its template.
    EXPECT_EQ(log.find("has no"), std::string::npos) << log;
}

TEST_F(EnemyVariantsTest, TallTypesCarryTheirHealthBarOverTheirHeads) {
    Start();
    // The overlay's own height for the ordinary build; the Brute and the Titan lift it.
    const std::pair<const char*, float> cases[] = {{"01", 138.0f}, {"04", 150.0f}, {"14", 200.0f}};
    for (const auto& [id, height] : cases) {
        SCOPED_TRACE(id);
        EnemyController* c = Spawn(id, 1100);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->healthBar.Get(), nullptr);
        EXPECT_FLOAT_EQ(c->healthBar->gameObject()->transform().localPosition().y, height);
    }
}

TEST_F(EnemyVariantsTest, TheFrostbornShowsItsMarkerForTwoSecondsAndKeepsWalking) {
    Start(60.0f, 30.0f);
    auto* c = dynamic_cast<Enemy03*>(Spawn("03", 1100));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->canNotEffectSkill2);
    EXPECT_FALSE(c->canNotEffectSkill2->activeSelf());
    const float x = c->transform().position().x;
    const double t0 = Now();
    c->GetFreeze(5.0f);
    EXPECT_FALSE(c->status.IsFreezing);
    EXPECT_TRUE(c->canNotEffectSkill2->activeSelf());
    EXPECT_FALSE(c->freezeEffect->gameObject()->activeSelf());
    const double hidden = Until([&] { return !c->canNotEffectSkill2->activeSelf(); });
    EXPECT_NEAR(hidden - t0, 2.0, 2 * kFrame);
    EXPECT_LT(c->transform().position().x, x);
    EXPECT_TRUE(c->action.Walk);
}

TEST_F(EnemyVariantsTest, TheBomberBlowsUpAtItsFirstAttackHurtingUnitsOnceAndCountsAsKilled) {
    Start();
    UnitController* near = PlaceUnit(1, 2);
    UnitController* behind = PlaceUnit(1, 4);   // to its right: never in front of it
    UnitController* otherLane = PlaceUnit(2, 2);
    ASSERT_TRUE(near && behind && otherLane);
    auto* c = dynamic_cast<Enemy05*>(Spawn("05", kPositionX[2] + 150.0f));
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->timeToAttack, 0.0f);
    kv::Ref<kv::GameObject> obj(c->gameObject());

    ASSERT_GT(Until([&] { return c->stopAllAction; }), 0.0);
    EXPECT_TRUE(c->action.Dead);
    EXPECT_TRUE(c->weapon->activeSelf());
    EXPECT_NE(c->gameObject()->FindChild("Effect_Explosition"), nullptr);
    EXPECT_EQ(battle->enemiesKilled, 1);
    EXPECT_EQ(Coins(), 2);
    // The blast stays out through the "Dead" clip, and hurts each unit it touches once.
    Until([&] { return !c->weapon->activeSelf(); });
    EXPECT_FLOAT_EQ(near->status.CurrentHealth, unit_battle::kHealth - c->data.Damage);
    EXPECT_FLOAT_EQ(behind->status.CurrentHealth, unit_battle::kHealth);
    EXPECT_FLOAT_EQ(otherLane->status.CurrentHealth, unit_battle::kHealth);
    EXPECT_EQ(c->gameObject()->FindChild("Effect_Explosition"), nullptr);  // gone after 0.5 s

    c->Attack();  // blows up once
    EXPECT_FALSE(c->weapon->activeSelf());
    EXPECT_EQ(battle->enemiesKilled, 1);
    EXPECT_GT(Until([&] { return !obj; }), 0.0);
}

TEST_F(EnemyVariantsTest, ThePowderKegExplodesAfterItsDeathAndTheFuse) {
    Start();
    UnitController* near = PlaceUnit(1, 2);
    ASSERT_NE(near, nullptr);
    auto* c = dynamic_cast<Enemy07*>(Spawn("07", kPositionX[2] + 400.0f));  // out of its reach
    ASSERT_NE(c, nullptr);
    kv::Ref<kv::GameObject> obj(c->gameObject());
    ASSERT_TRUE(c->explosion);
    // It died where it stood, 200 px from the unit: the blast reaches, the blow did not.
    c->transform().SetLocalPosition({kPositionX[2] + 200.0f, kLaneY[1] - kBelowLane, 0});
    c->GetHit(1000.0f, false);
    const double died = Until([&] { return c->stopAllAction; });
    ASSERT_GT(died, 0.0);
    EXPECT_FALSE(c->explosion->activeSelf());
    EXPECT_EQ(battle->enemiesKilled, 1);

    // The "Dead" clip (six frames of 0.1 s), then 0.8 s of fuse.
    const double blast = Until([&] { return c->explosion->activeSelf(); });
    ASSERT_GT(blast, 0.0);
    EXPECT_NEAR(blast - died, 0.6 + 0.8, 3 * kFrame);
    EXPECT_FALSE(c->spriteRenderer->gameObject()->activeSelf());
    Step(2);
    EXPECT_FLOAT_EQ(near->status.CurrentHealth, unit_battle::kHealth - c->data.Damage);
    // Twelve frames of 0.05 s, then the keg goes.
    const double gone = Until([&] { return !obj; });
    EXPECT_NEAR(gone - blast, 13 * 0.05, 3 * kFrame);
}

TEST_F(EnemyVariantsTest, ThrowersHitUnitsAnywhereInTheirReachAndOnlyInTheirLane) {
    struct Thrower {
        const char* id;
        int lastFrame;
    };
    // With the shipped ranges: the hit areas are made to sweep them.
    const Thrower throwers[] = {{"08", 5}, {"11", 5}, {"13", 5}, {"14", 21}};
    for (const Thrower& t : throwers) {
        struct {
            const char* id;
            float range;
            int lastFrame;
        } k{t.id, ShippedRange(t.id), t.lastFrame};
        for (float share : {0.1f, 0.97f}) {
            SCOPED_TRACE(std::string(k.id) + " at " + std::to_string(share) + " of its reach");
            Master::ResetStatics();
            Start(k.range);
            UnitController* target = PlaceUnit(1, 1);
            UnitController* otherLane = PlaceUnit(2, 1);
            ASSERT_TRUE(target && otherLane);
            auto* c = dynamic_cast<EnemyThrower*>(
                Spawn(k.id, kPositionX[1] + std::max(60.0f, share * k.range * kPixelsPerRange)));
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(c->weaponCollider);
            const kv::Vec3 first = c->firstPosWeaponCollider;
            EXPECT_FALSE(c->weaponCollider->activeSelf());

            const double attack = Until([&] { return c->status.IsAttacking; });
            ASSERT_GT(attack, 0.0);
            const double thrown = Until([&] { return c->weaponCollider->activeSelf(); });
            EXPECT_NEAR(thrown - attack, 0.3, 2 * kFrame);
            EXPECT_TRUE(c->weapon->activeSelf());
            Step(6);
            EXPECT_LT(c->weaponCollider->transform().localPosition().x, first.x);

            // The object's frames (one delay each, one more to end) and a 0.2 s rest.
            const double over = Until([&] { return !c->status.IsAttacking; });
            // Each frame waits whole logic frames.
            const double step = std::ceil(EnemyThrower::kFrameTime * 60.0 - 1e-3) / 60.0;
            EXPECT_NEAR(over - thrown, (k.lastFrame + 2) * step + 0.2, 2 * kFrame);
            EXPECT_FALSE(c->weaponCollider->activeSelf());
            EXPECT_FALSE(c->weapon->activeSelf());
            EXPECT_FLOAT_EQ(c->weaponCollider->transform().localPosition().x, first.x);
            // Hit once on its way, near or far; the next lane is never touched.
            EXPECT_FLOAT_EQ(target->status.CurrentHealth, unit_battle::kHealth - c->data.Damage);
            EXPECT_FLOAT_EQ(otherLane->status.CurrentHealth, unit_battle::kHealth);
        }
    }
}

TEST_F(EnemyVariantsTest, AThrowerWhoseTargetGoesBeforeTheThrowThrowsNothingAndWalksOn) {
    Start(100.0f, 30.0f);
    UnitController* target = PlaceUnit(1, 1);
    ASSERT_NE(target, nullptr);
    auto* c = dynamic_cast<EnemyThrower*>(Spawn("08", kPositionX[1] + 300.0f));
    ASSERT_NE(c, nullptr);
    ASSERT_GT(Until([&] { return c->status.IsAttacking; }), 0.0);
    Step(6);
    world().Destroy(target->gameObject());
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_FALSE(c->weaponCollider->activeSelf());
        EXPECT_FALSE(c->weapon->activeSelf());
    }
    EXPECT_FALSE(c->status.IsAttacking);
    const float x = c->transform().position().x;
    Step(30);
    EXPECT_LT(c->transform().position().x, x);
}

TEST_F(EnemyVariantsTest, TheSpittersCloudPoisonsFromItsOpeningAndANewPoisonReplacesTheOld) {
    for (const char* id : {"09", "12"}) {
        SCOPED_TRACE(id);
        Master::ResetStatics();
        // At the far end of the shipped reach: the cloud covers all of it.
        const float range = ShippedRange(id);
        Start(range);
        UnitController* target = PlaceUnit(1, 1);
        ASSERT_NE(target, nullptr);
        auto* c = dynamic_cast<Enemy09*>(Spawn(id, kPositionX[1] + 0.97f * range * kPixelsPerRange));
        ASSERT_NE(c, nullptr);
        const double attack = Until([&] { return c->status.IsAttacking; });
        ASSERT_GT(attack, 0.0);
        Enemy09_Poison* cloud = nullptr;
        const double spat = Until([&] {
            auto clouds = world().FindObjectsOfType<Enemy09_Poison>(true);
            cloud = clouds.empty() ? nullptr : clouds.front();
            return cloud != nullptr;
        });
        EXPECT_NEAR(spat - attack, 0.5, 2 * kFrame);
        ASSERT_NE(cloud, nullptr);
        kv::Ref<kv::GameObject> cloudObject(cloud->gameObject());
        EXPECT_EQ(cloud->gameObject()->parent(), battle->enemiesRoot.Get());
        EXPECT_FLOAT_EQ(cloud->damage, c->data.Damage);
        EXPECT_FLOAT_EQ(cloud->timeEffect, 3.0f);
        EXPECT_FLOAT_EQ(cloud->timePerDamage, 0.5f);
        ASSERT_TRUE(cloud->weaponCollider);

        // Harmless until it opens 0.8 s after it was spat (the contact comes in that frame).
        const double opened = Until([&] {
            EXPECT_TRUE(cloud->weaponCollider->activeSelf() || target->status.CurrentHealth == unit_battle::kHealth);
            return cloud->weaponCollider->activeSelf();
        });
        EXPECT_NEAR(opened - spat, 0.8, 2 * kFrame);
        Step(2);
        EXPECT_FLOAT_EQ(target->status.CurrentHealth, unit_battle::kHealth - c->data.Damage);
        EXPECT_NE(Master::GetChildByName(target->gameObject(), "Poison"), nullptr);

        // The cloud goes 2 s after it was spat; the poison ticks on every 0.5 s.
        const double cloudGone = Until([&] { return !cloudObject; });
        EXPECT_NEAR(cloudGone - spat, 2.0, 2 * kFrame);
        const float afterCloud = target->status.CurrentHealth;
        EXPECT_LT(afterCloud, unit_battle::kHealth - c->data.Damage);

        // The next cloud's contact replaces the running poison: one look, one rhythm.
        ASSERT_GT(Until([&] { return !world().FindObjectsOfType<Enemy09_Poison>(true).empty(); }), 0.0);
        Enemy09_Poison* second = world().FindObjectsOfType<Enemy09_Poison>(true).front();
        second->damage = 1.0f;
        ASSERT_GT(Until([&] { return second->weaponCollider->activeSelf(); }), 0.0);
        Step(2);
        const float replaced = target->status.CurrentHealth;
        Run(1.1f);
        EXPECT_FLOAT_EQ(target->status.CurrentHealth, replaced - 2.0f);  // two ticks of 1
        EXPECT_EQ(CountNamed(target->gameObject(), "Poison"), 1);
    }
}

TEST_F(EnemyVariantsTest, TheJammerBlocksTheCardsAtItsPostUntilFrozenOrKilled) {
    Start(60.0f, 100.0f);
    UnitSelect* card = Card("01");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->blockByZombie);
    auto* c = dynamic_cast<Enemy10*>(Spawn("10", Enemy10::kJamPostX + 60.0f, 3));
    ASSERT_NE(c, nullptr);
    kv::AudioSource* loop = c->audioSource.Get();
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(battle->isBlockUnitSelectByEnemy);
    EXPECT_FALSE(c->weapon->activeSelf());

    // It walks to its post and stands there, jamming.
    ASSERT_GT(Until([&] { return battle->isBlockUnitSelectByEnemy; }), 0.0);
    EXPECT_LE(c->transform().localPosition().x, Enemy10::kJamPostX);
    EXPECT_TRUE(c->weapon->activeSelf());
    EXPECT_TRUE(c->isPlayedSound);
    EXPECT_TRUE(loop->IsPlaying());
    Run(0.5f);
    const float post = c->transform().localPosition().x;
    Run(1.0f);
    EXPECT_FLOAT_EQ(c->transform().localPosition().x, post);
    EXPECT_TRUE(card->blockByZombie->activeSelf());
    EXPECT_FALSE(c->status.IsAttacking);

    // Frozen, it stops jamming at its next tick; thawed, it jams again.
    c->GetFreeze(1.0f);
    const double frozen = Now();
    const double lifted = Until([&] { return !battle->isBlockUnitSelectByEnemy; });
    EXPECT_LE(lifted - frozen, 0.2 + 1e-6);
    EXPECT_FALSE(c->weapon->activeSelf());
    EXPECT_FALSE(loop->IsPlaying());
    ASSERT_GT(Until([&] { return battle->isBlockUnitSelectByEnemy; }), 0.0);
    EXPECT_TRUE(loop->IsPlaying());

    // A decided battle keeps its loop quiet, and a pause stops it too.
    Master::SetLevelCompleted();
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_FALSE(loop->IsPlaying());
    }
    Master::SetGameStarted();
    ASSERT_GT(Until([&] { return loop->IsPlaying(); }), 0.0);
    world().time().SetTimeScale(0.0f);
    Step(2);
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_FALSE(c->isPlayedSound);
    world().time().SetTimeScale(1.0f);
    ASSERT_GT(Until([&] { return loop->IsPlaying(); }), 0.0);

    // Killed, it lifts the block at once and the cards follow within their 0.2 s refresh.
    c->GetHit(1000.0f, false);
    const double hit = Now();
    const double free = Until([&] { return !battle->isBlockUnitSelectByEnemy; });
    EXPECT_LE(free - hit, 0.2 + 1e-6);
    EXPECT_FALSE(loop->IsPlaying());
    const double cards = Until([&] { return !card->blockByZombie->activeSelf(); });
    EXPECT_LE(cards - hit, 0.4 + 1e-6);
    Run(0.5f);
    EXPECT_FALSE(battle->isBlockUnitSelectByEnemy);
}

TEST_F(EnemyVariantsTest, AJammerThatLeavesWithoutDyingLiftsItsBlock) {
    Start(60.0f, 100.0f);
    auto* c = dynamic_cast<Enemy10*>(Spawn("10", Enemy10::kJamPostX - 10.0f, 3));
    ASSERT_NE(c, nullptr);
    ASSERT_GT(Until([&] { return battle->isBlockUnitSelectByEnemy; }), 0.0);
    world().Destroy(c->gameObject());
    Step();
    EXPECT_FALSE(battle->isBlockUnitSelectByEnemy);
}

TEST_F(EnemyVariantsTest, AMissingChildWarnsOnceNamingTemplateAndChildAndThatBehaviourDoesNothing) {
    struct Case {
        const char* type;
        const char* id;
        const char* child;
        const char* templateShown;  // the name the warning gives
        std::function<void(EnemyController*)> use;
    };
    const auto none = [](EnemyController*) {};
    const Case cases[] = {
        {"Enemy03", "03", "\"CanNotEffectSkill2\"", "\"Bare_03\"", [](EnemyController* c) { c->GetFreeze(1.0f); }},
        {"Enemy07", "07", "\"Explosion\"", "\"Bare_07\"", [](EnemyController* c) { c->GetHit(1000.0f, false); }},
        {"Enemy08", "08", "\"WeaponCollier\"", "\"Bare_08\"", none},
        {"Enemy14", "14", "\"WeaponCollier\"", "\"Bare_14\"", none},
        {"Enemy10", "10", "sound source", "\"Bare_10\"", none},
        {"Enemy09", "09", "\"PoisonEnemy\"", "\"Enemy_09_Poison\"", none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        Master::ResetStatics();
        std::string log;
        kv::Log::SetCapture(&log);
        // The base parts only; for the spitter, a cloud without its hit area.
        AddResource(std::string("Prefabs/Tests/Bare_") + k.id + ".xml",
                    std::string(R"(<Template format="1"><Object tag="Enemy" layer="Gameplay"><)") + k.type +
                        R"( enemyID=")" + k.id + R"("/>
    <BoxCollider size="60,100" offset="0,50"/>
    <Object name="Sprite"><SpriteRenderer/></Object>
    <Object name="Weapon" tag="WeaponEnemy"><SpriteRenderer/></Object>
  </Object></Template>)");
        if (std::string(k.id) == "09")
            AddResource("Prefabs/Characters/Enemies/Enemy_09_Poison.xml",
                        R"(<Template format="1"><Object><Enemy09_Poison/></Object></Template>)");
        Start(320.0f);
        UnitController* target = PlaceUnit(1, 1);
        ASSERT_NE(target, nullptr);
        EnemyController* a = Spawn(k.id, kPositionX[1] + 300.0f, 1, std::string("Tests/Bare_") + k.id);
        EnemyController* b = Spawn(k.id, kPositionX[1] + 300.0f, 1, std::string("Tests/Bare_") + k.id);
        ASSERT_TRUE(a && b);
        k.use(a);
        Run(3.0f);
        const size_t first = log.find(k.child);
        ASSERT_NE(first, std::string::npos) << log;
        const size_t lineStart = log.rfind('\n', first) == std::string::npos ? 0 : log.rfind('\n', first);
        EXPECT_NE(log.substr(lineStart, first - lineStart).find(k.templateShown), std::string::npos) << log;
        EXPECT_EQ(log.find(k.child, first + 1), std::string::npos) << log;
        // Whatever needed the part did nothing to the unit, and the battle goes on.
        EXPECT_FLOAT_EQ(target->status.CurrentHealth, unit_battle::kHealth);
        kv::Log::SetCapture(nullptr);
    }
}

}  // namespace
