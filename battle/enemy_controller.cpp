/*
 * Drives one enemy from its creation to its removal. Start fetches its record by enemyID and sets
 * three repeating timers, which decide on walking, attacking and health; Update moves the body and
 * runs the callbacks of finished clips. These parts meet in status, action and stopAllAction: the
 * first holds health, freeze and attack state, the second the current pose, and the third, once
 * set, makes the timers and actions return at once. Death, escape and a missing record each set
 * that flag and take the enemy off its lane before the object is destroyed.
 */
#include "battle/enemy_controller.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "battle/enemy_data_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "battle/level_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "progression/quest_data_controller.hpp"
#include "screens/ui_controller_gameplay.hpp"

KV_REGISTER_TYPE(EnemyController, kv::Behaviour) {
    // Start passes three of these method names to InvokeRepeating as text, so a renamed method
    // needs its string changed in both places.
    t.Field("enemyID", &EnemyController::enemyID)
        .Field("weaponName", &EnemyController::weaponName)
        .Field("timeUpdate", &EnemyController::timeUpdate)
        .Field("isAutoSetSprite", &EnemyController::isAutoSetSprite)
        .Field("healthBarHeight", &EnemyController::healthBarHeight)
        .Method("WalkController", &EnemyController::WalkController)
        .Method("AttackController", &EnemyController::AttackController)
        .Method("HealthController", &EnemyController::HealthController)
        .Method("GetFreeze", &EnemyController::GetFreeze)
        .Method("OnTouching", &EnemyController::OnTouching)
        .Method("OnTriggerEnter2D", &EnemyController::OnTriggerEnter2D)
        .Method("SetTimeToAttack", &EnemyController::SetTimeToAttack)
        .Method("Idle", &EnemyController::Idle)
        .Method("Walk", &EnemyController::Walk)
        .Method("Attack", &EnemyController::Attack)
        .Method("Dead", &EnemyController::Dead)
        .Method("DropGoldController", &EnemyController::DropGoldController)
        .Method("RemoveAllEffect", &EnemyController::RemoveAllEffect);
}

