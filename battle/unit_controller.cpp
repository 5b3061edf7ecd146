/*
 * Runs a unit through its battle life: shooting, damage, freeze, poison, the hold-to-upgrade
 * gesture and death. SetActive starts four repeating timers that share status, action and the
 * touch flags: one decides on shots, one moves the bars and calls Dead, and one opens the upgrade
 * that doUpgrade then fills from Update. Update also runs the animation watches, whose callbacks
 * bring the unit back to Idle or begin the fade after death. Start loads the stats, so an
 * activation asked for earlier waits until then.
 */
#include "battle/unit_controller.hpp"

#include <cmath>

#include "battle/bullets/bullet_controller.hpp"
#include "battle/enemy_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "battle/lane_controller.hpp"
#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "core/touch_controller.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller_gameplay.hpp"

// Timers and touch events call these methods by their string, so renaming one means changing it
// here and at each place that uses the name.
KV_REGISTER_TYPE(UnitController, kv::Behaviour) {
    t.Field("unitID", &UnitController::unitID)
        .Field("timeUpdate", &UnitController::timeUpdate)
        .Field("freezeTime", &UnitController::freezeTime)
        .Method("ShootController", &UnitController::ShootController)
        .Method("HealthController", &UnitController::HealthController)
        .Method("ReloadController", &UnitController::ReloadController)
        .Method("UpgradeController", &UnitController::UpgradeController)
        .Method("OnTouchIn", &UnitController::OnTouchIn)
        .Method("OnTouching", &UnitController::OnTouching)
        .Method("OnTouchUp", &UnitController::OnTouchUp)
        .Method("PoisonTick", &UnitController::PoisonTick)
        .Method("PoisonEnd", &UnitController::PoisonEnd)
        .Method("OnTriggerEnter2D", &UnitController::OnTriggerEnter2D);
}

namespace {

// The in-battle upgrade lesson: its pointer under the unit, gone by itself after a while.
constexpr float kUpgradeTutorialArrowDrop = 0.2f;
constexpr float kUpgradeTutorialTime = 5.0f;
// Removing a unit during the remove lesson pays this much.
constexpr int kRemoveTutorialGold = 40;

// The unit catalogue's shot constants; its defaults when no catalogue controller is registered.
struct ShotConstants {
    float maxTimeToShoot = 7.0f;
    float minTimeToShoot = 0.2f;
    float expPerShoot = 5.0f;
};

// Lets a unit shoot with sensible timing even without the catalogue controller. The values are
// read anew at each call, so a change in the controller applies from the next shot.
ShotConstants Constants() {
    ShotConstants k;
    if (const UnitDataController* units = Master::UnitData.Get()) {
        k.maxTimeToShoot = units->maxTimeToShoot;
        k.minTimeToShoot = units->minTimeToShoot;
        k.expPerShoot = units->expPerShoot;
    }
    return k;
}

// SpriteController indexes this with act, so the order has to stay Idle, Shoot, Reload, Dead.
constexpr const char* kActionNames[4] = {"Idle", "Shoot", "Reload", "Dead"};
constexpr kv::Color kPriceAffordable{1.0f, 0.92941177f, 0.0f, 1.0f};
constexpr kv::Color kPriceTooDear{1.0f, 0.0f, 0.0f, 1.0f};

void Show(const kv::Ref<kv::GameObject>& obj, bool on) {
    if (kv::GameObject* o = obj.Get()) o->SetActive(on);
}

template <class T>
void Show(const kv::Ref<T>& component, bool on) {
    if (T* c = component.Get()) c->gameObject()->SetActive(on);
}

// unitID decides here, not the catalogue row, so the volume is right even for a unit whose row was
// not found.
float ShootVolume(std::string_view unitID) {
    if (unitID == "03" || unitID == "07" || unitID == "08") return 0.2f;
    if (unitID == "04") return 0.1f;
    return 1.0f;
}

}  // namespace

// Creation ---------------------------------------------------------------------------------

kv::GameObject* UnitController::BindChild(const char* childName) {
    kv::GameObject* child = Master::GetChildByName(gameObject(), childName);
    if (!child) {
        const std::string message =
            "UnitController: \"" + gameObject()->name() + "\" has no child \"" + childName + "\"";
        kv::Log::WarningOnce(message, message);
    }
    return child;
}

