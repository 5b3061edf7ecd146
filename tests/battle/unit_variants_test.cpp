// The fourteen unit types over the shipped unit templates: each type's rhythm and number of
// bullets, their delays and lifetimes, the shot animation, the Mage's halved damage, which
// types a running shot does not hold back, the chain shot's reach and choice of enemies, and the
// piercing upgraded shots end to end.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "battle/bullets/bullet_controller.hpp"
#include "battle/units/chain_shot_unit.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "unit_battle_fixture.hpp"

namespace {

using unit_battle::FakeEnemy;
using unit_battle::kLaneY;
using unit_battle::kPositionX;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRecordDamage = 20.0f;

std::string Id(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A catalogue row for every type: a slow countdown (AttackSpeed 0: 7 s, counted down 15 times
// as fast, so one shot every 5.6 s) keeps each shot's bullets apart.
std::string VariantCatalogue(float range, float critical, const std::vector<std::string>& extraIDs = {}) {
    std::vector<std::string> ids;
    for (int n = 1; n <= 14; ++n) ids.push_back(Id(n));
    ids.insert(ids.end(), extraIDs.begin(), extraIDs.end());
    std::string rows;
    for (const std::string& id : ids)
        rows += "<Unit><UnitID>" + id + "</UnitID><UnitName>Unit " + id +
                "</UnitName><Level>1</Level><Health>1000</Health><Damage>" + std::to_string(kRecordDamage) +
                "</Damage><AttackSpeed>0</AttackSpeed><Range>" + std::to_string(range) +
                "</Range><Critical>" + std::to_string(critical) +
                "</Critical><NumberOfAmmoToReload>-1</NumberOfAmmoToReload>"
                "<NumberOfShootToUpgrade>100</NumberOfShootToUpgrade><Price>50</Price>"
                "<TimeCountdownSelect>1</TimeCountdownSelect><UnlockAtLevel>1</UnlockAtLevel></Unit>";
    return "<UnitDataCollection><Units>" + rows + "</Units></UnitDataCollection>";
}

class UnitVariantsTest : public unit_battle::UnitBattleFixture {
  protected:
    void SetUp() override {
        UnitBattleFixture::SetUp();
        // The shipped unit and bullet templates: the fixture's own unit 01 and its bullets give
        // way to them.
        const std::filesystem::path own = dataDir().parent_path() / "resources" / "Prefabs";
        for (const char* path : {"Characters/Units/Unit_01.xml", "Bullets/Bullet_01.xml", "Bullets/Bullet_01_Upgrade.xml"})
            std::filesystem::remove(own / path);
    }

    // Bullets that neither move nor touch, so only their delays and lifetimes show.
    void AddStillBullets() {
        for (int n = 1; n <= 14; ++n)
            for (const char* suffix : {"", "_Upgrade"})
                AddResource("Prefabs/Bullets/Bullet_" + Id(n) + suffix + ".xml",
                            R"(<Template format="1"><Object><BulletController movement="0"/></Object></Template>)");
    }

    // A unit of type `id` from its shipped template, in `lane` at a local point, activated.
    UnitController* Place(const std::string& id, int lane, kv::Vec3 local, bool upgraded = false) {
        kv::GameObject* obj = Master::LoadUnitTemplate(id).Instantiate(battle->unitsRoot.Get(), &world());
        EXPECT_NE(obj, nullptr) << id;
        if (!obj) return nullptr;
        obj->transform().SetLocalPosition(local);
        Step();
        auto* u = obj->GetComponent<UnitController>();
        EXPECT_NE(u, nullptr) << id;
        if (!u) return nullptr;
        u->status.IsUpgraded = upgraded;
        lanes->SetCharacterAtLane(obj, lane);
        u->status.CurrentLane = lane;
        u->SetActive(true);
        return u;
    }
    FakeEnemy* Enemy(kv::Vec3 at, int lane, kv::Vec2 size = {60, 60}) {
        FakeEnemy* e = MakeEnemy(at, lane, true, size);
        e->status.CurrentLane = lane;
        return e;
    }
    // Steps until the unit's first shot; false if none comes within 2 s.
    bool StepToFirstShot(const UnitController* u) {
        for (int i = 0; i < 120 && u->status.CurrentShoot == 0; ++i) Step();
        return u->status.CurrentShoot == 1;
    }
};

struct Bullet {
    float delay;     // after the shot
    float lifetime;  // -1: none
};

struct Seen {
    std::string name;
    float born = 0;
    float gone = -1;
    float damage = 0;
};

TEST_F(UnitVariantsTest, EachTypeFiresItsOwnPatternOfBullets) {
    struct Case {
        const char* id;
        bool upgraded;
        float animatorSpeed;  // 0: no shot animation, the action stays as it was
        bool firesDuringShot;
        std::vector<Bullet> bullets;
    };
    const Case cases[] = {
        {"01", false, 0.28f, false, {{0.15f, 3}, {0.45f, 3}}},
        {"01", true, 0.22f, false, {{0.15f, 3}, {0.45f, 3}}},
        {"02", false, 0.5f, false, {{0, 0.5f}}},
        {"03", false, 0.4f, false, {{0.3f, -1}}},
        {"03", true, 0.4f, false, {{0.3f, 0.25f}}},
        {"04", false, 0.3f, false, {{0.3f, 4}}},
        {"05", true, 0.5f, false, {{0, -1}}},
        {"06", false, 0, true, {{0, 0.4f}}},
        {"06", true, 0, true, {{0, 0.4f}, {0.3f, 0.4f}}},
        {"07", false, 0.4f, false, {{0.2f, -1}}},
        {"08", false, 0.4f, true, {{0.3f, 0.3f}}},
        {"08", true, 0.4f, true, {{0.3f, 0.3f}}},  // no enemy in another lane: no chain
        {"09", false, 0.5f, false, {{0, -1}}},
        {"10", true, 0.3f, false, {{0.3f, 4}}},
        {"11", false, 0.5f, false, {{0, 0.5f}}},
        {"12", false, 0.4f, true, {{0.3f, 0.3f}}},
        {"13", true, 0.4f, false, {{0.2f, -1}}},
        {"14", false, 0.4f, false, {{0.3f, -1}}},
        {"14", true, 0.4f, false, {{0.3f, 0.25f}}},
    };
    AddStillBullets();
    AddResource("Data/Characters/UnitData.xml", VariantCatalogue(300, 0));
    StartBattle();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.id) + (k.upgraded ? " upgraded" : ""));
        FakeEnemy* target = Enemy({kPositionX[3], kLaneY[1], 0}, 1);
        UnitController* u = Place(k.id, 1, {kPositionX[1], kLaneY[1], 0}, k.upgraded);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->Type().name, std::string("Unit") + k.id);
        for (const char* child : {"Sprite", "NormalSpawnBullet", "UpgradeSpawnBullet"})
            EXPECT_NE(Master::GetChildByName(u->gameObject(), child), nullptr) << child;
        const float expBefore = battle->expOfUnits[k.id];
        ASSERT_TRUE(StepToFirstShot(u));
        const kv::Animator* animator = u->animator.Get();
        ASSERT_NE(animator, nullptr);
        if (k.animatorSpeed > 0) {
            EXPECT_TRUE(u->action.Shoot);
            EXPECT_FLOAT_EQ(animator->speed(), k.animatorSpeed);
        } else {
            EXPECT_TRUE(u->action.Idle);
            EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
        }
        EXPECT_FLOAT_EQ(battle->expOfUnits[k.id] - expBefore, 5.0f);