namespace {

// Indexed by the number SpriteController derives from action, so the order here must match the
// order there.
constexpr const char* kActionNames[4] = {"Idle", "Walk", "Attack", "Dead"};

void Hide(kv::GameObject* obj) {
    if (obj) obj->SetActive(false);
}

// The result is a view into the caller's text and must not outlive it. Text of nothing but spaces
// and tabs gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

void EnemyController::WarnMissing(std::string_view what) const {
    const std::string name = gameObject() ? gameObject()->name() : std::string("?");
    // The name and the missing part together form the key, so enemies that share a name and a gap
    // share one warning.
    std::string message = "EnemyController: \"" + name + "\" has no ";
    message += what;
    kv::Log::WarningOnce(message, message);
}

void EnemyController::SetActionStatus(std::string_view actionType) {
    // Resetting first keeps the poses exclusive; an unknown word leaves none set, and
    // SpriteController then passes an empty action name.
    action = Action{};
    if (actionType == "Idle")
        action.Idle = true;
    else if (actionType == "Walk")
        action.Walk = true;
    else if (actionType == "Attack")
        action.Attack = true;
    else if (actionType == "Dead")
        action.Dead = true;
}

// Creation -------------------------------------------------------------------------------------

void EnemyController::Awake() {
    kv::GameObject* self = gameObject();

    if (ObjectTemplate overlay = Master::LoadTemplate(kGeneralTemplate))
        general = overlay.Instantiate(self, &world());
    if (!general) WarnMissing(std::string("overlay template \"Prefabs/") + kGeneralTemplate + "\"");

    animator = self->GetComponent<kv::Animator>();
    if (!animator) WarnMissing("animator");
    if (kv::GameObject* sprite = Master::GetChildByName(self, kSpriteChild))
        spriteRenderer = sprite->GetComponent<kv::SpriteRenderer>();
    if (!spriteRenderer) WarnMissing(std::string("child \"") + kSpriteChild + "\" with a sprite renderer");
    weapon = Master::GetChildByName(self, weaponName);
    if (!weapon) WarnMissing("weapon child \"" + weaponName + "\"");
    if (kv::GameObject* freeze = Master::GetChildByName(self, kFreezeEffectChild))
        freezeEffect = freeze->GetComponent<kv::SpriteWidget>();
    if (!freezeEffect) WarnMissing(std::string("child \"") + kFreezeEffectChild + "\" with a sprite widget");
    if (kv::GameObject* bar = Master::GetChildByName(self, kHealthBarChild))
        healthBar = bar->GetComponent<kv::Slider>();
    if (!healthBar) WarnMissing(std::string("child \"") + kHealthBarChild + "\" with a slider");

    if (freezeEffect) Hide(freezeEffect->gameObject());
    Hide(weapon.Get());
    if (kv::Slider* bar = healthBar.Get()) {
        bar->SetValue(1.0f);
        // Zero or less means the template's own height stays.
        if (healthBarHeight > 0.0f) {
            kv::Vec3 p = bar->gameObject()->transform().localPosition();
            p.y = healthBarHeight;
            bar->gameObject()->transform().SetLocalPosition(p);
        }
        // Hidden while health is full; HealthController shows it once the ratio leaves 1.
        Hide(bar->gameObject());
    }
    critical = Master::LoadTemplate(kCriticalTemplate);
    if (!critical)
        WarnMissing(std::string("template \"Prefabs/") + kCriticalTemplate + "\" for critical hits");

    // Comes last so that a derived enemy finds the weapon, animator and sprite already looked up.
    OnAwake();
}

// First frame ----------------------------------------------------------------------------------

void EnemyController::Start() {
    const EnemyDataController* enemies = Master::EnemyData.Get();
    const LevelController* level = Master::Level.Get();
    std::optional<EnemyData> grown;
    if (enemies)
        grown = enemies->GetEnemyDataWithUpgradeByID(enemyID, GameplayController::gameDifficult,
                                                     level ? level->currentWave : 0);
    // Everything below relies on the record, so the enemy leaves before any timer has been
    // started.
    if (!grown) {
        LeaveBattleUnknown();
        return;
    }
    data = std::move(*grown);

    Master::WaitAndDo(
        kUnlockCheckDelay, [this] { CheckNewEnemy(); }, this, false);
    // Must be filled before HealthController first runs, since that calls Dead at zero or below.
    status.CurrentHealth = data.Health;
    Walk();
    // Reads data.AttackSpeed, so it has to follow the assignment of data.
    SetTimeToAttack();
    InvokeRepeating("WalkController", timeUpdate, timeUpdate);
    InvokeRepeating("AttackController", timeUpdate, timeUpdate);
    // Same first delay as the others but ten times as often: with a timeUpdate of 0.2 it runs
    // every 0.02 s, which keeps the health bar smooth.
    InvokeRepeating("HealthController", timeUpdate, timeUpdate / 10.0f);
    // Comes after the countdown is set, so a derived enemy can replace it.
    OnStart();
}

void EnemyController::LeaveBattleUnknown() {
    const std::string name = gameObject()->name();
    const std::string message =
        Master::EnemyData
            ? "EnemyController: \"" + name + "\": the enemy catalogue has no enemyID \"" + enemyID +
                  "\"; the enemy leaves the battle"
            : "EnemyController: \"" + name + "\": no enemy catalogue; the enemy leaves the battle";
    kv::Log::WarningOnce(message, message);
    // Stops timers and actions until the object is gone. Neither the kill nor the escape counter
    // is touched.
    stopAllAction = true;
    if (LaneController* lanes = Master::Lane.Get())
        lanes->RemoveCharacterAtLane(status.CurrentLane, gameObject());
    world().Destroy(gameObject());
}

// Starts the clip now and strikes after the delay. The end of the clip only brings Idle, so a
// strike that is carried out must see to it that status.IsAttacking is cleared later; otherwise
// the enemy would never walk again.
void EnemyController::BeginDelayedAttack(float delay, std::function<void()> strike) {
    if (stopAllAction || !status.IsCanAttack) return;
    status.IsAttacking = true;
    if (kv::Animator* a = animator.Get()) a->SetSpeed(1.0f);
    SetActionStatus("Attack");
    SetTimeToAttack();
    PlayAnimation("Attack", [this] { Idle(); });
    Master::WaitAndDo(
        delay,
        [this, strike = std::move(strike)] {
            // A dead enemy strikes nothing; neither does one whose target went in the meantime.
            if (!stopAllAction) CheckIsCanAttack();
            if (stopAllAction || !status.IsCanAttack) {
                // No strike follows, so nothing else would clear the flag.
                status.IsAttacking = false;
                return;
            }
            strike();
        },
        this, false);
}

void EnemyController::CheckNewEnemy() {
    EnemyDataController* enemies = Master::EnemyData.Get();
    // False ends it here, so the HUD is told only when the catalogue reports a fresh unlock.
    if (!enemies || !enemies->CheckAndUnlockEnemy(enemyID)) return;
    // Without the battle HUD the enemy is only recorded as met.
    if (UIControllerGameplay* hud = Master::UIGameplay.Get()) hud->SetNewEnemy(enemyID);
}

// Every frame ---------------------------------------------------------------------------------

void EnemyController::Update() {
    // The Walk pose alone is not enough: GetFreeze leaves action as it is, so without the freeze
    // test a frozen enemy would keep sliding.
    if (action.Walk && !status.IsFreezing && !status.IsAttacking)
        transform().TranslateAlongRight(data.MoveSpeed * world().time().DeltaTime() * kMoveFactor);
    if (kv::Animator* a = animator.Get()) {
        if (status.IsFreezing) a->SetSpeed(0.0f);
        // Placed after the freeze so that death wins: at speed 0 the "Dead" clip of an enemy
        // killed while frozen would stand still, and its removal waits for that clip to end.
        if (action.Dead) a->SetSpeed(1.0f);
    }
    watches_.Run(world().time().GameTime(), animator.Get(), *this);
    // A clip callback may have destroyed this enemy, and OnUpdate must not run on it then.
    if (IsDestroyed()) return;
    OnUpdate();
}

void EnemyController::LateUpdate() {
    SpriteController();
    OnLateUpdate();
}

void EnemyController::SpriteController() {
    kv::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite) return;
    if (isAutoSetSprite)
        if (const kv::Animator* a = animator.Get();
            a && !FrameSprite::FrameName(a->CurrentFrameName()).empty()) {
            const int act = action.Idle ? 0 : action.Walk ? 1 : action.Attack ? 2 : action.Dead ? 3 : -1;
            // Built on first use and kept, so a later change of data.EnemyID would not reach the
            // pictures.
            if (spriteFolder_.empty()) spriteFolder_ = kSpriteFolder + data.EnemyID;
            frameSprite_.Show(*sprite, spriteFolder_, act >= 0 ? kActionNames[act] : "",
                              a->CurrentFrameName());
        }
    // The lower an enemy stands, the further in front it is drawn: y = -120.7 is cut to -120 and
    // gives the base plus 120, y = 80 gives the base minus 80.
    sprite->SetSortingOrder(kSortingOrderBase - static_cast<int>(std::trunc(transform().localPosition().y)));
}

