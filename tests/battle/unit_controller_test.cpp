// The unit behaviour on a small battlefield: reach, the shot rhythm, the in-battle upgrade by
// holding the unit, enemy weapons and poison, removal and death, sprites and draw order.
#include "battle/unit_controller.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "battle/bullets/bullet_controller.hpp"
#include "core/audio_controller.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "unit_battle_fixture.hpp"

namespace {

using unit_battle::FakeEnemy;
using unit_battle::kLaneY;
using unit_battle::kPositionX;
using unit_battle::kPrice;

// Each test starts on a battlefield whose first frame has already run. The helpers drive the unit
// as a player would, through scripted pointer input and stepped frames, and the tests read the
// unit's public state back directly.
class UnitControllerTest : public unit_battle::UnitBattleFixture {
  protected:
    // The base SetUp must come first: it registers the scene and templates that StartBattle loads.
    // A fatal assertion inside StartBattle fails SetUp, and the test body is then skipped.
    void SetUp() override {
        UnitBattleFixture::SetUp();
        StartBattle();
    }

    // An empty reference counts as hidden, so EXPECT_FALSE(Shown(...)) also passes when the object
    // does not exist. Only the object's own active flag is read, not its parents'.
    static bool Shown(const kv::Ref<kv::GameObject>& o) { return o && o->activeSelf(); }
    template <class T>
    static bool Shown(const kv::Ref<T>& c) {
        return c && c->gameObject()->activeSelf();
    }

    // Presses on the unit, holds for `seconds` of game time and releases.
    void Hold(UnitController* u, float seconds) {
        // The press happens before the timed run, so the hold lasts `seconds` plus the few frames
        // the script itself takes.
        Press(u);
        Run(seconds);
        script().Release();
        RunScript();
    }
    // Leaves the pointer down, so a test can look at the unit in the middle of a hold. The caller
    // has to script the release. The screen point is taken once, from where the unit stands at the
    // press.
    void Press(UnitController* u) {
        script().Press(ScreenOf(u->gameObject()));
        RunScript();
    }

    // Steps frame by frame until the unit has fired `shots` shots (a bounded number of frames).
    bool RunUntilShots(UnitController* u, int shots) {
        // `shots` is the unit's total count, not a number of further shots. The limit of 600
        // frames is 10 s at 60 frames a second, so a unit that never fires fails the test instead
        // of hanging it.
        for (int i = 0; i < 600 && u->status.CurrentShoot < shots; ++i) Step();
        return u->status.CurrentShoot >= shots;
    }

    // Counts the object itself and its whole subtree, so a test need not know under which child an
    // effect hangs.
    static int CountNamed(kv::GameObject* obj, const std::string& name) {
        int n = obj->name() == name ? 1 : 0;
        for (kv::GameObject* c : obj->children()) n += CountNamed(c, name);
        return n;
    }
};

TEST_F(UnitControllerTest, ReachIsTheRangeOverAHundredTimesTheDistanceInFrontInTheOwnLane) {
    struct Case {
        const char* what;
        kv::Vec2 enemy;  // world point; the unit stands at the origin
        int lane;
        bool inReach;
    };
    // Range 300 gives a reach of 3 world units, and the limit is exclusive: 2.99 is in, 3.0 is
    // out. Being level in x still counts as in front, while half a unit behind does not, however
    // near it is.
    const Case cases[] = {
        {"2.99 ahead", {2.99f, 0}, 1, true},      {"3.0 ahead", {3.0f, 0}, 1, false},
        {"level with the unit", {0, 0}, 1, true}, {"straight above", {0, 2.5f}, 1, true},
        {"walked past", {-0.5f, 0}, 1, false},    {"near, in another lane", {1.0f, 0}, 2, false},
    };
    UnitController* u = PlaceUnit(1, kv::Vec3{kPositionX[1], kLaneY[1], 0});
    ASSERT_NE(u, nullptr);
    u->CancelInvoke();  // the reach check alone
    // The battle root scales by 1/360. Outside it, local positions are world units, so the
    // distances in the table apply as written; the enemies below are made as scene roots for the
    // same reason.
    u->gameObject()->SetParent(nullptr, false);
    u->gameObject()->transform().SetLocalPosition({0, 0, 0});
    u->data.Range = 300;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FakeEnemy* e = MakeEnemy({k.enemy.x, k.enemy.y, 0}, k.lane, false);
        // Starts from the opposite answer, so the check has to write the flag itself; a call that
        // did nothing would fail every case.
        u->status.IsCanShoot = !k.inReach;
        u->CheckIsCanShoot();
        EXPECT_EQ(u->status.IsCanShoot, k.inReach);
        // The lane must be empty again before the next case, or the enemy at 2.99 would still be
        // found in reach when the one at 3.0 is tested.
        lanes->RemoveCharacterAtLane(k.lane, e->gameObject());
        world().Destroy(e->gameObject());
    }
    // Nothing in the lane at all.
    u->status.IsCanShoot = true;
    u->CheckIsCanShoot();
    EXPECT_FALSE(u->status.IsCanShoot);
}