        // Every bullet of this one shot, seen frame by frame for 4.6 s (the next shot is 5.6 s
        // away).
        std::map<kv::GameObject*, Seen> seen;
        std::vector<std::pair<kv::Ref<kv::GameObject>, kv::GameObject*>> live;
        for (int f = 0; f * kFrame < 4.6f; ++f) {
            const float t = f * kFrame;
            for (auto& [ref, key] : live)
                if (!ref && seen[key].gone < 0) seen[key].gone = t;
            for (kv::GameObject* b : Bullets()) {
                if (seen.count(b)) continue;
                seen[b] = {b->name(), t, -1, b->GetComponent<BulletController>()->damage};
                live.emplace_back(kv::Ref<kv::GameObject>(b), b);
            }
            Step();
        }
        std::vector<Seen> fired;
        for (auto& [ref, key] : live) fired.push_back(seen[key]);
        ASSERT_EQ(fired.size(), k.bullets.size());
        const std::string name = std::string("Bullet_") + k.id + (k.upgraded ? "_Upgrade" : "");
        const float damage = std::string(k.id) == "01" ? kRecordDamage / 2 : kRecordDamage;
        for (size_t i = 0; i < fired.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(fired[i].name, name);
            EXPECT_NEAR(fired[i].born, k.bullets[i].delay, 2 * kFrame);
            EXPECT_FLOAT_EQ(fired[i].damage, damage);
            if (k.bullets[i].lifetime < 0)
                EXPECT_LT(fired[i].gone, 0) << "a bullet without lifetime went";
            else
                EXPECT_NEAR(fired[i].gone - fired[i].born, k.bullets[i].lifetime, 2 * kFrame);
        }