void UnitController::Awake() {
    kv::GameObject* self = gameObject();
    animator = self->GetComponent<kv::Animator>();
    if (!animator) animator = self->GetComponentInChildren<kv::Animator>(true);
    if (kv::GameObject* sprite = BindChild("Sprite"))
        spriteRenderer = sprite->GetComponent<kv::SpriteRenderer>();
    boxCollider = self->GetComponent<kv::BoxCollider>();

    // The overlay has to be added before the lookups below, because they search under the unit for
    // the bars and alerts it brings along.
    if (ObjectTemplate overlay = Master::LoadTemplate(kGeneralTemplate)) {
        general = overlay.Instantiate(self, &world());
    } else {
        const std::string message = std::string("UnitController: no template \"Prefabs/") + kGeneralTemplate +
                                    "\"; units go without bars and alerts";
        kv::Log::WarningOnce(message, message);
    }

    normalSpawnBullet = BindChild("NormalSpawnBullet");
    upgradeSpawnBullet = BindChild("UpgradeSpawnBullet");
    healthShootBar = BindChild("HealthShootBar");
    if (kv::GameObject* o = BindChild("HealthBar")) healthBar = o->GetComponent<kv::Slider>();
    if (kv::GameObject* o = BindChild("ShootBar")) shootBar = o->GetComponent<kv::Slider>();
    reloadAlert = BindChild("ReloadAlert");
    upgradeAlert = BindChild("UpgradeAlert");
    // The bar and its sound sit on one object, and doUpgrade drives both.
    if (kv::GameObject* o = BindChild("UpgradeBar")) {
        upgradeBar = o->GetComponent<kv::Slider>();
        upgradeSound_ = o->GetComponent<kv::AudioSource>();
    }
    if (kv::GameObject* o = BindChild("PriceLabelUpgrade")) priceUpgrade = o->GetComponent<kv::Label>();
    if (kv::GameObject* o = BindChild("FreezeEffect")) freezeEffect = o->GetComponent<kv::SpriteWidget>();
    removeIcon = BindChild("RemoveIcon");

    // These parts start hidden until a timer or a touch shows them. Show skips an empty Ref, so a
    // part that was not found does no harm here.
    Show(healthShootBar, false);
    Show(upgradeAlert, false);
    Show(upgradeBar, false);
    Show(freezeEffect, false);
    Show(removeIcon, false);
    OnAwake();
}

void UnitController::Start() {
    if (const UnitDataController* units = Master::UnitData.Get()) {
        // An unknown unitID leaves data at its defaults, and the rest of Start goes on with those.
        if (std::optional<UnitData> row = units->GetUnitDataWithUpgradeByID(unitID)) {
            data = std::move(*row);
        } else {
            const std::string message =
                "UnitController: unit \"" + unitID + "\" is not in the unit catalogue";
            kv::Log::WarningOnce(message, message);
        }
    }
    // Has to follow the lookup: with a CurrentHealth of 0 or less the first HealthController tick
    // would call Dead.
    status.CurrentHealth = data.Health;
    status.CurrentAmmo = data.NumberOfAmmoToReload;
    Idle();
    // Called for its side effect: the template is looked up and kept now rather than at the first
    // shot.
    BulletTemplate();
    OnStart();
    // SpriteController leaves the sprite's picture alone while normalFolder_ is empty, so frames
    // appear from here on.
    normalFolder_ = "Textures/Characters/Units/Unit_" + data.UnitID + "/Normal";
    upgradeFolder_ = "Textures/Characters/Units/Unit_" + data.UnitID + "/Upgrade";
    if (TouchController* touch = Master::Touch.Get())
        touch->AddTouchEvent(TouchType::TouchUp, this, "OnTouchUp");
    // Carries out the activation that SetActive put off, now that the stats and health it depends
    // on are loaded.
    if (pendingActivation_) {
        pendingActivation_ = false;
        SetActive(true);
    }
}

void UnitController::OnDisable() {
    // Animation watches are waits: they die when the unit is hidden.
    watches_.Clear();
}

void UnitController::OnDestroy() {
    if (TouchController* touch = Master::Touch.Get())
        touch->RemoveTouchEvent(TouchType::TouchUp, this, "OnTouchUp");
    // Timers and watch callbacks both reach back into this object, so both are dropped before it
    // goes.
    CancelInvoke();
    watches_.Clear();
}

// Activation -------------------------------------------------------------------------------

void UnitController::SetStatus(std::string_view actionType) {
    // Clearing first keeps at most one flag set. An unknown name leaves none, which
    // SpriteController turns into act -1 and shows no new frame.
    action = Action{};
    if (actionType == "Idle")
        action.Idle = true;
    else if (actionType == "Shoot")
        action.Shoot = true;
    else if (actionType == "Reload")
        action.Reload = true;
    else if (actionType == "Dead")
        action.Dead = true;
}