TEST_F(UnitControllerTest, TheFirstEnemyInReachIsShotAtOnceAlsoAfterAGap) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    // At 60 frames a second a tick takes 15/60 = 0.25 off the countdown, so 7 s lasts 28 ticks,
    // about 5.6 s of game time. That is far longer than this test runs, so a second shot cannot
    // come from the countdown running out.
    u->data.AttackSpeed = 0;  // a 7 s countdown, drawn down 15 x frame time per 0.2 s tick
    // The countdown was worked out from the catalogue's attack speed in the first frame; changing
    // the data has no effect until it is computed again.
    u->SetTimeToShoot();
    // 500 pixels are about 1.39 world units, well within the reach of 3.
    FakeEnemy* e = MakeEnemy({kPositionX[1] + 500, kLaneY[1], 0}, 1);

    Run(0.25f);  // the first tick comes 0.2 s after activation
    EXPECT_EQ(u->status.CurrentShoot, 1);
    Run(1.0f);  // the countdown holds the second shot back
    EXPECT_EQ(u->status.CurrentShoot, 1);

    lanes->RemoveCharacterAtLane(1, e->gameObject());
    // 0.3 s covers at least one 0.2 s tick, so the unit notices that its lane is empty. That gap
    // is what makes the next enemy count as a first one.
    Run(0.3f);
    EXPECT_EQ(u->status.CurrentShoot, 1);
    lanes->SetCharacterAtLane(e->gameObject(), 1);
    // 13 frames, just over one tick, so the check falls inside whatever the phase of the tick. The
    // long countdown is still mostly unspent, so this shot is owed to the gap alone.
    Run(0.21f);
    EXPECT_EQ(u->status.CurrentShoot, 2);

    // Each shot fired one bullet from the normal spawn point with the unit's damage, and
    // credited the shot's experience.
    const std::vector<kv::GameObject*> bullets = Bullets();
    // Both bullets can still be counted because the plain template has movement 0: they stay at
    // the spawn point, 460 pixels short of the enemy, and hit nothing.
    ASSERT_EQ(bullets.size(), 2u);
    const kv::Vec3 spawn = u->normalSpawnBullet->transform().position();
    for (kv::GameObject* b : bullets) {
        EXPECT_FLOAT_EQ(b->GetComponent<BulletController>()->damage, u->data.Damage);
        EXPECT_NEAR(b->transform().position().x, spawn.x, 1e-5f);
        EXPECT_NEAR(b->transform().position().y, spawn.y, 1e-5f);
    }
    EXPECT_FLOAT_EQ(battle->expOfUnits["01"], 2 * 5.0f);
    // The ammunition starts at the catalogue's -1 and drops by one per shot, here to -3. A
    // negative count does not stop the unit from firing.
    EXPECT_EQ(u->status.CurrentAmmo, -1 - 2);
}

TEST_F(UnitControllerTest, TheCountdownIsSevenLessATenthOfTheAttackSpeedAtLeastAFifth) {
    struct Case {
        float attackSpeed, countdown;
    };
    UnitController* u = MakeUnit();
    ASSERT_NE(u, nullptr);
    // 7 - 69/10 leaves 0.1, which is kept as it is. At 70 the difference is 0 and at 75 it is
    // -0.5; both become 0.2. An attack speed of 30 gives 7 - 3 = 4.
    for (Case k : {Case{69, 0.1f}, Case{70, 0.2f}, Case{75, 0.2f}, Case{30, 4.0f}, Case{0, 7.0f}}) {
        SCOPED_TRACE(k.attackSpeed);
        u->data.AttackSpeed = k.attackSpeed;
        u->SetTimeToShoot();
        EXPECT_NEAR(u->timeToShoot, k.countdown, 1e-5f);
    }
}