        // With a shot still running, only some types fire again.
        u->CancelInvoke();
        u->SetStatus("Shoot");
        u->status.IsCanShoot = true;
        const int shots = u->status.CurrentShoot;
        u->Shoot();
        EXPECT_EQ(u->status.CurrentShoot - shots, k.firesDuringShot ? 1 : 0);

        world().Destroy(u->gameObject());
        world().Destroy(target->gameObject());
        for (kv::GameObject* b : Bullets()) world().Destroy(b);
        Step();
    }
}

// The unit stands in lane 1; the enemy it is shooting at there keeps it shooting.
class ChainShotTest : public UnitVariantsTest {
  protected:
    void StartWithRange(float range, float critical) {
        AddResource("Data/Characters/UnitData.xml", VariantCatalogue(range, critical));
        StartBattle();
    }
    // A local point in `lane` at `distance` world units from the unit's position.
    static kv::Vec3 AtDistance(const UnitController* u, int lane, float distance) {
        const kv::Vec3 me = u->transform().localPosition();
        const float dy = kLaneY[lane] - me.y;
        const float d = distance * 360.0f;
        return {me.x + std::sqrt(d * d - dy * dy), kLaneY[lane], 0};
    }
};

TEST_F(ChainShotTest, TheChainReachesOtherLanesByRangeAndFactor) {
    struct Case {
        const char* id;
        float distance;  // world units, Range 300
        bool reached;
    };
    const Case cases[] = {
        {"08", 5.9f, true},
        {"08", 6.1f, false},
        {"12", 4.1f, true},
        {"12", 4.3f, false},
    };
    // Critical 100: the unit's own bullets are all critical; the beams never are.
    StartWithRange(300, 100);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.id) + " at " + std::to_string(k.distance));
        FakeEnemy* target = Enemy({kPositionX[3], kLaneY[1], 0}, 1);
        UnitController* u = Place(k.id, 1, {kPositionX[1], kLaneY[1], 0}, true);
        ASSERT_NE(u, nullptr);
        FakeEnemy* other = Enemy(AtDistance(u, 2, k.distance), 2);
        ASSERT_TRUE(StepToFirstShot(u));
        Run(0.5f);
        if (k.reached) {
            ASSERT_EQ(other->hits.size(), 1u);
            EXPECT_FLOAT_EQ(other->hits[0].damage, kRecordDamage);
            EXPECT_FALSE(other->hits[0].isCrit);
        } else {
            EXPECT_TRUE(other->hits.empty());
        }
        ASSERT_FALSE(target->hits.empty());
        EXPECT_TRUE(target->hits[0].isCrit);
        Run(0.3f);
        EXPECT_TRUE(Bullets().empty()) << "beams outlive their 0.3 s";
        for (kv::GameObject* o : {u->gameObject(), target->gameObject(), other->gameObject()})
            world().Destroy(o);
        Step();
    }
}