// Timers ----------------------------------------------------------------------------------------

void EnemyController::WalkController() {
    if (stopAllAction || status.IsFreezing || status.IsAttacking) return;
    // Uses the reach found by the latest check, so a target that has just gone is noticed only
    // after AttackController has run again.
    action.Walk = !status.IsCanAttack;
    if (action.Walk) Walk();
    // A target is in reach but no attack clip is running: the enemy stands and waits for its
    // countdown.
    if (!action.Walk && !action.Attack && !action.Dead) Idle();
}

// Sets status.IsCanAttack when at least one unit on the enemy's lane is within Range. One hit is
// enough, so the order of the units does not matter.
void EnemyController::CheckIsCanAttack() {
    LaneController* lanes = Master::Lane.Get();
    const int lane = status.CurrentLane;
    if (!lanes || !lanes->isExistCharacterByTagInLane(lane, LaneController::kUnitTag)) {
        status.IsCanAttack = false;
        return;
    }
    // Range is given in hundredths of a position unit and compared strictly: with Range 150, a
    // unit 1.4 away (140) is in reach, one exactly 1.5 away (150) is not.
    const kv::Vec3 self = transform().position();
    bool inReach = false;
    for (kv::GameObject* unit : lanes->GetCharactersInLaneByTag(lane, LaneController::kUnitTag)) {
        const kv::Vec3 at = unit->transform().position();
        // A unit further right has already been passed and is no target; one at the same x still
        // counts.
        if (self.x < at.x) continue;
        // In the plane: z only orders drawing.
        if (data.Range > kv::Vec3::Distance(self, at) * 100.0f) {
            inReach = true;
            break;
        }
    }
    status.IsCanAttack = inReach;
}