TEST_F(UnitControllerTest, TheUpgradeIsOfferedFromTheShotThatReachesTheCount) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    MakeEnemy({kPositionX[1] + 500, kLaneY[1], 0}, 1);
    ASSERT_TRUE(RunUntilShots(u, unit_battle::kShotsToUpgrade - 1));
    // Three frames are enough for the unit to refresh its alert, yet shorter than the 0.2 s shot
    // tick, so the third shot cannot slip in before the checks.
    Run(0.05f);
    EXPECT_FALSE(u->status.IsCanUpgrade);
    EXPECT_FALSE(Shown(u->upgradeAlert));
    ASSERT_TRUE(RunUntilShots(u, unit_battle::kShotsToUpgrade));
    Run(0.05f);
    EXPECT_TRUE(u->status.IsCanUpgrade);
    EXPECT_TRUE(Shown(u->upgradeAlert));
    EXPECT_FALSE(Shown(u->shootBar));
    // The label asks twice the card price.
    EXPECT_EQ(u->priceUpgrade->text(), std::to_string(2 * kPrice));
}

TEST_F(UnitControllerTest, HoldingTheUnitUpgradesItOnceForTwiceThePrice) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    // Setting the count directly makes the upgrade due without a fight; the short run below lets
    // the unit notice it and make the offer before the press.
    u->status.CurrentShoot = unit_battle::kShotsToUpgrade;
    battle->gold = 2 * kPrice + 7;
    Run(0.1f);
    const float healthBarY = u->healthBar->gameObject()->transform().localPosition().y;
    const float recordHealth = u->data.Health;

    Press(u);
    Run(1.0f);  // the 0.1 s delay and most of the fill
    EXPECT_FALSE(u->status.IsUpgraded);
    EXPECT_TRUE(u->status.IsUpgrading);
    EXPECT_TRUE(Shown(u->upgradeBar));
    // The price is taken when the bar is full, not when the hold begins, so giving up early costs
    // nothing.
    EXPECT_EQ(battle->gold, 2 * kPrice + 7);
    // The hold now totals 1.25 s, which passes the delay and the rest of the fill. The 107 gold
    // then drops by 100 to 7.
    Run(0.25f);
    EXPECT_TRUE(u->status.IsUpgraded);
    EXPECT_FALSE(u->status.IsCanUpgrade);
    EXPECT_FALSE(Shown(u->upgradeBar));
    EXPECT_EQ(battle->gold, 7);
    EXPECT_GT(u->data.Health, recordHealth);
    // The upgrade raises the maximum health and also fills the unit up to it.
    EXPECT_FLOAT_EQ(u->status.CurrentHealth, u->data.Health);
    EXPECT_FLOAT_EQ(u->healthBar->gameObject()->transform().localPosition().y, healthBarY + 11);

    // Still held, with gold enough for another: the upgrade is offered once only.
    battle->gold = 10 * kPrice;
    // Longer than the 1.25 s the first upgrade took, so a second one would have completed and been
    // paid for by now.
    Run(1.5f);
    script().Release();
    RunScript();
    EXPECT_EQ(battle->gold, 10 * kPrice);
    EXPECT_FALSE(Shown(u->upgradeAlert));
}

TEST_F(UnitControllerTest, ReleasingBeforeTheBarIsFullLosesTheProgress) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    u->status.CurrentShoot = unit_battle::kShotsToUpgrade;
    battle->gold = 2 * kPrice;
    Run(0.1f);
    // Of the 0.5 s, the first 0.1 s is the delay before filling, so the bar reaches about 0.4 s of
    // progress before the release.
    Hold(u, 0.5f);
    Run(0.1f);
    EXPECT_FALSE(u->status.IsUpgraded);
    EXPECT_FALSE(u->status.IsUpgrading);
    EXPECT_FALSE(Shown(u->upgradeBar));
    EXPECT_FLOAT_EQ(u->upgradeBar->value(), 0.0f);
    EXPECT_EQ(battle->gold, 2 * kPrice);
    // 0.8 s more would finish a bar that had kept its 0.4 s.
    Hold(u, 0.8f);
    Run(0.1f);
    EXPECT_FALSE(u->status.IsUpgraded);
    EXPECT_EQ(battle->gold, 2 * kPrice);
}