TEST_F(ChainShotTest, TheChainTakesTheFirstThreeEnemiesInLaneOrderAndSkipsThoseBehind) {
    StartWithRange(300, 0);
    UnitController* u = Place("08", 1, {kPositionX[1], kLaneY[1], 0}, true);
    ASSERT_NE(u, nullptr);
    Enemy({560, kLaneY[1], 0}, 1);
    // One behind the unit first, then four ahead; no beam to one crosses another.
    FakeEnemy* behind = Enemy({120, kLaneY[2], 0}, 2);
    const std::vector<FakeEnemy*> ahead = {Enemy({600, kLaneY[2], 0}, 2), Enemy({1000, kLaneY[2], 0}, 2),
                                           Enemy({700, kLaneY[3], 0}, 3), Enemy({1100, kLaneY[3], 0}, 3)};
    ASSERT_TRUE(StepToFirstShot(u));
    // The beams as they are made: from the upgrade spawn point, turned towards their enemy and
    // stretched to 0.7 x its distance in world units.
    std::vector<kv::GameObject*> beams;
    for (int f = 0; f < 30 && beams.empty(); ++f) {
        Step();
        for (kv::GameObject* b : Bullets())
            if (b->transform().localRotation() != 0.0f) beams.push_back(b);
    }
    ASSERT_EQ(beams.size(), 3u);
    const kv::Vec3 from = u->upgradeSpawnBullet->transform().position();
    for (size_t i = 0; i < beams.size(); ++i) {
        const kv::Vec3 to = ahead[i]->transform().position();
        const kv::Transform& t = beams[i]->transform();
        EXPECT_NEAR(t.position().x, from.x, 1e-4f) << i;
        EXPECT_NEAR(t.position().y, from.y, 1e-4f) << i;
        EXPECT_NEAR(t.localRotation(), std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>, 1e-3f)
            << i;
        EXPECT_NEAR(t.localScale().x, 0.7f * kv::Vec3::Distance(from, to), 1e-4f) << i;
        EXPECT_FLOAT_EQ(t.localScale().y, 1.0f) << i;
    }
    Run(0.5f);
    EXPECT_TRUE(behind->hits.empty());
    for (size_t i = 0; i < ahead.size(); ++i) EXPECT_EQ(ahead[i]->hits.size(), i < 3 ? 1u : 0u) << i;
}

TEST_F(ChainShotTest, AnglesAreOfTheVectorBetweenThePoints) {
    EXPECT_FLOAT_EQ(ChainShotUnit::AngleInDeg({1, 1, 0}, {2, 2, 0}), 45.0f);
    EXPECT_FLOAT_EQ(ChainShotUnit::AngleInDeg({0, 0, 0}, {-1, 0, 0}), 180.0f);
    EXPECT_FLOAT_EQ(ChainShotUnit::AngleInRad({0, 0, 0}, {0, -3, 0}), -std::numbers::pi_v<float> / 2);
}