// Decides on each tick whether to strike. Reach is refreshed first, because Attack and
// WalkController both act on the flag it sets.
void EnemyController::AttackController() {
    if (stopAllAction || status.IsFreezing) return;
    CheckIsCanAttack();
    if (!status.IsCanAttack) return;
    // The first target is struck at once; the countdown matters only from the second attack on.
    if (!isFirstAttack) {
        Attack();
        isFirstAttack = true;
        return;
    }
    // Reached only with a unit in reach, so the countdown pauses while there is no target and
    // later goes on from where it stopped.
    timeToAttack -= kAttackCountdownFactor * world().time().DeltaTime();
    if (timeToAttack <= 0.0f) Attack();
}

void EnemyController::SetTimeToAttack() {
    // Each point of AttackSpeed takes 0.1 off the wait: with a maximum of 3, speed 10 leaves 2.
    // Only a result of zero or less is replaced by the minimum; a small positive one stands.
    timeToAttack = maxTimeToAttack - 0.1f * data.AttackSpeed;
    if (timeToAttack <= 0.0f) timeToAttack = minTimeToAttack;
}

void EnemyController::HealthController() {
    if (stopAllAction) return;
    // A record without health has nothing to show; it dies below.
    const float ratio = data.Health > 0.0f ? status.CurrentHealth / data.Health : 0.0f;
    if (kv::Slider* bar = healthBar.Get()) {
        // Loss drains step by step while a gain shows at once. After health falls from 1 to 0.5
        // the bar sinks a little on each tick, and a last step that goes below 0.5 is set back to
        // it on the next.
        if (bar->value() > ratio)
            bar->SetValue(bar->value() - kHealthBarDrain * world().time().DeltaTime());
        else
            bar->SetValue(ratio);
        bar->gameObject()->SetActive(ratio != 1.0f);
    }
    // GetHit only subtracts, so this is where lost health becomes death. Several hits between two
    // ticks still give one death.
    if (status.CurrentHealth <= 0.0f) Dead();
}

// Actions ---------------------------------------------------------------------------------------

void EnemyController::Attack() {
    if (stopAllAction || !status.IsCanAttack) return;
    // Holds off walking until the clip's callback clears it.
    status.IsAttacking = true;
    if (kv::Animator* a = animator.Get()) a->SetSpeed(1.0f);
    SetActionStatus("Attack");
    SetTimeToAttack();
    PlayAnimation("Attack", [this] {
        status.IsAttacking = false;
        Idle();
    });
    // The blow is the weapon child being shown: it comes out after kWeaponDelay and goes in again
    // after kWeaponOnTime, apart from the clip's own length.
    Master::WaitAndDo(
        kWeaponDelay,
        [this] {
            // A blow still pending when the enemy died is never struck.
            if (stopAllAction) return;
            if (kv::GameObject* w = weapon.Get()) w->SetActive(true);
            Master::WaitAndDo(
                kWeaponOnTime, [this] { Hide(weapon.Get()); }, this, false);
        },
        this, false);
}

void EnemyController::Idle() {
    // The callback of an attack clip can arrive after death; without this test it would replace
    // the "Dead" pose.
    if (stopAllAction) return;
    if (kv::Animator* a = animator.Get()) a->SetSpeed(1.0f);
    SetActionStatus("Idle");
    PlayAnimation("Idle");
}