void UnitController::SetActive(bool isActive) {
    // A drop in the frame the unit was made comes before its first frame, which loads its stats.
    if (!started()) {
        // The last call before the first frame wins: true followed by false leaves nothing pending
        // for Start.
        pendingActivation_ = isActive;
        if (!isActive) status.IsActive = false;
        return;
    }
    status.IsActive = isActive;
    if (!isActive) return;
    SetTimeToShoot();
    Idle();
    StartTimers();
    // lround rounds halves away from zero: a price of 25 at 150 percent is 37.5 and shows as 38.
    if (kv::Label* label = priceUpgrade.Get())
        label->SetText(std::to_string(
            static_cast<int>(std::lround(static_cast<float>(data.Price) * percentUpgradePrice / 100.0f))));
}

void UnitController::StartTimers() {
    // With a timeUpdate of 0.1, shooting and reload tick every 0.1 seconds and health every 0.01;
    // the upgrade check waits 0.1 and then ticks every 0.01.
    const double period = timeUpdate;
    const double fast = timeUpdate / 10.0f;
    // Cancelling first means that activating a unit again restarts its timers instead of running
    // each of them twice.
    for (const char* name : {"ShootController", "HealthController", "ReloadController", "UpgradeController"})
        CancelInvoke(name);
    InvokeRepeating("ShootController", period, period);
    InvokeRepeating("HealthController", fast, fast);
    InvokeRepeating("ReloadController", period, period);
    InvokeRepeating("UpgradeController", period, fast);
}

void UnitController::ShowRemoveIconUnit(bool isShow) {
    Show(removeIcon, isShow);
}

// Shooting ---------------------------------------------------------------------------------

void UnitController::CheckIsCanShoot() {
    // IsCanShoot keeps its last value here, so whoever reads it has to test death and freezing
    // too, as Shoot and IsReadyToShoot do.
    if (action.Dead || status.IsFreezing) return;
    LaneController* lanes = Master::Lane.Get();
    if (!lanes || !lanes->isExistCharacterByTagInLane(status.CurrentLane, kEnemyTag)) {
        status.IsCanShoot = false;
        return;
    }
    const kv::Vec3 me = transform().position();
    bool inReach = false;
    for (const kv::Ref<kv::GameObject>& entry : lanes->GetCharactersInLane(status.CurrentLane)) {
        const kv::GameObject* enemy = entry.Get();
        if (!enemy || enemy->tag() != kEnemyTag) continue;
        const kv::Vec3 at = enemy->transform().position();
        if (me.x > at.x) continue;  // it has walked past
        // Range counts hundredths of a world unit: with Range 300 an enemy 2.9 units away is in
        // reach, one exactly 3 units away is not. One enemy in reach is enough, so the search
        // stops there.
        if (data.Range > 100.0f * kv::Vec3::Distance(me, at)) {
            inReach = true;
            break;
        }
    }
    status.IsCanShoot = inReach;
}

// The first enemy in reach is shot at without a wait; after that timeToShoot sets the pace. When
// nothing is in reach isFirstShoot is cleared, so the next enemy is again met with an immediate
// shot.
void UnitController::ShootController() {
    if (action.Dead || status.IsFreezing) return;
    CheckIsCanShoot();
    if (!status.IsCanShoot) {
        isFirstShoot = false;
        return;
    }
    if (!isFirstShoot) {
        Shoot();
        isFirstShoot = true;
        return;
    }
    // Counted per tick of this timer, not per frame. With a DeltaTime of 1/60 a tick takes off
    // 0.25, so a timeToShoot of 5 lasts 20 ticks.
    timeToShoot -= 15.0f * world().time().DeltaTime();
    if (timeToShoot <= 0.0f) Shoot();
}

// A higher AttackSpeed shortens the wait. With the default constants, 20 gives 7 - 2 = 5, while 80
// gives -1 and the minimum of 0.2 is used instead.
void UnitController::SetTimeToShoot() {
    const ShotConstants k = Constants();
    timeToShoot = k.maxTimeToShoot - 0.1f * data.AttackSpeed;
    if (timeToShoot <= 0.0f) timeToShoot = k.minTimeToShoot;
}

