#pragma once
// The base behaviour of every unit the player places: stands on its build position, shoots at
// enemies in reach in front of it in its lane, can be upgraded once in the battle by holding it,
// can be frozen or poisoned, and dies when its health is gone, freeing its position. The unit
// types derive from it and replace Shoot; the repeating timers call ShootController,
// HealthController, ReloadController and UpgradeController by name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/animation_watches.hpp"
#include "core/frame_sprite.hpp"
#include "core/object_template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/unit_data.hpp"

namespace kv {
class Animator;
class AudioSource;
class BoxCollider;
class GameObject;
class Label;
class Slider;
class SpriteRenderer;
class SpriteWidget;
}  // namespace kv

class UnitController : public kv::Behaviour {
    KV_COMPONENT(UnitController)
  public:
    struct Status {
        float CurrentHealth = 0.0f;
        int CurrentShoot = 0;
        int CurrentAmmo = 0;
        int CurrentLane = 0;
        bool IsActive = false;
        bool IsUpgraded = false;
        bool IsCanUpgrade = false;
        bool IsUpgrading = false;
        bool IsFreezing = false;
        bool IsCanShoot = false;
        bool IsOutOfAmmo = false;
    };
    struct Action {
        bool Idle = false;
        bool Shoot = false;
        bool Reload = false;
        bool Dead = false;
    };

    static constexpr const char* kGeneralTemplate = "Characters/Units/General";
    static constexpr const char* kPoisonTemplate = "Effects/Effect_Poison";
    static constexpr float percentUpgradePrice = 200.0f;
    static constexpr int kDraggedSortingOrder = 1000;
    static constexpr int kActiveSortingBase = -1000;
    static constexpr const char* kEnemyTag = "Enemy";
    static constexpr const char* kWeaponEnemyTag = "WeaponEnemy";
    static constexpr const char* kWeaponEnemyFreezeName = "WeaponEnemyFreeze";
    static constexpr const char* kPoisonEnemyName = "PoisonEnemy";
    static constexpr const char* kPoisonObjectName = "Poison";
    // The poison cloud's behaviour, read by name: its class may not be part of every build.
    static constexpr const char* kPoisonCloudType = "Enemy09_Poison";
    static constexpr float kUpgradeHoldDelay = 0.1f;
    static constexpr float kUpgradeHealthBarRise = 11.0f;
    static constexpr float kFreezeFillTime = 0.6f;
    static constexpr float kDeadFadeTime = 1.0f;

    // Settings of the template.
    std::string unitID;
    float timeUpdate = 0.2f;
    float freezeTime = 2.0f;

    UnitData data;
    Status status;
    Action action;
    float timeToShoot = 0.0f;
    bool isUpgrading = false;
    kv::Ref<kv::SpriteRenderer> spriteRenderer;
    kv::Ref<kv::Animator> animator;
    kv::Ref<kv::BoxCollider> boxCollider;
    kv::Ref<kv::GameObject> general;
    ObjectTemplate pf_bullet;
    kv::Ref<kv::GameObject> normalSpawnBullet;
    kv::Ref<kv::GameObject> upgradeSpawnBullet;
    kv::Ref<kv::GameObject> healthShootBar;
    kv::Ref<kv::Slider> healthBar;
    kv::Ref<kv::Slider> shootBar;
    kv::Ref<kv::GameObject> reloadAlert;
    kv::Ref<kv::GameObject> upgradeAlert;
    kv::Ref<kv::Slider> upgradeBar;
    kv::Ref<kv::Label> priceUpgrade;
    kv::Ref<kv::SpriteWidget> freezeEffect;
    kv::Ref<kv::GameObject> removeIcon;
    bool isEnoughGoldToUpgarde = false;
    bool isWaitForShoot = false;
    bool isFirstShoot = false;
    bool isPlaySoundReload = false;
    bool isStartedUpgrade = false;
    bool isHoldingTouch = false;
    float damagePoison = 0.0f;

    void SetStatus(std::string_view actionType);
    void SetActive(bool isActive);
    void ShowRemoveIconUnit(bool isShow);
    void CreateBullet(float timeToDestroy, float timeDelay);
    void IncreaseStats();
    void OnTouchUp();
    // The poison's repeating tick and its end (timers by name, so a new poison can cancel them).
    void PoisonTick();
    void PoisonEnd();
    // The upgrade hold, every frame before the OnUpdate hook.
    void doUpgrade();

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    // Operations, in slot order.
    virtual void ShootController();
    virtual void CheckIsCanShoot();
    virtual void SetTimeToShoot();
    virtual void HealthController();
    virtual void ReloadController();
    virtual void UpgradeController();
    virtual void OnTouchIn();
    virtual void OnTouching();
    virtual void Idle();
    virtual void Shoot();
    virtual void Reload();
    virtual void Dead();
    virtual void GetFreeze(float timeFreeze);
    virtual void GetPoison(float timeEffect, float timePerDamage, float damage);
    virtual void GetHit(float damage);
    virtual void PlayShootSound();

    // Always restarts the state; onComplete once its normalized time exceeds 1.
    void PlayAnimation(const std::string& name, std::function<void()> onComplete = nullptr);
    void SpriteController();
    virtual void OnTriggerEnter2D(kv::GameObject* other);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // The common condition of a unit type's shot: alive, an enemy in reach and not frozen; with
    // `testAction`, also not in the middle of a shot.
    bool IsReadyToShoot(bool testAction) const;
    // The bookkeeping every unit type's shot does before its bullets: experience, the shot and
    // ammunition counters and the countdown; with `animate`, the "Shoot" action played at
    // `animatorSpeed`, idle again when it completes.
    void BeginShot(float animatorSpeed, bool animate = true);
    // The experience of one shot for the battle's results; every unit type's Shoot calls it.
    void CreditShotExp();
    // The unit's shot sound, base or upgraded (resolved once per state).
    const std::string& ShootSoundName();
    // The bullet template for the unit's current state: "Bullet_" + UnitID (+ "_Upgrade" once
    // upgraded, where that template exists). Resolved once per state; none when missing.
    const ObjectTemplate& BulletTemplate();
    // Battle gold, 0 without a battle controller.
    int BattleGold() const;

  private:
    kv::GameObject* BindChild(const char* childName);
    void StartTimers();
    void FinishUpgrade();
    void StartDeadFade();

    // First frame not yet run when the card dropped the unit: activation waits for it.
    bool pendingActivation_ = false;
    AnimationWatches watches_;
    // The upgrade bar's own loop.
    kv::Ref<kv::AudioSource> upgradeSound_;
    // Sprite swap cache: the last action, upgrade state and frame seen, and the path they make.
    // "Textures/Characters/Units/Unit_" + UnitID + "/Normal" and "/Upgrade", once the record is
    // known.
    std::string normalFolder_;
    std::string upgradeFolder_;
    FrameSprite frameSprite_;
    // Resolved bullet templates and sounds (content does not change during a battle).
    bool bulletResolved_[2] = {false, false};
    ObjectTemplate bulletTemplate_[2];
    bool soundResolved_[2] = {false, false};
    std::string soundName_[2];
    // This unit's readiness started the upgrade lesson, whose pointer sits under it.
    bool startedUpgradeLesson_ = false;
};