void EnemyController::Walk() {
    if (stopAllAction) return;
    if (kv::Animator* a = animator.Get()) a->SetSpeed(kWalkAnimatorSpeed);
    SetActionStatus("Walk");
    PlayAnimation("Walk");
}

void EnemyController::GetHit(float damage, bool isCrit) {
    if (isCrit) {
        // The marker sits on the enemy itself and moves with it.
        if (kv::GameObject* marker = critical.Instantiate(gameObject(), &world()))
            marker->transform().SetPosition(transform().position());
        // A critical hit counts double: 15 becomes 30.
        damage *= 2.0f;
    }
    // May fall below zero; nothing else happens until the next health tick.
    status.CurrentHealth -= damage;
}

void EnemyController::GetFreeze(float timeFreeze) {
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound(kFreezeSound, kFreezeVolume);
    if (kv::SpriteWidget* overlay = freezeEffect.Get()) overlay->gameObject()->SetActive(true);
    // Stops movement, both decision timers and, through Update, the animator. The health timer
    // goes on, so a frozen enemy can still die.
    status.IsFreezing = true;
    if (EffectController* effects = Master::Effect.Get(); effects && freezeEffect)
        effects->Fill(freezeEffect.Get(), kFreezeFillTime, 0.0f, 1.0f);
    // Each freeze ends on its own: the earliest end thaws the enemy.
    Master::WaitAndDo(
        timeFreeze,
        [this] {
            // With a 3 s freeze at 0 s and another at 2 s, this first runs at 3 s and ends both.
            status.IsFreezing = false;
            // Update only ever sets the speed to 0 during a freeze, so it has to be restored here.
            if (kv::Animator* a = animator.Get()) a->SetSpeed(1.0f);
            if (freezeEffect) Hide(freezeEffect->gameObject());
        },
        this, false);
}

void EnemyController::OnTriggerEnter2D(kv::GameObject* other) {
    // A dead enemy has left the battle already and cannot escape as well.
    if (!other || other->name() != kOutOfScreenLeft || stopAllAction) return;
    // Set before anything else, so neither a second contact nor a death can count the same enemy
    // again.
    stopAllAction = true;
    GameplayController* gameplay = Master::Gameplay.Get();
    if (gameplay) gameplay->zombiesEscaped += 1;
    if (LaneController* lanes = Master::Lane.Get())
        lanes->RemoveCharacterAtLane(status.CurrentLane, gameObject());
    // Comes after the counter and the lane have changed, so the check sees the battle without this
    // enemy.
    if (gameplay) gameplay->CheckLevelComplete();
    world().Destroy(gameObject());
}

void EnemyController::Dead() {
    if (!BeginDeath(true)) return;
    PlayAnimation("Dead", [this] { FadeOutAndDestroy(); });
}

// Settles the battle's side of a death: pose, collider, gold, quest, lane and kill count. It
// returns true only on the first call; the caller then plays the clip and must see to the object's
// removal, which is not done here.
bool EnemyController::BeginDeath(bool hideWeapon) {
    if (stopAllAction) return false;
    // Closes the door first: any later call, from the health timer or from an attack, gets false
    // and cannot pay or count twice.
    stopAllAction = true;
    Hide(general.Get());
    if (hideWeapon) Hide(weapon.Get());
    SetActionStatus("Dead");
    kv::GameObject* self = gameObject();
    // Without its collider the body is no longer touched while the clip and the fade still run.
    if (kv::BoxCollider* box = self->GetComponent<kv::BoxCollider>()) self->RemoveComponent(box);
    DropGoldController();
    // Which groan plays changes nothing in the battle: the cosmetic stream.
    if (AudioController* audio = Master::Audio.Get())
        audio->PlaySound(kDeadSound + std::to_string(world().cosmeticRandom().Range(1, 4)), -1.0f);
    if (QuestDataController* quests = Master::QuestData.Get())
        quests->IncreaseProgressValue(QuestDataController::kQuestEnemiesKilled, 1, true);
    if (LaneController* lanes = Master::Lane.Get()) lanes->RemoveCharacterAtLane(status.CurrentLane, self);
    if (GameplayController* gameplay = Master::Gameplay.Get()) {
        gameplay->enemiesKilled += 1;
        // The kill is counted and the lane left before this, so the check already includes this
        // death.
        gameplay->CheckLevelComplete();
    }
    return true;
}