TEST_F(UnitVariantsTest, UpgradedPiercingShotsLoseTheirShareEnemyByEnemy) {
    struct Case {
        const char* id;
        std::vector<float> expected;
    };
    const Case cases[] = {{"03", {100, 30, 9}}, {"14", {100, 80, 64}}};
    AddResource("Data/Characters/UnitData.xml", VariantCatalogue(400, 0));
    StartBattle();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        UnitController* u = Place(k.id, 1, {kPositionX[1], kLaneY[1], 0}, true);
        ASSERT_NE(u, nullptr);
        u->data.Damage = 100;
        // The shot leaves at chest height, where the enemies' boxes reach.
        const float y = kLaneY[1] + 40;
        const std::vector<FakeEnemy*> row = {Enemy({500, y, 0}, 1, {60, 160}), Enemy({800, y, 0}, 1, {60, 160}),
                                             Enemy({1100, y, 0}, 1, {60, 160})};
        ASSERT_TRUE(StepToFirstShot(u));
        Run(1.0f);
        for (size_t i = 0; i < row.size(); ++i) {
            ASSERT_EQ(row[i]->hits.size(), 1u) << i;
            EXPECT_FLOAT_EQ(row[i]->hits[0].damage, k.expected[i]) << i;
        }
        EXPECT_TRUE(Bullets().empty()) << "the line shot lingers";
        world().Destroy(u->gameObject());
        for (FakeEnemy* e : row) world().Destroy(e->gameObject());
        Step();
    }
}

// Every shipped unit and its shipped bullets, normal and upgraded: whatever a shot leaves
// behind is gone a few seconds later, so nothing piles up over a long battle.
TEST_F(UnitVariantsTest, NoShippedShotOutlivesAFewSeconds) {
    AddResource("Data/Characters/UnitData.xml", VariantCatalogue(300, 0));
    StartBattle();
    for (int n = 1; n <= 14; ++n) {
        for (bool upgraded : {false, true}) {
            SCOPED_TRACE(Id(n) + (upgraded ? " upgraded" : ""));
            // An enemy without a body: in reach, never struck, so every shot flies or expires.
            FakeEnemy* target = Enemy({kPositionX[3], kLaneY[1], 0}, 1, {0, 0});
            UnitController* u = Place(Id(n), 1, {kPositionX[1], kLaneY[1], 0}, upgraded);
            ASSERT_NE(u, nullptr);
            ASSERT_TRUE(StepToFirstShot(u));
            u->CancelInvoke("ShootController");
            size_t most = 0;
            for (int f = 0; f < 300; ++f) {
                most = std::max(most, Bullets().size());
                Step();
            }
            EXPECT_GE(most, 1u) << "the shot never showed";
            EXPECT_TRUE(Bullets().empty());
            world().Destroy(u->gameObject());
            world().Destroy(target->gameObject());
            Step();
        }
    }
}

// A chaining caster whose template lacks its spawn points and whose bullets are missing: it
// warns once for each, fires nothing and carries on.
class BareChainUnitTest : public ChainShotTest {
  protected:
    void SetUp() override {
        ChainShotTest::SetUp();
        AddResource("Prefabs/Characters/Units/Unit_15.xml", R"(<Template format="1">
  <Object tag="Unit"><BoxCollider size="100,100"/><Unit12 unitID="15"/></Object>
</Template>)");
        AddResource("Data/Characters/UnitData.xml", VariantCatalogue(300, 0, {"15"}));
        StartBattle();
        kv::Log::SetCapture(&log);
    }
    void TearDown() override {
        kv::Log::SetCapture(nullptr);
        ChainShotTest::TearDown();
    }
    std::string log;
};

TEST_F(BareChainUnitTest, WarnsOnceForEachMissingPieceAndFightsOn) {
    Enemy({kPositionX[3], kLaneY[1], 0}, 1);
    Enemy({kPositionX[3], kLaneY[2], 0}, 2);
    std::vector<UnitController*> units;
    for (int lane : {1, 3}) units.push_back(Place("15", lane, {kPositionX[1], kLaneY[lane], 0}, true));
    Enemy({kPositionX[3], kLaneY[3], 0}, 3);
    Run(6.0f);
    for (UnitController* u : units) {
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->status.CurrentShoot, 2);
    }
    EXPECT_TRUE(Bullets().empty());
    for (const char* missing : {"\"Unit_15\" has no child \"UpgradeSpawnBullet\"",
                                "no bullet template \"Prefabs/Bullets/Bullet_15\""}) {
        SCOPED_TRACE(missing);
        const size_t first = log.find(missing);
        ASSERT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << "warned twice";
    }
}

}  // namespace
