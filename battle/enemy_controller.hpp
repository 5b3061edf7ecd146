#pragma once
// The base behaviour of every enemy: walks left along its lane, stops to attack units in reach
// in front of it, takes hits and freezes, and either dies (dropping gold) or escapes past the
// left edge, which loses the battle. The enemy types derive from it and override the virtual
// operations; the repeating timers call WalkController, AttackController and HealthController by
// name, so a variant's override is the one that runs.
//
// Missing parts of a template (overlay, children, animator, the critical marker) warn once per
// template and part, and what needs them does nothing; without an animator a clip counts as over
// at once. An enemyID the catalogue does not have (or no catalogue) warns and the enemy leaves its
// lane and the battle on its first frame, counted neither as killed nor as escaped. Absent
// controllers (audio, effects, lanes, battle controller, HUD, quests) are simply skipped.
#include <functional>
#include <string>
#include <string_view>

#include "battle/enemy_data.hpp"
#include "core/animation_watches.hpp"
#include "core/frame_sprite.hpp"
#include "core/object_template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class Animator;
class BoxCollider;
class GameObject;
class Slider;
class SpriteRenderer;
class SpriteWidget;
}  // namespace kv

class EnemyController : public kv::Behaviour {
    KV_COMPONENT(EnemyController)
  public:
    struct Status {
        float CurrentHealth = 0.0f;
        int CurrentLane = 0;
        bool IsCanAttack = false;
        bool IsAttacking = false;
        bool IsFreezing = false;
        bool IsBurning = false;
        bool IsElectricShock = false;
        bool IsEscaped = false;
    };
    struct Action {
        bool Idle = false;
        bool Walk = false;
        bool Attack = false;
        bool Dead = false;
    };

    static constexpr const char* kGeneralTemplate = "Characters/Enemies/General";
    static constexpr const char* kCriticalTemplate = "Critical";
    static constexpr const char* kGoldDropTemplate = "GoldDrop";
    static constexpr const char* kOutOfScreenLeft = "OutOfScreenLeft";
    static constexpr float kUnlockCheckDelay = 2.5f;
    static constexpr float kMoveFactor = -0.006f;
    static constexpr const char* kSpriteChild = "Sprite";
    static constexpr const char* kHealthBarChild = "HealthBar";
    static constexpr const char* kFreezeEffectChild = "FreezeEffect";
    static constexpr const char* kSpriteFolder = "Textures/Characters/Enemies/Enemy_";
    static constexpr const char* kFreezeSound = "snd_freeze";
    static constexpr float kFreezeVolume = 0.7f;
    static constexpr float kFreezeFillTime = 0.6f;
    static constexpr const char* kDeadSound = "snd_zombieDead";
    // The weapon's hit window opens this long after an attack begins and stays open kWeaponOnTime.
    static constexpr float kWeaponDelay = 0.3f;
    static constexpr float kWeaponOnTime = 0.2f;
    static constexpr float kAttackCountdownFactor = 15.0f;
    static constexpr float kHealthBarDrain = 2.0f;
    static constexpr float kDeadFadeTime = 1.0f;
    static constexpr float kWalkAnimatorSpeed = 0.6f;
    static constexpr int kSortingOrderBase = -990;

    // Settings of the template.
    std::string enemyID;
    std::string weaponName = "Weapon";
    float timeUpdate = 0.2f;
    bool isAutoSetSprite = true;
    // Height of the health bar above the feet, in local pixels; 0 keeps the overlay's own. Tall
    // types lift it over their heads.
    float healthBarHeight = 0.0f;

    EnemyData data;
    Status status;
    Action action;
    static constexpr float maxTimeToAttack = 7.0f;
    static constexpr float minTimeToAttack = 0.2f;

    kv::Ref<kv::GameObject> general;
    kv::Ref<kv::SpriteRenderer> spriteRenderer;
    kv::Ref<kv::Animator> animator;
    float timeToAttack = 0.0f;
    bool stopAllAction = false;
    kv::Ref<kv::GameObject> weapon;
    kv::Ref<kv::Slider> healthBar;
    ObjectTemplate critical;
    kv::Ref<kv::SpriteWidget> freezeEffect;
    bool isWaitForAttack = false;
    bool isFirstAttack = false;

    void SetActionStatus(std::string_view actionType);

    // Hooks for the variants.
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    // Operations, in slot order.
    virtual void WalkController();
    virtual void AttackController();
    virtual void SetTimeToAttack();
    virtual void HealthController();
    virtual void GetHit(float damage, bool isCrit);
    virtual void GetFreeze(float timeFreeze);
    virtual void Idle();
    virtual void Walk();
    virtual void Attack();
    virtual void Dead();
    virtual void DropGoldController();

    void CheckIsCanAttack();
    void SpriteController();
    // Plays a state unless it is the current one; onAnimationComplete once its normalized time
    // exceeds 1 (not during a transition).
    void PlayAnimation(const std::string& animationClipName,
                       std::function<void()> onAnimationComplete = nullptr);
    void RemoveAllEffect();
    void OnTouching() {}
    // Contact callback: "OutOfScreenLeft" is the escape.
    virtual void OnTriggerEnter2D(kv::GameObject* other);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  protected:
    // One warning per enemy template and missing part.
    void WarnMissing(std::string_view what) const;
    // Everything a death does before its "Dead" clip: stops all actions, hides the overlay (and
    // the weapon when asked), takes the collider away, drops gold, groans, counts the kill, leaves
    // the lane and lets the battle check its end. False when the enemy was already stopped.
    bool BeginDeath(bool hideWeapon);
    // The end of a death: the sprite fades to nothing in kDeadFadeTime, then the enemy goes (at
    // once without a sprite to fade).
    void FadeOutAndDestroy();
    // A ranged attack: the "Attack" clip starts now and `strike` runs `delay` seconds of game time
    // later, unless the enemy died or lost its target meanwhile (then the attack just ends).
    void BeginDelayedAttack(float delay, std::function<void()> strike);

  private:
    void CheckNewEnemy();
    // The battle copy could not be made: the enemy leaves its lane and the battle.
    void LeaveBattleUnknown();

    AnimationWatches watches_;
    // "Textures/Characters/Enemies/Enemy_" + EnemyID, once the record is known.
    std::string spriteFolder_;
    FrameSprite frameSprite_;
};