// Last step of a death: the object goes once the sprite has faded out.
void EnemyController::FadeOutAndDestroy() {
    kv::GameObject* self = gameObject();
    kv::TweenHandle fade;
    if (kv::SpriteRenderer* sprite = spriteRenderer.Get())
        fade = kv::Tweens::Fade(sprite->gameObject(), 0.0f, kDeadFadeTime);
    // Without a sprite or a running fade no completion would ever come, so the object goes at
    // once.
    if (!fade.IsActive()) {
        world().Destroy(self);
        return;
    }
    // The fade outlasts this call and the enemy may be removed in the meantime, so the callback
    // holds a handle instead of a bare pointer.
    kv::Ref<kv::GameObject> ref(self);
    fade.OnComplete([ref] {
        if (kv::GameObject* obj = ref.Get()) obj->world().Destroy(obj);
    });
}

// CoinDrop is a list of counts separated by commas, and one entry is picked with equal chance:
// "0,0,1,2" drops nothing half of the time. Repeating a number is the way to give it more weight.
void EnemyController::DropGoldController() {
    std::vector<std::string_view> entries;
    std::string_view rest = data.CoinDrop;
    // Runs at least once, so even an empty text yields one empty entry and the pick below has
    // something to choose from. That empty entry then fails the number check.
    for (;;) {
        const size_t comma = rest.find(',');
        entries.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // Drawn from world().random(), not the cosmetic stream, so an added or dropped draw here
    // shifts what later draws from it give.
    const std::string_view entry =
        Trim(entries[static_cast<size_t>(world().random().Range(0, static_cast<int>(entries.size())))]);
    int count = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), count);
    // Both tests are needed: ec catches text without a leading number and values too large for
    // int, end catches a rest such as the x in "2x".
    if (ec != std::errc() || end != entry.data() + entry.size()) {
        const std::string message = "EnemyController: enemy \"" + data.EnemyID +
                                    "\" has a CoinDrop entry \"" + std::string(entry) +
                                    "\" that is not a whole number; it drops nothing";
        kv::Log::WarningOnce(message, message);
        return;
    }
    // Zero is a valid entry and drops nothing, without a warning.
    if (count <= 0) return;

    ObjectTemplate coin = Master::LoadTemplate(kGoldDropTemplate);
    if (!coin) {
        WarnMissing(std::string("template \"Prefabs/") + kGoldDropTemplate + "\" to drop");
        return;
    }
    const GameplayController* gameplay = Master::Gameplay.Get();
    kv::GameObject* parent = gameplay ? gameplay->gameplayRoot.Get() : nullptr;
    const kv::Vec3 at = transform().position();
    for (int i = 0; i < count; ++i)
        if (kv::GameObject* obj = coin.Instantiate(parent, &world())) obj->transform().SetPosition(at);
}

// Animations ------------------------------------------------------------------------------------

void EnemyController::PlayAnimation(const std::string& animationClipName,
                                    std::function<void()> onAnimationComplete) {
    kv::Animator* a = animator.Get();
    // The clip is already running: it is not restarted and the new callback is dropped, while one
    // stored by the earlier call stays in force.
    if (a && a->IsState(animationClipName)) return;
    if (a) a->Play(animationClipName);
    // Without an animator the clip counts as over at the first check.
    if (onAnimationComplete) watches_.Add(world().time().GameTime(), std::move(onAnimationComplete));
}

// A callback waiting for a clip is lost for good here, even if the enemy is shown again. Hiding
// the enemy during its "Dead" clip would therefore also cancel the fade and the removal.
void EnemyController::OnDisable() {
    // Animation watches are waits: they die when the enemy is hidden.
    watches_.Clear();
}

// Takes away only the overlay; status.IsFreezing stays until the wait started by GetFreeze ends.
void EnemyController::RemoveAllEffect() {
    if (freezeEffect) Hide(freezeEffect->gameObject());
}