TEST_F(UnitControllerTest, WithTooLittleGoldTheBarDoesNotFillAndThePriceIsRed) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    u->status.CurrentShoot = unit_battle::kShotsToUpgrade;
    battle->gold = 2 * kPrice - 1;
    Run(0.1f);
    Press(u);
    // A hold of 1.5 s would complete the upgrade if the gold sufficed; at 99 of the 100 needed the
    // bar has to stay at zero.
    Run(1.5f);
    EXPECT_FALSE(u->isEnoughGoldToUpgarde);
    EXPECT_FLOAT_EQ(u->upgradeBar->value(), 0.0f);
    EXPECT_FALSE(u->status.IsUpgraded);
    EXPECT_EQ(battle->gold, 2 * kPrice - 1);
    EXPECT_EQ(u->priceUpgrade->color(), (kv::Color{1, 0, 0, 1}));
    // Enough gold while still held: the bar starts filling from where it stood.
    battle->gold = 2 * kPrice;
    // The delay has already passed during the earlier hold, so 1.2 s is enough to fill the bar
    // from zero. The gold is checked again while the pointer is down, with no new press needed.
    Run(1.2f);
    EXPECT_TRUE(u->status.IsUpgraded);
    EXPECT_EQ(battle->gold, 0);
    script().Release();
    RunScript();
}

TEST_F(UnitControllerTest, ASecondPoisonReplacesTheFirst) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    const float start = u->status.CurrentHealth;
    // The arguments are the duration, the time between ticks and the damage per tick: 10 health
    // each second for 5 s.
    u->GetPoison(5.0f, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(u->status.CurrentHealth, start - 10);  // the first tick is at once
    Run(0.5f);
    u->GetPoison(1.0f, 0.3f, 3.0f);
    EXPECT_EQ(CountNamed(u->gameObject(), "Poison"), 1);
    EXPECT_FLOAT_EQ(u->status.CurrentHealth, start - 10 - 3);
    Run(0.5f);
    EXPECT_EQ(CountNamed(u->gameObject(), "Poison"), 1);
    // Six seconds have now passed since the first poison, more than its whole 5 s, so any tick
    // left over from it would show in the health.
    Run(5.0f);
    // At once, then at 0.3, 0.6 and 0.9 s; the first poison's ticks never came.
    EXPECT_FLOAT_EQ(u->status.CurrentHealth, start - 10 - 4 * 3);
    EXPECT_EQ(CountNamed(u->gameObject(), "Poison"), 0);
}

TEST_F(UnitControllerTest, EnemyWeaponsHurtWithTheirOwnersDamageAndTheFreezingOneFreezes) {
    struct Case {
        const char* weaponName;
        const char* tag;
        float loss;
        bool freezes;
    };
    // The tag decides whether a weapon hurts at all, and the name whether it also freezes. An
    // untagged object does nothing, even when its name contains "Enemy".
    const Case cases[] = {
        {"Weapon", "WeaponEnemy", 7, false},
        {"WeaponEnemyFreeze", "WeaponEnemy", 7, true},
        {"Weapon", "Untagged", 0, false},
        {"PoisonEnemy", "Untagged", 0, false},  // no poison cloud behaviour in this build
    };
    int position = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.weaponName);
        UnitController* u = PlaceUnit(2, position);
        ASSERT_NE(u, nullptr);
        const float start = u->status.CurrentHealth;
        // Lane 0 registers the owner in no lane, so the unit does not shoot at it, and 300 pixels
        // away on both axes its own collider stays clear of the unit.
        FakeEnemy* owner = MakeEnemy({kPositionX[position] + 300, kLaneY[2] + 300, 0}, 0);
        // Only the owner carries the damage. A loss of 7 therefore shows that the unit looked it
        // up from the weapon's parent.
        owner->data.Damage = 7;
        kv::GameObject* weapon = world().CreateObject(k.weaponName, owner->gameObject());
        weapon->SetTag(k.tag);
        weapon->AddComponent<kv::BoxCollider>()->SetSize({20, 20});
        // Sets the world position, which moves the weapon onto the unit while its owner stays
        // where it is.
        weapon->transform().SetPosition(u->transform().position());
        Run(0.05f);
        // The weapon keeps overlapping for several frames, yet the loss is a single hit: touching
        // counts once, on entry.
        EXPECT_FLOAT_EQ(u->status.CurrentHealth, start - k.loss);
        EXPECT_EQ(u->status.IsFreezing, k.freezes);
        EXPECT_EQ(Shown(u->freezeEffect), k.freezes);
        if (k.freezes) {
            Run(u->freezeTime + 0.1f);
            EXPECT_FALSE(u->status.IsFreezing);
            EXPECT_FALSE(Shown(u->freezeEffect));
        }
        // Earlier units and weapons stay on the field. Positions are 150 pixels apart, so a 20
        // pixel weapon cannot reach the 100 pixel collider of the neighbouring unit.
        ++position;
    }
}

