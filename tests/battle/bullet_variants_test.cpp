// The named bullet kinds: the older shots that break on "Zombie"-tagged objects, the spread
// that shares its damage, and the critical marker that clears itself away.
#include <string>
#include <vector>

#include "battle/bullets/bullet01.hpp"
#include "battle/bullets/bullet04.hpp"
#include "battle/bullets/bullet07.hpp"
#include "core/master.hpp"
#include "engine/scene/behaviour.hpp"
#include "unit_battle_fixture.hpp"

namespace {

using unit_battle::FakeEnemy;

// Takes hits by message, as the older shots deliver them.
class MessageTarget : public kv::Behaviour {
    KV_COMPONENT(MessageTarget)
  public:
    std::vector<float> hits;
    void GetHit(float damage) { hits.push_back(damage); }
};

}  // namespace

// Registers GetHit under its name, so a shot that knows only the string "GetHit" can reach this
// class.
KV_REGISTER_TYPE(MessageTarget, kv::Behaviour) {
    t.Method("GetHit", &MessageTarget::GetHit);
}

namespace {

class BulletVariantsTest : public unit_battle::UnitBattleFixture {
  protected:
    void SetUp() override {
        UnitBattleFixture::SetUp();
        // Both kinds get the same speeds and a 20 by 20 box, so one set of expected numbers serves
        // both passes of the flight test.
        for (const char* kind : {"Bullet01", "Bullet07"})
            AddResource(std::string("Prefabs/Bullets/Test_") + kind + ".xml",
                        std::string(R"(<Template format="1"><Object><)") + kind +
                            R"( moveSpeed="1" speed="2"/><BoxCollider size="20,20"/></Object></Template>)");
        // Damage can be handed down one level or through the whole tree. "Deeper" sits under B,
        // not under the root, so the two outcomes differ.
        AddResource("Prefabs/Bullets/Test_Spread.xml", R"(<Template format="1">
  <Object><Bullet04 movement="0"/>
    <Object name="A"><BulletController movement="0"/></Object>
    <Object name="B"><BulletController movement="0"/>
      <Object name="Deeper"><BulletController movement="0"/></Object>
    </Object>
  </Object>
</Template>)");
        StartBattle();
    }

    // The damage is set after Instantiate has returned, so anything that passes it on to child
    // bullets can only do so in a later frame. Returns null, with a failed expectation, when the
    // template gives no object.
    BulletController* Fire(const std::string& name, kv::Vec3 local, float damage) {
        kv::GameObject* obj = Master::LoadTemplate("Bullets/" + name).Instantiate(root, &world());
        EXPECT_NE(obj, nullptr) << name;
        if (!obj) return nullptr;
        obj->transform().SetLocalPosition(local);
        auto* b = obj->GetComponent<BulletController>();
        b->damage = damage;
        return b;
    }
    MessageTarget* Zombie(kv::Vec3 local) {
        kv::GameObject* obj = world().CreateObject("Zombie", root);
        obj->SetTag("Zombie");
        obj->transform().SetLocalPosition(local);
        obj->AddComponent<kv::BoxCollider>()->SetSize({60, 60});
        return obj->AddComponent<MessageTarget>();
    }
};

TEST_F(BulletVariantsTest, OlderShotsFlyFasterAndBreakOnlyOnZombies) {
    for (const char* kind : {"Bullet01", "Bullet07"}) {
        SCOPED_TRACE(kind);
        // Far apart: each shot meets one target only.
        BulletController* flying = Fire(std::string("Test_") + kind, {100, 100, 0}, 0);
        FakeEnemy* enemy = MakeEnemy({300, 300, 0}, 0);
        BulletController* atEnemy = Fire(std::string("Test_") + kind, {300, 300, 0}, 15);
        MessageTarget* zombie = Zombie({300, 550, 0});
        BulletController* atZombie = Fire(std::string("Test_") + kind, {300, 550, 0}, 15);
        ASSERT_TRUE(flying && atEnemy && atZombie);
        // The zombie's shot is destroyed during the run, so its raw pointer would dangle. The
        // references turn false instead.
        kv::Ref<kv::GameObject> flyingObj(flying->gameObject()), enemyShot(atEnemy->gameObject()),
            zombieShot(atZombie->gameObject());
        Run(0.5f);
        // Its own speed on top of the base flight: 3 world units a second.
        ASSERT_TRUE(flyingObj);
        // Half a second at 3 units covers 1.5 world units of 360 local units each: 100 + 540 =
        // 640.
        EXPECT_NEAR(flyingObj->transform().localPosition().x, 100 + 1.5f * 360, 1.0f);
        // This shot started on top of the enemy with 15 damage, yet it neither hits nor breaks,
        // because the enemy is no "Zombie".
        EXPECT_TRUE(enemy->hits.empty());
        EXPECT_TRUE(enemyShot);
        EXPECT_EQ(zombie->hits, std::vector<float>{15});
        EXPECT_FALSE(zombieShot);
        // Clears the field, so that the second kind does not meet leftovers of the first at the
        // same positions.
        for (kv::GameObject* o : {flyingObj.Get(), enemyShot.Get(), enemy->gameObject(), zombie->gameObject()})
            if (o) world().Destroy(o);
        Step();
    }
}

TEST_F(BulletVariantsTest, ASpreadHandsItsDamageToItsDirectParts) {
    BulletController* spread = Fire("Test_Spread", {100, 100, 0}, 33);
    ASSERT_NE(spread, nullptr);
    // One frame for the spread to pass its damage on; before it the parts still hold their own
    // value.
    Step();
    kv::GameObject* obj = spread->gameObject();
    EXPECT_FLOAT_EQ(Master::GetChildByName(obj, "A")->GetComponent<BulletController>()->damage, 33);
    EXPECT_FLOAT_EQ(Master::GetChildByName(obj, "B")->GetComponent<BulletController>()->damage, 33);
    // The lookup finds "Deeper" below B, so the 0 is its untouched damage and not a failed search.
    EXPECT_FLOAT_EQ(Master::GetChildByName(obj, "Deeper")->GetComponent<BulletController>()->damage, 0);
}

TEST_F(BulletVariantsTest, TheCriticalMarkerGoesAfterItsPop) {
    FakeEnemy* enemy = MakeEnemy({600, 300, 0}, 0);
    kv::GameObject* marker = Master::LoadTemplate("Critical").Instantiate(enemy->gameObject(), &world());
    ASSERT_NE(marker, nullptr);
    kv::Ref<kv::GameObject> ref(marker);
    // The marker is still there at 0.6 s and gone by 0.9 s, so its life ends between the two. The
    // enemy that carries it must outlast it.
    Run(0.6f);
    EXPECT_TRUE(ref) << "gone before its pop ends";
    Run(0.3f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(enemy->IsDestroyed());
}

}  // namespace
