// Projectiles: the first enemy touched is the only one hit, criticals, the piercing line shot
// with its falloff, leaving the screen, the hit animation, and the unit's critical roll.
#include "battle/bullets/bullet_controller.hpp"

#include <string>
#include <vector>

#include "battle/bullets/bullet03_upgrade.hpp"
#include "battle/bullets/bullet14_upgrade.hpp"
#include "engine/animation/animator.hpp"
#include "engine/random/random.hpp"
#include "unit_battle_fixture.hpp"

namespace {

using unit_battle::FakeEnemy;

// Fires bullets made from small test templates and checks what they do to enemies. SetUp registers
// the templates before the battle starts, and Fire sets a bullet's damage and critical flag before
// its first frame. Each test then steps time with Run and reads the hits that FakeEnemy recorded,
// or the health of a real enemy. Positions are pixels local to the battle root. A test that loops
// over cases gives each its own y or a fresh shot, so leftovers of one case stay clear of the
// next.
class BulletControllerTest : public unit_battle::UnitBattleFixture {
  protected:
    // The battle starts last, so every template and clip is registered by then. The templates
    // differ in one trait each: flying, standing still, ending with a hit animation, or carrying a
    // child part. The spread has no collider because its test reads only the damage.
    void SetUp() override {
        UnitBattleFixture::SetUp();
        AddResource("Prefabs/Bullets/Test_Flying.xml", R"(<Template format="1">
  <Object><BulletController movement="1" moveSpeed="2"/><BoxCollider size="20,20"/></Object>
</Template>)");
        AddResource("Prefabs/Bullets/Test_Fixed.xml", R"(<Template format="1">
  <Object><BulletController movement="0"/><BoxCollider size="20,20"/></Object>
</Template>)");
        AddResource("Prefabs/Bullets/Test_Hit.xml", R"(<Template format="1">
  <Object>
    <Animator defaultState="Fly"><states><Item name="Fly" clip="TestBullet_Fly"/><Item name="Broken" clip="TestBullet_Broken"/></states></Animator>
    <BulletController movement="0" playAnimationWhenHitZombie="true" animationNameWhenHitZombie="Broken"/>
    <BoxCollider size="20,20"/>
  </Object>
</Template>)");
        AddResource("Prefabs/Bullets/Test_Spread.xml", R"(<Template format="1">
  <Object><BulletController movement="0"/>
    <Object name="Part"><BulletController movement="0" isChild="true"/></Object>
  </Object>
</Template>)");
        AddResource("Animations/TestBullet_Fly.xml",
                    R"(<Clip frameTime="0.1" loop="true"><Frame sprite="Textures/B/0"/></Clip>)");
        AddResource(
            "Animations/TestBullet_Broken.xml",
            R"(<Clip frameTime="0.1" loop="false"><Frame sprite="Textures/B/1"/><Frame sprite="Textures/B/2"/></Clip>)");
        AddResource("Prefabs/Bullets/Bullet_03_Upgrade.xml", R"(<Template format="1">
  <Object><Bullet03Upgrade movement="0"/><BoxCollider size="20,20"/></Object>
</Template>)");
        AddResource("Prefabs/Bullets/Bullet_14_Upgrade.xml", R"(<Template format="1">
  <Object><Bullet14Upgrade movement="0"/><BoxCollider size="20,20"/></Object>
</Template>)");
        StartBattle();
    }