TEST_F(UnitControllerTest, AFrozenUnitNeitherShootsNorCountsDown) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    MakeEnemy({kPositionX[1] + 500, kLaneY[1], 0}, 1);
    // Frozen before its first 0.2 s tick, so a single shot in the next 0.9 s would mean that the
    // freeze had not held.
    u->GetFreeze(1.0f);
    Run(0.9f);
    EXPECT_EQ(u->status.CurrentShoot, 0);
    EXPECT_FLOAT_EQ(u->animator->speed(), 0.0f);
    // 1.3 s in all, so 0.3 s after the thaw: room for at least one tick, perhaps two, hence the
    // check for one shot or more.
    Run(0.4f);
    EXPECT_GE(u->status.CurrentShoot, 1);
    EXPECT_FLOAT_EQ(u->animator->speed(), 1.0f);
}

TEST_F(UnitControllerTest, ADraggedUnitDoesNotShootAndIsDrawnOnTop) {
    // A unit that was never activated stands for one still in the player's hand. The extra 0.7
    // pixel tests the draw order later: the y of 200.7 has to be cut to 200, not rounded to 201.
    UnitController* u = MakeUnit({kPositionX[1], kLaneY[1] + 0.7f, 0});
    ASSERT_NE(u, nullptr);
    u->status.CurrentLane = 1;
    MakeEnemy({kPositionX[1] + 300, kLaneY[1], 0}, 1);
    Run(1.0f);
    EXPECT_EQ(u->status.CurrentShoot, 0);
    EXPECT_EQ(u->spriteRenderer->sortingOrder(), 1000);

    u->SetActive(true);
    Run(0.25f);
    EXPECT_EQ(u->status.CurrentShoot, 1);
    // Here -1200. A larger y gives a smaller order, so units in upper lanes are drawn behind those
    // in lower ones.
    EXPECT_EQ(u->spriteRenderer->sortingOrder(), -1000 - static_cast<int>(kLaneY[1]));
}

TEST_F(UnitControllerTest, ADropBeforeTheFirstFrameActivatesWithTheCatalogueStats) {
    struct Case {
        std::vector<bool> calls;  // SetActive before the first frame, in order
        bool active;
    };
    // The last call before the first frame wins: activating and then deactivating leaves the unit
    // inactive.
    const Case cases[] = {{{true}, true}, {{true, false}, false}, {{false}, false}};
    int position = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(position);
        // Instantiated by hand because MakeUnit would already run the first frame, and the calls
        // to SetActive have to come before it.
        kv::GameObject* obj = Master::LoadUnitTemplate("01").Instantiate(battle->unitsRoot.Get(), &world());
        obj->transform().SetLocalPosition({kPositionX[position], kLaneY[2], 0});
        auto* u = obj->GetComponent<UnitController>();
        lanes->SetCharacterAtLane(obj, 2);
        u->status.CurrentLane = 2;
        for (bool on : k.calls) u->SetActive(on);
        FakeEnemy* e = MakeEnemy({kPositionX[position] + 400, kLaneY[2], 0}, 2);
        // The first frame, in which the unit loads its stats and carries out the activation asked
        // for earlier.
        Step();
        EXPECT_EQ(u->status.IsActive, k.active);
        EXPECT_EQ(u->IsInvoking("ShootController"), k.active);
        if (k.active) {
            EXPECT_EQ(u->priceUpgrade->text(), std::to_string(2 * kPrice));
            EXPECT_NEAR(u->timeToShoot, 0.2f, 1e-5f);  // from the catalogue's AttackSpeed 70
        }
        Run(0.25f);
        EXPECT_EQ(u->status.CurrentShoot, k.active ? 1 : 0);
        // Takes the enemy out of the lane so that the next case meets only its own; otherwise it
        // would still stand in front of the following position.
        lanes->RemoveCharacterAtLane(2, e->gameObject());
        ++position;
    }
}