// action.Shoot holds back a new shot until the running animation has returned the unit to Idle. If
// timeToShoot runs out meanwhile it stays at or below 0, so the first tick after that shoots,
// provided an enemy is in reach.
void UnitController::Shoot() {
    if (action.Dead || action.Shoot || !status.IsCanShoot || status.IsFreezing) return;
    if (kv::Animator* a = animator.Get()) a->SetSpeed(1.0f);
    status.CurrentShoot += 1;
    status.CurrentAmmo -= 1;
    SetTimeToShoot();
    SetStatus("Shoot");
    PlayAnimation("Shoot", [this] { Idle(); });
    CreateBullet(-1.0f, 0.0f);
    CreditShotExp();
}

// With testAction false a shot may begin while the shoot animation is still running.
bool UnitController::IsReadyToShoot(bool testAction) const {
    if (action.Dead || !status.IsCanShoot || status.IsFreezing) return false;
    return !(testAction && action.Shoot);
}

// The bookkeeping of a shot without its bullet, which the caller has to create. It checks nothing
// itself, so IsReadyToShoot belongs before it. With animate false the current action stays, and no
// return to Idle is queued.
void UnitController::BeginShot(float animatorSpeed, bool animate) {
    CreditShotExp();
    status.CurrentShoot += 1;
    status.CurrentAmmo -= 1;
    SetTimeToShoot();
    if (!animate) return;
    SetStatus("Shoot");
    if (kv::Animator* a = animator.Get()) a->SetSpeed(animatorSpeed);
    PlayAnimation("Shoot", [this] { Idle(); });
}

// The experience is credited under data.UnitID, so it belongs to the kind of unit and not to this
// instance.
void UnitController::CreditShotExp() {
    if (GameplayController* battle = Master::Gameplay.Get())
        battle->UnitGetExp(data.UnitID, Constants().expPerShoot);
}

// Each state is looked up once and the result kept, even an empty one, so a missing template costs
// no new search per shot. An upgraded unit 04 tries Bullets/Bullet_04_Upgrade first and then
// Bullets/Bullet_04.
const ObjectTemplate& UnitController::BulletTemplate() {
    const int state = status.IsUpgraded ? 1 : 0;
    if (!bulletResolved_[state]) {
        bulletResolved_[state] = true;
        const std::string base = "Bullets/Bullet_" + data.UnitID;
        ObjectTemplate found;
        if (state == 1) found = Master::LoadTemplate(base + "_Upgrade");
        if (!found) found = Master::LoadTemplate(base);
        if (!found) {
            const std::string message = "UnitController: no bullet template \"Prefabs/" + base + "\"";
            kv::Log::WarningOnce(message, message);
        }
        bulletTemplate_[state] = std::move(found);
    }
    return bulletTemplate_[state];
}

// The body runs after timeDelay and reads damage, upgrade state and spawn point at that time, so
// an upgrade during the delay already counts for this bullet.
void UnitController::CreateBullet(float timeToDestroy, float timeDelay) {
    Master::WaitAndDo(
        timeDelay,
        [this, timeToDestroy] {
            PlayShootSound();
            const ObjectTemplate& pf = BulletTemplate();
            GameplayController* battle = Master::Gameplay.Get();
            kv::GameObject* root = battle ? battle->gameplayRoot.Get() : nullptr;
            kv::GameObject* bullet = pf.Instantiate(root, &world());
            if (!bullet) return;
            const int roll = world().random().Range(0, 101);
            if (auto* b = bullet->GetComponent<BulletController>()) {
                b->damage = data.Damage;
                // Equality counts: with Critical at 25 a roll of 25 is critical and a roll of 26
                // is not.
                b->isCrit = data.Critical >= static_cast<float>(roll);
            }
            const kv::GameObject* spawn =
                status.IsUpgraded ? upgradeSpawnBullet.Get() : normalSpawnBullet.Get();
            bullet->transform().SetPosition(spawn ? spawn->transform().position() : transform().position());
            // A timeToDestroy of -1 means that no timed removal is set here, as with the bullets
            // from Shoot.
            if (timeToDestroy != -1.0f) world().Destroy(bullet, timeToDestroy);
        },
        this);
}

