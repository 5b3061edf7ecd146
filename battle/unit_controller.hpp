#pragma once
// The base behaviour of every unit the player places: stands on its build position, shoots at
// enemies in reach in front of it in its lane, can be upgraded once in the battle by holding it,
// can be frozen or poisoned, and dies when its health is gone, freeing its position. The unit
// types derive from it and replace Shoot; the repeating timers call ShootController,
// HealthController, ReloadController and UpgradeController by name.
#include <functional>
#include <string>
#include <string_view>

#include "core/object_template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/unit_data.hpp"

namespace kv {
class Animator;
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
    void OnDestroy() override;
};