    // A bullet as a unit fires it: under the battle root at a local point, damage and critical
    // set before its first frame.
    BulletController* Fire(const std::string& name, kv::Vec3 local, float damage, bool isCrit = false) {
        // Looking the component up as BulletController also finds the two upgrade bullets, so one
        // helper fires every kind. A failed load is reported with EXPECT and a null return, since
        // gtest's ASSERT macros cannot be used in a function that returns a value.
        kv::GameObject* obj = Master::LoadTemplate("Bullets/" + name).Instantiate(root, &world());
        EXPECT_NE(obj, nullptr) << name;
        if (!obj) return nullptr;
        obj->transform().SetLocalPosition(local);
        auto* b = obj->GetComponent<BulletController>();
        b->damage = damage;
        b->isCrit = isCrit;
        return b;
    }
};

TEST_F(BulletControllerTest, AFlyingBulletHitsOnlyTheFirstOfTwoCloseEnemies) {
    // Both start to overlap the bullet in the same physics pass.
    FakeEnemy* a = MakeEnemy({600, 300, 0}, 0);
    // Only 10 pixels of height separate the two. The test does not say which of them is hit, so it
    // checks the sum of both hit counts.
    FakeEnemy* b = MakeEnemy({600, 310, 0}, 0);
    BulletController* bullet = Fire("Test_Flying", {300, 300, 0}, 12);
    ASSERT_NE(bullet, nullptr);
    Run(1.0f);
    EXPECT_EQ(a->hits.size() + b->hits.size(), 1u);
    EXPECT_TRUE(bullet->isHitEnemy);
    // It stopped where it hit and touches nothing more.
    const float x = bullet->transform().localPosition().x;
    // Still flying at 720 pixels a second, the bullet would move another 360 pixels in this time.
    Run(0.5f);
    EXPECT_FLOAT_EQ(bullet->transform().localPosition().x, x);
    EXPECT_EQ(a->hits.size() + b->hits.size(), 1u);
}

TEST_F(BulletControllerTest, TheHitCarriesTheDamageAndTheCriticalFlag) {
    struct Case {
        float damage;
        bool isCrit;
    };
    float y = 100;
    // The damage must arrive unchanged even for a critical shot: 12 stays 12 and only the flag
    // differs. Doubling is left to the enemy, as the next test shows.
    for (Case k : {Case{12, true}, Case{12, false}, Case{7.5f, true}}) {
        SCOPED_TRACE(k.damage);
        FakeEnemy* e = MakeEnemy({500, y, 0}, 0);
        Fire("Test_Fixed", {500, y, 0}, k.damage, k.isCrit);
        Run(0.05f);
        ASSERT_EQ(e->hits.size(), 1u);
        EXPECT_FLOAT_EQ(e->hits[0].damage, k.damage);
        EXPECT_EQ(e->hits[0].isCrit, k.isCrit);
        y += 100;
    }
}

// With the game's own enemy: a critical hit costs it twice the damage.
TEST_F(BulletControllerTest, AGameEnemyTakesTwiceTheDamageOfACriticalHit) {
    struct Case {
        bool isCrit;
        float loss;
    };
    float y = 100;
    for (Case k : {Case{true, 24}, Case{false, 12}}) {
        SCOPED_TRACE(k.isCrit);
        kv::GameObject* obj =
            Master::LoadEnemyTemplate("01").Instantiate(battle->enemiesRoot.Get(), &world());
        ASSERT_NE(obj, nullptr);
        obj->transform().SetLocalPosition({900, y, 0});
        // The first frame runs before the health is overwritten, so nothing the enemy sets up in
        // it can replace the 100.
        Step();
        auto* enemy = obj->GetComponent<EnemyController>();
        ASSERT_NE(enemy, nullptr);
        // Shipped walkers fall to one shot; this one must outlive the crit.
        enemy->status.CurrentHealth = 100.0f;
        const float before = enemy->status.CurrentHealth;
        kv::Vec3 body = obj->transform().localPosition();
        // The bullet is placed 50 pixels above the enemy's own position to meet its body. From 100
        // health, the critical hit must leave 76 and the plain one 88.
        body.y += 50;
        Fire("Test_Fixed", body, 12, k.isCrit);
        Run(0.05f);
        EXPECT_FLOAT_EQ(enemy->status.CurrentHealth, before - k.loss);
        y += 250;
    }
}

TEST_F(BulletControllerTest, ObjectsThatAreNoEnemiesAreIgnored) {
    kv::GameObject* unit = world().CreateObject("Scientist", root);
    unit->SetTag("Unit");
    unit->transform().SetLocalPosition({500, 300, 0});
    // The collider lies right over the bullet, so position cannot explain a miss: the object has
    // the tag "Unit" and no enemy component.
    unit->AddComponent<kv::BoxCollider>()->SetSize({60, 60});
    BulletController* bullet = Fire("Test_Fixed", {500, 300, 0}, 12);
    Run(0.1f);
    EXPECT_FALSE(bullet->isHitEnemy);
}

TEST_F(BulletControllerTest, TheLineShotLosesItsShareAfterEveryEnemy) {
    struct Case {
        const char* bullet;
        std::vector<float> expected;
    };
    // The first upgrade passes on 30% of the damage after each enemy, 100 to 30 to 9, and the
    // second passes on 80%, 100 to 80 to 64.
    const Case cases[] = {
        {"Bullet_03_Upgrade", {100, 30, 9}},
        {"Bullet_14_Upgrade", {100, 80, 64}},
    };
    float y = 150;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bullet);
        // Three in a row on the line, far apart; one behind, one above the line.
        std::vector<FakeEnemy*> row = {MakeEnemy({1500, y, 0}, 0), MakeEnemy({500, y, 0}, 0),
                                       MakeEnemy({900, y, 0}, 0)};
        FakeEnemy* behind = MakeEnemy({150, y, 0}, 0);
        FakeEnemy* above = MakeEnemy({700, y + 100, 0}, 0);
        Fire(k.bullet, {300, y, 0}, 100, true);
        // The line shot does not strike at once: nothing is hit after 0.1 s, and everyone on the
        // line has been hit by 0.2 s.
        Run(0.1f);
        for (FakeEnemy* e : row) EXPECT_TRUE(e->hits.empty());
        Run(0.1f);
        const std::vector<FakeEnemy*> nearestFirst = {row[1], row[2], row[0]};
        for (size_t i = 0; i < nearestFirst.size(); ++i) {
            ASSERT_EQ(nearestFirst[i]->hits.size(), 1u) << i;
            EXPECT_FLOAT_EQ(nearestFirst[i]->hits[0].damage, k.expected[i]) << i;
            EXPECT_TRUE(nearestFirst[i]->hits[0].isCrit);
        }
        EXPECT_TRUE(behind->hits.empty());
        EXPECT_TRUE(above->hits.empty());
        Run(0.5f);  // once only
        for (FakeEnemy* e : row) EXPECT_EQ(e->hits.size(), 1u);
        y += 250;
    }
}