// Kept per state like the bullet template. An upgraded unit 02 uses snd_unitShoot_02_upgraded if
// that clip exists and otherwise stays with snd_unitShoot_02, without asking again.
const std::string& UnitController::ShootSoundName() {
    const int state = status.IsUpgraded ? 1 : 0;
    if (!soundResolved_[state]) {
        soundResolved_[state] = true;
        std::string name = "snd_unitShoot_" + unitID;
        if (state == 1) {
            // The same silent clip lookup the audio player makes.
            const std::string probe = "Audios/Sounds/UnitShoots/" + name + "_upgraded";
            bool exists = false;
            if (auto* audio = world().Service<kv::AudioSystem>())
                exists = audio->Exists(probe);
            else if (const auto* resources = world().Service<kv::Resources>())
                exists = resources->Exists(probe, kv::Resources::kSoundExtensions);
            if (exists) name += "_upgraded";
        }
        soundName_[state] = "UnitShoots/" + name;
    }
    return soundName_[state];
}

void UnitController::PlayShootSound() {
    AudioController* audio = Master::Audio.Get();
    if (!audio) return;
    audio->PlaySound(ShootSoundName(), ShootVolume(unitID));
}

// Health, reload, upgrade --------------------------------------------------------------------

int UnitController::BattleGold() const {
    const GameplayController* battle = Master::Gameplay.Get();
    return battle ? battle->gold : 0;
}

void UnitController::HealthController() {
    if (action.Dead) return;
    const float dt = world().time().DeltaTime();
    const float ratio = status.CurrentHealth / data.Health;
    kv::Slider* health = healthBar.Get();
    // A falling bar glides and a rising one jumps: from 1.0 with a ratio of 0.6 it loses dt per
    // tick until it is no longer above 0.6, then settles there. After the refill of an upgrade it
    // is full at once.
    if (health) health->SetValue(health->value() > ratio ? health->value() - dt : ratio);
    if (kv::Slider* shots = shootBar.Get()) {
        // 3 shots of the 10 needed aim the bar at 0.3; it climbs by dt per tick and then settles
        // on the target.
        const float progress =
            static_cast<float>(status.CurrentShoot) / static_cast<float>(data.NumberOfShootToUpgrade);
        shots->SetValue(shots->value() < progress ? shots->value() + dt : progress);
    }
    // While the unit is held OnTouching shows the bars, so this tick keeps out. Otherwise they are
    // visible for a damaged unit until the gliding health bar has run empty.
    if (!isHoldingTouch) Show(healthShootBar, ratio != 1.0f && (!health || health->value() > 0.0f));
    if (status.CurrentHealth <= 0.0f) Dead();
}

void UnitController::ReloadController() {
    // Ammunition is counted but never limits shooting.
}

void UnitController::Reload() {
    if (action.Dead || action.Reload || status.IsFreezing) return;
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_unitReload");
    if (kv::Animator* a = animator.Get()) a->SetSpeed(0.6f);
    SetStatus("Reload");
    // The ammunition is filled only when the animation has ended. Clearing isFirstShoot lets the
    // next ShootController tick fire at once if an enemy is in reach.
    PlayAnimation("Reload", [this] {
        status.CurrentAmmo = data.NumberOfAmmoToReload;
        Idle();
        isFirstShoot = false;
    });
}

void UnitController::UpgradeController() {
    if (action.Dead || status.IsFreezing) return;
    // Shots fired are what earns the upgrade, so with NumberOfShootToUpgrade at 10 the tenth shot
    // makes it available. An upgraded unit does not qualify again.
    status.IsCanUpgrade = status.CurrentShoot >= data.NumberOfShootToUpgrade && !status.IsUpgraded;
    if (status.IsCanUpgrade && !status.IsUpgraded && !status.IsUpgrading) {
        Show(upgradeAlert, true);
        Show(shootBar, false);
        // A lesson that is already running is not interrupted. startedUpgradeLesson_ records that
        // this unit opened the lesson, so that Dead stops it only in that case.
        if (TutorialController* tutorial = Master::Tutorial.Get(); tutorial && !tutorial->isDoingTutorial) {
            kv::Vec3 arrowAt = gameObject()->transform().position();
            arrowAt.y -= kUpgradeTutorialArrowDrop;
            if (tutorial->CheckAndStartTutorial(TutorialController::TutorialsIndex::UpgradeUnitInGameplay,
                                                arrowAt, true, kUpgradeTutorialTime))
                startedUpgradeLesson_ = true;
        }
    } else {
        Show(upgradeAlert, false);
    }
    const kv::GameObject* icon = removeIcon.Get();
    if (status.IsUpgraded || (icon && icon->activeInHierarchy())) Show(shootBar, false);
    // isStartedUpgrade keeps these fast ticks from queuing one wait after another during the same
    // hold; OnTouchUp clears it for the next. If the finger lifts before the wait is over, the
    // branch below takes IsUpgrading back on the following tick.
    if (isHoldingTouch && status.IsCanUpgrade && !status.IsUpgrading && !isStartedUpgrade) {
        isStartedUpgrade = true;
        Master::WaitAndDo(
            kUpgradeHoldDelay,
            [this] {
                status.IsUpgrading = true;
                Show(upgradeBar, true);
                Show(upgradeAlert, false);
            },
            this);
    }
    // Letting go empties the bar, so a broken-off upgrade starts again from 0.
    if (!isHoldingTouch) {
        status.IsUpgrading = false;
        Show(upgradeBar, false);
        if (kv::Slider* bar = upgradeBar.Get()) bar->SetValue(0.0f);
    }
    // A unit with Price 50 needs 100 gold. The battle's gold keeps changing, so this is refreshed
    // at each tick, and doUpgrade relies on the result.
    isEnoughGoldToUpgarde = 2 * data.Price <= BattleGold();
    if (kv::Label* label = priceUpgrade.Get())
        label->SetColor(isEnoughGoldToUpgarde ? kPriceAffordable : kPriceTooDear);
}