TEST_F(UnitControllerTest, TheSpriteComesFromTheUnitsFolderForItsStateActionAndFrame) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    // Only the last part of the animator's frame name is kept. With the clip frame
    // "Textures/Clips/Idle/1", the folder "Normal/" and the action "Idle", the result ends in
    // "Unit_01/Normal/Idle/1".
    auto expected = [&](const char* folder, const char* action) {
        const std::string& frame = u->animator->CurrentFrameName();
        return std::string("Textures/Characters/Units/Unit_01/") + folder + action + "/" +
               frame.substr(frame.rfind('/') + 1);
    };
    // Through several frames of the idle loop, the animator showing its own frames in between.
    for (int i = 0; i < 15; ++i) {
        Step();
        ASSERT_EQ(u->spriteRenderer->sprite(), expected("Normal/", "Idle"));
    }
    const std::string first = u->spriteRenderer->sprite();
    // Exactly one clip frame. The idle loop has two, so running for 0.2 s would come back to the
    // same sprite.
    Run(0.1f);
    EXPECT_NE(u->spriteRenderer->sprite(), first);  // the next frame of the loop

    MakeEnemy({kPositionX[1] + 500, kLaneY[1], 0}, 1);
    ASSERT_TRUE(RunUntilShots(u, 1));
    Step();
    EXPECT_EQ(u->spriteRenderer->sprite(), expected("Normal/", "Shoot"));

    u->status.IsUpgraded = true;
    Step();
    // A prefix test: rfind from position 0 can match only at the start. The action and frame are
    // left open, since the shot clip may have moved on.
    EXPECT_EQ(u->spriteRenderer->sprite().rfind("Textures/Characters/Units/Unit_01/Upgrade/", 0), 0u)
        << u->spriteRenderer->sprite();
}

TEST_F(UnitControllerTest, AnUpgradedUnitFiresTheUpgradeBulletFromTheUpgradeSpawnPoint) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    u->status.IsUpgraded = true;
    MakeEnemy({kPositionX[1] + 500, kLaneY[1], 0}, 1);
    // Stops in the frame of the first shot, so exactly one bullet is expected below.
    ASSERT_TRUE(RunUntilShots(u, 1));
    Step();
    const std::vector<kv::GameObject*> bullets = Bullets();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->name(), "Bullet_01_Upgrade");
    const kv::Vec3 spawn = u->upgradeSpawnBullet->transform().position();
    // Only y is compared because this bullet flies off along x. The two spawn points differ by 10
    // pixels in y, about 0.028 world units, far more than the tolerance.
    EXPECT_NEAR(bullets[0]->transform().position().y, spawn.y, 1e-5f);
}

TEST_F(UnitControllerTest, TouchingARemoveIconRemovesTheUnitAsADeath) {
    // An enemy in another lane keeps the battle from ending.
    MakeEnemy({1200, kLaneY[3], 0}, 3);
    // This overload also enters the unit at its build position, so the test can check that death
    // frees the position as well as the lane.
    UnitController* u = PlaceUnit(1, 2);
    ASSERT_NE(u, nullptr);
    // A kv::Ref turns false once its object is destroyed, which makes it usable after the fade,
    // when the plain pointer `u` no longer is.
    kv::Ref<kv::GameObject> obj(u->gameObject());
    u->ShowRemoveIconUnit(true);
    script().Tap(ScreenOf(u->gameObject()));
    RunScript();
    EXPECT_TRUE(u->action.Dead);
    EXPECT_EQ(battle->unitsDead, 1);
    EXPECT_EQ(lanes->GetUnitAtPosition(Position(1, 2)), nullptr);
    EXPECT_TRUE(lanes->GetCharactersInLaneByTag(1, "Unit").empty());
    EXPECT_FALSE(Shown(u->general));
    // A second call on a dying unit must not count another death.
    u->Dead();
    EXPECT_EQ(battle->unitsDead, 1);
    // The death clip (0.1 s), then a one-second fade.
    Run(0.6f);
    ASSERT_TRUE(obj);
    EXPECT_LT(u->spriteRenderer->color().a, 1.0f);
    Run(0.7f);
    EXPECT_FALSE(obj);
}