TEST_F(BulletControllerTest, TheLineShotHitsAnEnemyWithTwoCollidersOnTheLineOnce) {
    FakeEnemy* big = MakeEnemy({500, 300, 0}, 0);
    big->gameObject()->AddComponent<kv::BoxCollider>()->SetOffset({80, 0});
    // The second collider is fetched again as the last one added. With its 80 pixel offset it
    // covers x 550 to 610, so the line crosses the same enemy twice.
    big->gameObject()->GetComponents<kv::BoxCollider>().back()->SetSize({60, 60});
    FakeEnemy* next = MakeEnemy({900, 300, 0}, 0);
    Fire("Bullet_03_Upgrade", {300, 300, 0}, 100);
    Run(0.3f);
    ASSERT_EQ(big->hits.size(), 1u);
    ASSERT_EQ(next->hits.size(), 1u);
    // Had the second collider counted as another enemy, the falloff would have applied twice and
    // left 9 here instead of 30.
    EXPECT_FLOAT_EQ(next->hits[0].damage, 30);
}

TEST_F(BulletControllerTest, TheLineShotDoesNoDamageOnContact) {
    // An enemy that overlaps the bullet without crossing its line: a plain bullet hurts it on
    // contact, a line shot does not.
    struct Case {
        const char* bullet;
        size_t hits;
    };
    float y = 150;
    for (Case k : {Case{"Test_Fixed", 1}, Case{"Bullet_03_Upgrade", 0}, Case{"Bullet_14_Upgrade", 0}}) {
        SCOPED_TRACE(k.bullet);
        // The enemy spans y + 7 to y + 37 and the bullet y - 10 to y + 10, so they overlap by 3
        // pixels while the line at y passes below the enemy.
        FakeEnemy* e = MakeEnemy({500, y + 22, 0}, 0, true, {60, 30});
        Fire(k.bullet, {500, y, 0}, 100);
        // Longer than the 0.2 s in which a line shot strikes, so zero hits means the enemy was
        // missed, not that the shot was still pending.
        Run(0.3f);
        EXPECT_EQ(e->hits.size(), k.hits);
        y += 150;
    }
}