// Runs from Update, and the slider itself stores the progress: it gains DeltaTime per frame and is
// full after about one second of holding. FinishUpgrade clears IsUpgrading, so the next frame
// falls through to the last line and stops the sound, as does a release or too little gold.
void UnitController::doUpgrade() {
    kv::Slider* bar = upgradeBar.Get();
    kv::AudioSource* loop = upgradeSound_.Get();
    if (status.IsUpgrading && isHoldingTouch && isEnoughGoldToUpgarde) {
        if (loop && !loop->IsPlaying()) loop->Play();
        const float value = (bar ? bar->value() : 0.0f) + world().time().DeltaTime();
        if (bar) bar->SetValue(value);
        if (value >= 1.0f) FinishUpgrade();
        return;
    }
    if (loop && loop->IsPlaying()) loop->Stop();
}

void UnitController::FinishUpgrade() {
    // This flag switches the bullet, its spawn point, the shot sound and the sprite folder to the
    // upgraded set.
    status.IsUpgraded = true;
    status.IsUpgrading = false;
    status.IsCanUpgrade = false;
    Show(upgradeBar, false);
    Show(upgradeAlert, false);
    isStartedUpgrade = false;
    if (kv::Slider* health = healthBar.Get()) {
        kv::Transform& t = health->gameObject()->transform();
        kv::Vec3 p = t.localPosition();
        p.y += kUpgradeHealthBarRise;
        t.SetLocalPosition(p);
    }
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_buy");
    // The gold is taken at the end, so an upgrade broken off halfway costs nothing.
    if (GameplayController* battle = Master::Gameplay.Get()) battle->gold -= 2 * data.Price;
    if (TutorialController* tutorial = Master::Tutorial.Get())
        tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::UpgradeUnitInGameplay);
    IncreaseStats();
}

// Refills health to the full value of the new stats, so earlier damage is gone. Without the
// catalogue controller the stats stay as they are and only the health is refilled.
void UnitController::IncreaseStats() {
    if (const UnitDataController* units = Master::UnitData.Get())
        units->GetUnitDataAfterUpgradeInGameplay(data, 1);
    status.CurrentHealth = data.Health;
}

// Touch --------------------------------------------------------------------------------------

void UnitController::OnTouchIn() {
    const kv::GameObject* icon = removeIcon.Get();
    // While the remove icon is visible a press removes the unit. It goes through Dead, so the
    // lanes and the count of dead units are updated just as after a death in battle.
    if (icon && icon->activeInHierarchy()) {
        Dead();
        if (TutorialController* tutorial = Master::Tutorial.Get();
            tutorial && tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::RemoveUnit))
            if (GameplayController* battle = Master::Gameplay.Get()) battle->gold += kRemoveTutorialGold;
        if (UIControllerGameplay* hud = Master::UIGameplay.Get()) hud->HideRemoveIconUnit();
    }
    isHoldingTouch = true;
}

void UnitController::OnTouching() {
    if (status.IsActive) Show(healthShootBar, true);
}

void UnitController::OnTouchUp() {
    isStartedUpgrade = false;
    isHoldingTouch = false;
    // A damaged unit keeps its bars; HealthController decides on them again now that the hold is
    // over.
    if (status.CurrentHealth == data.Health) Show(healthShootBar, false);
}

// Enemies' effects ---------------------------------------------------------------------------