TEST_F(UnitControllerTest, AUnitWithoutHealthDiesOnItsNextHealthTick) {
    MakeEnemy({1200, kLaneY[3], 0}, 3);
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    // GetHit only lowers the health. The death follows from a periodic check, so the unit is still
    // alive right after the call.
    u->GetHit(u->status.CurrentHealth);
    EXPECT_FALSE(u->action.Dead);
    Run(0.05f);
    EXPECT_TRUE(u->action.Dead);
    EXPECT_EQ(battle->unitsDead, 1);
    EXPECT_EQ(lanes->GetUnitAtPosition(Position(1, 1)), nullptr);
}

TEST_F(UnitControllerTest, TheHealthBarShowsWhileHurtAndFollowsTheHealth) {
    UnitController* u = PlaceUnit(1, 1);
    ASSERT_NE(u, nullptr);
    Run(0.1f);
    EXPECT_FALSE(Shown(u->healthShootBar));
    // At full health the bars are hidden. Losing half brings them up, and 0.1 s lets the bar sink
    // only part of the way towards 0.5.
    u->GetHit(u->data.Health / 2);
    Run(0.1f);
    EXPECT_TRUE(Shown(u->healthShootBar));
    EXPECT_GT(u->healthBar->value(), 0.5f);  // it sinks by the frame time per tick
    Run(1.0f);
    EXPECT_FLOAT_EQ(u->healthBar->value(), 0.5f);
}

}  // namespace

namespace {

// A unit whose template lacks its named children and the animator: each missing child is one
// warning, and the unit still fights, takes effects and dies.
class BareUnitTest : public unit_battle::UnitBattleFixture {
  protected:
    void SetUp() override {
        UnitBattleFixture::SetUp();
        // The template has to be registered before the battle starts. It keeps unit ID "01", so
        // the bare unit still finds its catalogue stats.
        AddResource("Prefabs/Characters/Units/Unit_Bare.xml", R"(<Template format="1">
  <Object tag="Unit"><UnitController unitID="01"/><BoxCollider size="100,100"/></Object>
</Template>)");
        StartBattle();
        // Capturing starts after the battle has loaded, so the log holds only what the units and
        // the test itself cause.
        kv::Log::SetCapture(&log);
    }
    void TearDown() override {
        // The logger holds a pointer to the `log` member, so it is detached before the fixture is
        // torn down.
        kv::Log::SetCapture(nullptr);
        UnitBattleFixture::TearDown();
    }
    std::string log;
};

TEST_F(BareUnitTest, MissingPiecesWarnOnceAndTheUnitStillFightsAndDies) {
    MakeEnemy({1200, kLaneY[3], 0}, 3);  // keeps the battle going
    std::vector<UnitController*> units;
    // Two units with the same gaps: one warning for each missing child has to cover both.
    for (int i = 1; i <= 2; ++i) {
        kv::GameObject* obj =
            Master::LoadTemplate("Characters/Units/Unit_Bare").Instantiate(battle->unitsRoot.Get());
        ASSERT_NE(obj, nullptr);
        obj->transform().SetLocalPosition({kPositionX[i], kLaneY[1], 0});
        units.push_back(obj->GetComponent<UnitController>());
    }
    Step();
    for (UnitController* u : units) {
        lanes->SetCharacterAtLane(u->gameObject(), 1);
        u->status.CurrentLane = 1;
        u->SetActive(true);
    }
    // 500 pixels ahead of the second unit and 650 ahead of the first, about 1.8 world units, so
    // both have it in reach.
    MakeEnemy({kPositionX[2] + 500, kLaneY[1], 0}, 1);
    Run(1.0f);
    for (UnitController* u : units) EXPECT_GE(u->status.CurrentShoot, 1);
    EXPECT_FALSE(Bullets().empty());

    UnitController* u = units[0];
    u->GetFreeze(0.2f);
    u->GetPoison(0.5f, 0.1f, 1.0f);
    // Makes the upgrade due while the unit is frozen and poisoned, so those paths all run without
    // the missing children.
    u->status.CurrentShoot = unit_battle::kShotsToUpgrade;
    Run(0.5f);
    kv::Ref<kv::GameObject> obj(u->gameObject());
    u->GetHit(1000);
    Run(0.1f);
    EXPECT_TRUE(u->action.Dead);
    EXPECT_EQ(battle->unitsDead, 1);
    // Without an animator there is no death clip to wait for; 1.2 s after the fatal hit the object
    // has to be gone.
    Run(1.1f);
    EXPECT_FALSE(obj);

    for (const char* missing :
         {"no child \"Sprite\"", "no child \"NormalSpawnBullet\"", "no child \"UpgradeSpawnBullet\""}) {
        SCOPED_TRACE(missing);
        const size_t first = log.find(missing);
        ASSERT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << "warned twice";
    }
    // The health bar belongs to the general unit template, not to the bare one, so it is found and
    // causes no warning.
    EXPECT_EQ(log.find("no child \"HealthBar\""), std::string::npos) << log;
}

}  // namespace

