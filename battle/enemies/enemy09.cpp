/*
 * Replaces the close blow with a cloud left in the scene. Attack hands Spit to the base's
 * BeginDelayedAttack, which checks the target again before it strikes; Spit then places the cloud
 * and fills in its poison values.
 */
#include "battle/enemies/enemy09.hpp"

#include <string>

#include "battle/enemies/enemy09_poison.hpp"
#include "battle/gameplay_controller.hpp"
#include "core/master.hpp"
#include "engine/animation/animator.hpp"
#include "engine/scene/game_object.hpp"

KV_REGISTER_TYPE(Enemy09, EnemyController) {
    t.Field("timeEffect", &Enemy09::timeEffect).Field("timePerDamage", &Enemy09::timePerDamage);
}

void Enemy09::OnAwake() {
    poisonCloud = Master::LoadTemplate(kCloudTemplate);
    if (!poisonCloud) WarnMissing(std::string("template \"Prefabs/") + kCloudTemplate + "\" for its poison");
}

void Enemy09::Attack() {
    BeginDelayedAttack(kSpitDelay, [this] {
        Spit();
        // BeginDelayedAttack leaves IsAttacking set after a strike, so it is cleared here; until
        // then, 0.5 + 2 = 2.5 s after the start, the enemy does not walk.
        Master::WaitAndDo(
            kSpitTime, [this] { status.IsAttacking = false; }, this, false);
    });
}

void Enemy09::Spit() {
    const GameplayController* gameplay = Master::Gameplay.Get();
    kv::GameObject* parent = gameplay ? gameplay->enemiesRoot.Get() : nullptr;
    // The fallback is the parent, not the enemy itself, so the cloud is a sibling and does not
    // move along with it.
    if (!parent) parent = gameObject()->parent();
    kv::GameObject* cloud = poisonCloud.Instantiate(parent, &world());
    if (!cloud) return;
    cloud->transform().SetPosition(transform().position());
    if (Enemy09_Poison* poison = cloud->GetComponent<Enemy09_Poison>()) {
        // Plain copies: a cloud already out keeps its values whatever happens to the enemy
        // afterwards.
        poison->damage = data.Damage;
        poison->timeEffect = timeEffect;
        poison->timePerDamage = timePerDamage;
    } else {
        WarnMissing(std::string("Enemy09_Poison behaviour on \"Prefabs/") + kCloudTemplate + "\"");
    }
    cloud->SetActive(true);
}