TEST_F(BulletControllerTest, ABulletLeavingTheRightSideIsDestroyed) {
    BulletController* b = Fire("Test_Flying", {1200, 650, 0}, 1);
    // The Ref turns false once the object is destroyed, whereas the raw bullet pointer would
    // dangle. At 0.1 s the bullet has moved 72 pixels to about 1272, still inside; at 0.2 s it
    // would be at 1344.
    kv::Ref<kv::GameObject> obj(b->gameObject());
    // 2 world units a second are 720 pixels: 80 pixels take 0.11 s.
    Run(0.1f);
    ASSERT_TRUE(obj);
    EXPECT_LE(obj->transform().localPosition().x, 1280.0f);
    Run(0.1f);
    EXPECT_FALSE(obj);
}

TEST_F(BulletControllerTest, AFixedBulletWithoutLifetimeOrHitAnimationStays) {
    FakeEnemy* e = MakeEnemy({600, 300, 0}, 0);
    BulletController* b = Fire("Test_Fixed", {600, 300, 0}, 5);
    kv::Ref<kv::GameObject> obj(b->gameObject());
    Run(5.0f);
    ASSERT_TRUE(obj);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 600);
    // The two overlap for the full five seconds, yet the contact counts once.
    EXPECT_EQ(e->hits.size(), 1u);
}

TEST_F(BulletControllerTest, TheHitAnimationEndsTheBullet) {
    FakeEnemy* e = MakeEnemy({600, 300, 0}, 0);
    BulletController* b = Fire("Test_Hit", {600, 300, 0}, 5);
    kv::Ref<kv::GameObject> obj(b->gameObject());
    Run(0.1f);
    EXPECT_EQ(e->hits.size(), 1u);
    ASSERT_TRUE(obj);
    EXPECT_TRUE(b->animator->IsState("Broken"));
    Run(0.3f);  // the clip lasts 0.2 s
    EXPECT_FALSE(obj);
}

TEST_F(BulletControllerTest, APartOfASpreadTakesTheWholeShotsDamage) {
    BulletController* whole = Fire("Test_Spread", {600, 600, 0}, 33);
    auto* part = whole->gameObject()->FindChild("Part")->GetComponent<BulletController>();
    // Fire sets the damage on the root bullet only. The part, marked isChild, has taken over the
    // 33 by the end of the first frame.
    Step();
    EXPECT_FLOAT_EQ(part->damage, 33);
}

// The unit's critical roll: a whole number drawn from 0 to 100 on the gameplay stream, critical
// when the unit's Critical is at least the draw.
TEST_F(BulletControllerTest, AUnitShotIsCriticalWhenCriticalIsAtLeastTheDraw) {
    struct Case {
        int offset;  // Critical = draw + offset
        bool isCrit;
    };
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    // Stops the unit's own scheduled calls, so no other shot adds a bullet or uses up a draw
    // between the prediction and the shot.
    u->CancelInvoke();
    for (Case k : {Case{0, true}, Case{-1, false}, Case{5, true}}) {
        SCOPED_TRACE(k.offset);
        // This copies the generator, so drawing from the copy foretells the next roll without
        // advancing the real stream. It holds only while the critical roll is the first draw
        // CreateBullet makes. With a draw of 40, Critical becomes 40, 39 and 45 in turn: critical,
        // not critical, critical.
        kv::Random next = world().random();
        const int draw = next.Range(0, 101);
        u->data.Critical = static_cast<float>(draw + k.offset);
        const size_t before = Bullets().size();
        u->CreateBullet(-1, 0);
        Step();
        const std::vector<kv::GameObject*> bullets = Bullets();
        ASSERT_EQ(bullets.size(), before + 1);
        EXPECT_EQ(bullets.back()->GetComponent<BulletController>()->isCrit, k.isCrit) << "draw " << draw;
    }
}

TEST_F(BulletControllerTest, AUnitShotWithALifetimeIsGoneAfterIt) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    u->CancelInvoke();
    // The arguments are the lifetime and the delay. The bullet appears at 0.2 s and is due to go
    // at about 0.7 s, so the checks fall at 0.15, 0.25 and 0.75 s, clear of both moments.
    u->CreateBullet(0.5f, 0.2f);
    Run(0.15f);
    EXPECT_TRUE(Bullets().empty());  // still waiting for its delay
    Run(0.1f);
    ASSERT_EQ(Bullets().size(), 1u);
    Run(0.5f);
    EXPECT_TRUE(Bullets().empty());
}

}  // namespace
