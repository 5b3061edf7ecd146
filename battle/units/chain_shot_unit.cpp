/*
 * Fires one delayed bolt through the inherited shot helpers and, for an upgraded unit, schedules a
 * second step that scans the lanes and stretches a beam to enemies outside its own lane. Targets
 * are picked when the delay ends, so their positions are those of that moment. Subclasses supply
 * the chain factor.
 */
#include "battle/units/chain_shot_unit.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "battle/bullets/bullet_controller.hpp"
#include "battle/enemy_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

KV_REGISTER_TYPE(ChainShotUnit, UnitController) {}

void ChainShotUnit::Shoot() {
    if (!IsReadyToShoot(false)) return;
    BeginShot(kAnimatorSpeed);
    CreateBullet(kBoltLifetime, kShotDelay);
    // The bolt of that moment plays the shot sound; the beams have none of their own.
    if (status.IsUpgraded) Master::WaitAndDo(kShotDelay, [this] { UpgradeShoot(); }, this);
}

void ChainShotUnit::UpgradeShoot() {
    const LaneController* lanes = Master::Lane.Get();
    if (!lanes) return;
    const kv::Vec3 me = transform().position();
    // Beams leave from the spawn object, or from the unit without one; range is measured from the
    // unit either way.
    const kv::GameObject* spawn = upgradeSpawnBullet.Get();
    const kv::Vec3 from = spawn ? spawn->transform().position() : me;
    const float reach = kRangeFactor * data.Range;
    const float factor = ChainFactor();
    int chained = 0;
    for (kv::GameObject* enemy : lanes->GetCharactersAtAllLaneByTag(BulletController::kEnemyTag)) {
        const kv::Vec3 at = enemy->transform().position();
        if (at.x < me.x) continue;  // it has walked past
        const EnemyController* e = enemy->GetComponent<EnemyController>();
        if (!e || e->status.CurrentLane == status.CurrentLane) continue;
        // Strict test: with Range 100 and factor 70, distance 1.9 passes (140 > 133) but 2 fails
        // (140 > 140).
        if (!(reach > factor * kv::Vec3::Distance(me, at))) continue;
        FireBeam(from, at);
        if (++chained == kMaxChained) break;
    }
}

void ChainShotUnit::FireBeam(kv::Vec3 from, kv::Vec3 to) {
    const ObjectTemplate& pf = BulletTemplate();
    GameplayController* battle = Master::Gameplay.Get();
    kv::GameObject* root = battle ? battle->gameplayRoot.Get() : nullptr;
    kv::GameObject* beam = pf.Instantiate(root, &world());
    if (!beam) return;
    if (auto* b = beam->GetComponent<BulletController>()) {
        b->damage = data.Damage;
        b->isCrit = false;
    }
    kv::Transform& t = beam->transform();
    t.SetPosition(from);
    t.SetRotation(AngleInDeg(from, to));
    // Only x is stretched, so the rotated beam lengthens towards its enemy: distance 2 gives scale
    // 1.4.
    t.SetLocalScale({kBeamStretch * kv::Vec3::Distance(from, to), 1.0f, 1.0f});
    world().Destroy(beam, kBeamLifetime);
}

float ChainShotUnit::AngleInRad(kv::Vec3 vec1, kv::Vec3 vec2) {
    // atan2 keeps the quadrant and gives 0 for equal points, without dividing.
    return std::atan2(vec2.y - vec1.y, vec2.x - vec1.x);
}

float ChainShotUnit::AngleInDeg(kv::Vec3 vec1, kv::Vec3 vec2) {
    return AngleInRad(vec1, vec2) * 180.0f / std::numbers::pi_v<float>;
}