namespace {

class UnitSoundTest : public unit_battle::UnitBattleFixture {
  protected:
    void SetUp() override {
        UnitBattleFixture::SetUp();
        StartBattle();
        // The shot sound needs an AudioController, so one is added if the battlefield has not
        // already provided it.
        if (!Master::Audio.Get()) world().CreateObject("Audio")->AddComponent<AudioController>();
        audio = world().Service<kv::AudioSystem>();
        ASSERT_NE(audio, nullptr);
        // The null backend plays nothing aloud but lets the test read each channel's clip and
        // volume. With another backend the cast gives null and the setup stops here.
        backend = dynamic_cast<kv::NullAudioBackend*>(&audio->backend());
        ASSERT_NE(backend, nullptr);
    }
    // The volume of the one-shot playing the clip named `clip`, or -1.
    float VolumeOf(const std::string& clip) const {
        // Takes the first channel that is playing the clip. The -1 for "not playing" cannot be
        // mistaken for a volume.
        for (int ch = 0; ch < backend->ChannelCount(); ++ch)
            if (backend->ChannelPlaying(ch) && backend->ChannelClip(ch) == clip)
                return backend->ChannelVolume(ch);
        return -1.0f;
    }
    kv::AudioSystem* audio = nullptr;
    kv::NullAudioBackend* backend = nullptr;
};

TEST_F(UnitSoundTest, TheShotSoundAndItsVolumeFollowTheUnitAndItsUpgrade) {
    struct Case {
        const char* unitID;
        bool upgraded, upgradedClip;
        const char* expected;
        float volume;
    };
    // The upgraded clip needs both an upgraded unit and an existing file: 03 has the file but is
    // not upgraded, 99 is upgraded but has no such file, and both play the base clip. The volume
    // depends on the unit ID: 0.1 for 04, 0.2 for 03, 07 and 08, and 1 for the others here.
    const Case cases[] = {
        {"01", false, true, "snd_unitShoot_01", 1.0f},
        {"03", false, true, "snd_unitShoot_03", 0.2f},
        {"04", true, true, "snd_unitShoot_04_upgraded", 0.1f},
        {"07", false, true, "snd_unitShoot_07", 0.2f},
        {"99", true, false, "snd_unitShoot_99", 1.0f},
        {"08", true, true, "snd_unitShoot_08_upgraded", 0.2f},
        {"12", true, true, "snd_unitShoot_12_upgraded", 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.unitID);
        const std::string base = std::string("Audios/Sounds/UnitShoots/snd_unitShoot_") + k.unitID;
        audio->AddClip(base, 5.0);
        // Unit 99 has no sound files at all; the others may have an upgraded one on disk.
        if (k.upgradedClip) audio->AddClip(base + "_upgraded", 5.0);
        UnitController* u = MakeUnit();
        ASSERT_NE(u, nullptr);
        // The unit is built as "01" and renamed after its first frame, so the other IDs need
        // neither a template nor a catalogue row.
        u->unitID = k.unitID;
        u->status.IsUpgraded = k.upgraded;
        // Silences anything still playing from the previous case, since the check expects the list
        // of one-shots to hold exactly one name.
        audio->StopSound();
        u->PlayShootSound();
        EXPECT_EQ(audio->PlayingOneShots(), std::vector<std::string>{k.expected});
        EXPECT_FLOAT_EQ(VolumeOf(k.expected), k.volume);
        world().Destroy(u->gameObject());
    }
}

}  // namespace