void UnitController::OnTriggerEnter2D(kv::GameObject* other) {
    if (!other) return;
    if (other->tag() == kWeaponEnemyTag) {
        // The weapon is a child of its enemy, so the damage is read from the parent. A freezing
        // weapon does both from one contact: first the hit, then the freeze.
        kv::GameObject* owner = other->parent();
        if (const EnemyController* enemy = owner ? owner->GetComponent<EnemyController>() : nullptr)
            GetHit(enemy->data.Damage);
        if (other->name() == kWeaponEnemyFreezeName) GetFreeze(freezeTime);
    }
    if (other->name() == kPoisonEnemyName) {
        kv::GameObject* owner = other->parent();
        // The cloud's type is looked up by name in the registry, so this code needs no header for
        // it. The type has to register the three fields below under exactly these names.
        const kv::TypeInfo* cloudType = kv::TypeRegistry::Find(kPoisonCloudType);
        kv::Component* cloud = owner && cloudType ? owner->GetComponent(*cloudType) : nullptr;
        if (!cloud) return;
        auto read = [&](const char* field) -> const float* {
            const kv::FieldInfo* f = cloudType->FindField(field);
            // The type check guards the cast: a field that is missing or not a float gives null,
            // and then no poison is applied at all.
            return f && f->type == typeid(float) ? static_cast<const float*>(f->address(cloud)) : nullptr;
        };
        const float* timeEffect = read("timeEffect");
        const float* timePerDamage = read("timePerDamage");
        const float* damage = read("damage");
        if (timeEffect && timePerDamage && damage) GetPoison(*timeEffect, *timePerDamage, *damage);
    }
}

// Only lowers the number, which may pass below 0. The next HealthController tick notices it and
// calls Dead, so several hits between two ticks still lead to one death.
void UnitController::GetHit(float damage) {
    status.CurrentHealth -= damage;
}

void UnitController::GetFreeze(float timeFreeze) {
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_freeze", 0.7f);
    Show(freezeEffect, true);
    // Stops shooting, reloading, upgrading and Idle, and makes Update hold the animator at speed
    // 0. The health timer goes on, so a frozen unit can still be hurt and die.
    status.IsFreezing = true;
    if (kv::SpriteWidget* ice = freezeEffect.Get()) {
        if (EffectController* effects = Master::Effect.Get())
            effects->Fill(ice, kFreezeFillTime, 0.0f, 1.0f);
        else
            ice->SetFillAmount(1.0f);
    }
    Master::WaitAndDo(
        timeFreeze,
        [this] {
            status.IsFreezing = false;
            // Update sets the speed to 0 during a freeze but does not restore it, so that has to
            // happen here.
            if (kv::Animator* a = animator.Get()) a->SetSpeed(1.0f);
            Show(freezeEffect, false);
        },
        this);
}

// A new dose replaces the running one: both timers are cancelled and started afresh, while an
// existing poison object is kept. With timeEffect 3, timePerDamage 1 and damage 5 the unit loses 5
// at once and then 5 each second until PoisonEnd.
void UnitController::GetPoison(float timeEffect, float timePerDamage, float damage) {
    CancelInvoke("PoisonTick");
    CancelInvoke("PoisonEnd");
    if (!Master::GetChildByName(gameObject(), kPoisonObjectName)) {
        if (ObjectTemplate look = Master::LoadTemplate(kPoisonTemplate)) {
            // The name given here is how the check above and PoisonEnd find the object again.
            if (kv::GameObject* poison = look.Instantiate(general ? general.Get() : gameObject(), &world()))
                poison->SetName(kPoisonObjectName);
        } else {
            const std::string message =
                std::string("UnitController: no template \"Prefabs/") + kPoisonTemplate + "\"";
            kv::Log::WarningOnce(message, message);
        }
    }
    // Stored because PoisonTick is called by the timer without arguments.
    damagePoison = damage;
    GetHit(damagePoison);
    InvokeRepeating("PoisonTick", timePerDamage, timePerDamage);
    Invoke("PoisonEnd", timeEffect);
}

void UnitController::PoisonTick() {
    GetHit(damagePoison);
}

void UnitController::PoisonEnd() {
    CancelInvoke("PoisonTick");
    if (kv::GameObject* poison = Master::GetChildByName(gameObject(), kPoisonObjectName))
        world().Destroy(poison);
}

// Actions ------------------------------------------------------------------------------------

void UnitController::Dead() {
    // Both the health timer and a press on the remove icon lead here; this check lets the lanes,
    // the count and the sound be handled once per unit.
    if (action.Dead) return;
    status.IsFreezing = false;
    SetStatus("Dead");
    // A frozen unit's animator stands at speed 0. It has to run again, because the fade begins
    // only when the Dead animation has finished.
    if (kv::Animator* a = animator.Get()) a->SetSpeed(1.0f);
    Show(general, false);
    if (LaneController* lanes = Master::Lane.Get()) {
        lanes->RemoveObjectAtPosition(gameObject());
        // A unit that was never dropped stands in no lane.
        if (status.CurrentLane > 0) lanes->RemoveCharacterAtLane(status.CurrentLane, gameObject());
    }
    if (GameplayController* battle = Master::Gameplay.Get()) {
        // Counted before the check, so that CheckLevelComplete already sees this death.
        battle->unitsDead += 1;
        battle->CheckLevelComplete();
    }
    if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_unitDead");
    // The upgrade lesson pointing under this unit would point at empty ground: it comes again
    // when another unit is ready.
    if (TutorialController* tutorial = Master::Tutorial.Get(); tutorial && startedUpgradeLesson_)
        tutorial->CheckAndStopTutorial(TutorialController::TutorialsIndex::UpgradeUnitInGameplay);
    // The object outlives its death until this animation and the fade are over, which is why the
    // other methods keep testing action.Dead.
    PlayAnimation("Dead", [this] { StartDeadFade(); });
}

void UnitController::StartDeadFade() {
    kv::GameObject* self = gameObject();
    kv::SpriteRenderer* sprite = spriteRenderer.Get();
    kv::TweenHandle fade =
        sprite ? kv::Tweens::Fade(sprite->gameObject(), 0.0f, kDeadFadeTime) : kv::TweenHandle{};
    // The fade's callback holds a Ref, since the unit may be destroyed by other means before it
    // completes. Without a sprite or a running tween the object goes after the same kDeadFadeTime.
    if (fade.IsActive()) {
        kv::Ref<kv::GameObject> ref(self);
        fade.OnComplete([ref] {
            if (kv::GameObject* o = ref.Get()) o->world().Destroy(o);
        });
    } else {
        world().Destroy(self, kDeadFadeTime);
    }
}

void UnitController::Idle() {
    // Shoot and Reload end in this call through their watches; the check keeps a late one from
    // replacing Dead.
    if (action.Dead || status.IsFreezing) return;
    if (kv::Animator* a = animator.Get()) a->SetSpeed(1.0f);
    SetStatus("Idle");
    PlayAnimation("Idle");
}

void UnitController::PlayAnimation(const std::string& name, std::function<void()> onComplete) {
    if (kv::Animator* a = animator.Get()) a->Play(name);
    // The callback is not run here. It is stored with the present game time and fired from Update,
    // and a unit that is hidden before then loses it in OnDisable.
    if (onComplete) watches_.Add(world().time().GameTime(), std::move(onComplete));
}

// Frame ticks --------------------------------------------------------------------------------

void UnitController::Update() {
    // Repeated each frame, so a speed set elsewhere during the freeze does not last.
    if (status.IsFreezing && !action.Dead)
        if (kv::Animator* a = animator.Get()) a->SetSpeed(0.0f);
    doUpgrade();
    watches_.Run(world().time().GameTime(), animator.Get(), *this);
    // A callback from the watches may have destroyed the unit, and OnUpdate must not run on it
    // then.
    if (IsDestroyed()) return;
    OnUpdate();
}

void UnitController::LateUpdate() {
    // Done in LateUpdate so that the picture and the order follow the action and position set in
    // this frame's Update.
    SpriteController();
    OnLateUpdate();
}

void UnitController::SpriteController() {
    kv::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite) return;
    const int act = action.Idle ? 0 : action.Shoot ? 1 : action.Reload ? 2 : action.Dead ? 3 : -1;
    if (act >= 0 && !normalFolder_.empty()) {
        const kv::Animator* a = animator.Get();
        frameSprite_.Show(*sprite, status.IsUpgraded ? upgradeFolder_ : normalFolder_, kActionNames[act],
                          a ? std::string_view(a->CurrentFrameName()) : std::string_view());
    }
    // Units lower on the field are drawn in front: a local y of -120.7 gives kActiveSortingBase +
    // 120, and 80.5 gives kActiveSortingBase - 80. An inactive unit has one fixed order wherever
    // it is dragged.
    const int order = status.IsActive
                          ? kActiveSortingBase - static_cast<int>(std::trunc(transform().localPosition().y))
                          : kDraggedSortingOrder;
    if (sprite->sortingOrder() != order) sprite->SetSortingOrder(order);
}
