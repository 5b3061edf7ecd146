#pragma once
// The registry: the one place through which every controller reaches every other.
//
// Game code lives in the global namespace (engine code is in `kv`); class names are the game's
// own (`Master`, `TouchController`, ...), so content files name them as written.
//
// Slots and flags are class-wide. Each controller registers itself in its slot when its object
// is created (`Master::Touch.SetIfEmpty(this)`); a slot whose controller was destroyed reads
// empty, so the next scene's controller of that kind takes it. A caller that finds a slot empty
// treats that service as absent and takes the neutral answer.
//
// The registry object itself survives scene loads; a second one (every scene instances the
// registry template "Master") destroys itself in Awake, taking its sibling controllers with it
// before they wake.
//
// Deferred actions: the design's resumable waits (`WaitAndDoIE`, `WaitForRealSeconds`) are the
// engine's one-shot waits here. They are owned by a host behaviour and die with it (destroyed
// or deactivated) or when its waits are cancelled; `WaitAndDoIE` and `WaitForRealSeconds` start
// such a wait and return nothing to resume, since there is no coroutine to drive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_template.hpp"
#include "core/registry_slot.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class Component;
class GameObject;
class World;
}  // namespace kv

class AudioController;
class TouchController;
class EffectController;
class UnitDataController;
class EnemyDataController;
class SkillDataController;
class QuestDataController;
class StatsController;
class GameplayController;
class UIController;
class UIControllerGameplay;
class UIControllerMenu;
class BackgroundController;
class LaneController;
class LevelDataController;
class LevelController;
class TutorialController;
class PushNotificationController;

class Master : public kv::Behaviour {
    KV_COMPONENT(Master)
  public:
    enum class Platform : int { Android = 0, iOS = 1 };

    static constexpr int kDefaultPanelMenu = 6;  // the headquarters panel
    static constexpr const char* kClickSound = "snd_click";
    static constexpr float kClickVolume = 0.3f;

    // Slots ----------------------------------------------------------------------------
    inline static RegistrySlot<Master> instance;
    inline static RegistrySlot<AudioController> Audio;
    inline static RegistrySlot<TouchController> Touch;
    inline static RegistrySlot<EffectController> Effect;
    inline static RegistrySlot<UnitDataController> UnitData;
    inline static RegistrySlot<EnemyDataController> EnemyData;
    inline static RegistrySlot<SkillDataController> SkillData;
    inline static RegistrySlot<QuestDataController> QuestData;
    inline static RegistrySlot<StatsController> Stats;
    inline static RegistrySlot<GameplayController> Gameplay;
    inline static RegistrySlot<UIController> UI;
    inline static RegistrySlot<UIControllerGameplay> UIGameplay;
    inline static RegistrySlot<UIControllerMenu> UIMenu;
    inline static RegistrySlot<BackgroundController> Background;
    inline static RegistrySlot<LaneController> Lane;
    inline static RegistrySlot<LevelDataController> LevelData;
    inline static RegistrySlot<LevelController> Level;
    inline static RegistrySlot<TutorialController> Tutorial;
    inline static RegistrySlot<PushNotificationController> PushNotification;

    // Game-state flags ------------------------------------------------------------------
    // isGameStart and isLevelComplete are only ever written as a pair, through the three
    // operations below.
    inline static bool isGameStart = false;
    inline static bool isLevelComplete = false;
    inline static int defaultPanelMenu = kDefaultPanelMenu;

    // Starting or resuming the battle.
    static void SetGameStarted();
    // The battle has been decided.
    static void SetLevelCompleted();
    // A new battle scene starts.
    static void ResetBattleFlags();

    // Back to the state of a fresh process (test harness).
    static void ResetStatics();

    // Settings of the registry object ------------------------------------------------
    int timesLevelCompleteToShowRatingDialog = 5;
    Platform platform = Platform::Android;
    std::string linkGooglePlay;
    std::string linkAppStore;
    std::string linkGooglePlayDeveloperStore;
    std::string linkAppsStoreDeveloperStore;
    std::string linkInMarket;

    // Templates -------------------------------------------------------------------------
    // "Prefabs/" + path; none when no such template exists.
    static ObjectTemplate LoadTemplate(std::string_view path);
    static ObjectTemplate LoadUnitTemplate(std::string_view unitID);
    static ObjectTemplate LoadEnemyTemplate(std::string_view enemyID);
    static ObjectTemplate LoadSkillTemplate(std::string_view skillID);

    // With a parent: the parent and its descendants, inactive included, depth first, the parent
    // first. Without: every live object of the world. Exact, case-sensitive names.
    static kv::GameObject* GetChildByName(kv::GameObject* parent, std::string_view childName);

    // Deferred actions ------------------------------------------------------------------
    // Runs onComplete once after `time` seconds of game time (real time when
    // isRunWithoutTimeSale), hosted by `host` or, when null, by the registry object; with
    // neither the action is dropped. A delay of 0 still waits for the next frame.
    static void WaitAndDo(float time, std::function<void()> onComplete, kv::Behaviour* host = nullptr,
                          bool isRunWithoutTimeSale = false);
    static void WaitAndDoIE(float time, std::function<void()> onComplete, kv::Behaviour* host,
                            bool isRunWithoutTimeScale);
    // A wait on the real clock, ignoring the time scale.
    static void WaitForRealSeconds(float time, std::function<void()> onComplete,
                                   kv::Behaviour* host = nullptr);

    // Frame animation ---------------------------------------------------------------------
    // Shows the frames startIndex..endIndex of the folder, one per `delay` of game time, on a
    // SpriteRenderer (sprites) or a TextureWidget / SpriteWidget. The first frame shows one delay
    // after the call; a non-looping run calls onComplete one delay after its last frame. A host
    // has every other wait cancelled first; without one the registry object hosts the steps.
    static void PlayAnimation(kv::Component* imageComponent, const std::string& pathToTuxturesAnimation,
                              int startIndex, int endIndex, float delay, bool isLoop,
                              std::function<void()> onComplete = nullptr, kv::Behaviour* host = nullptr);
    // One step, scheduled one delay ahead. `frames` are the resource paths of the folder's
    // frames in numeric order.
    // The steps wait on real time when isRunWithoutTimeScale (the frame-animation component's
    // runs go on during a pause).
    static void doPlayAnimation(int index, kv::Component* imageComponent,
                                std::shared_ptr<const std::vector<std::string>> frames, int startIndex,
                                int endIndex, float delay, bool isLoop, std::function<void()> onComplete,
                                kv::Behaviour* host, bool isRunWithoutTimeScale = false);
    // Shows one frame on a SpriteRenderer, TextureWidget or SpriteWidget.
    static void ShowFrame(kv::Component* image, const std::string& path);

    // Plays "snd_click" at 0.3 through the Audio slot; nothing when it is empty.
    static void PlaySoundButtonClick();

    // value grown by increasePercent, `times` times, in single precision, then rounded to one
    // decimal with halves to even.
    static float IncreaseValues(float value, int times, float increasePercent);

    // The rating rule alone: not yet rated and the completed levels a whole multiple of the
    // period (0 counts). A period of 0 or less never asks.
    static bool ShouldShowRatingDialog(bool isClickedRating, int timesLevelComplete, int period);
    // Opens "RatingDialog" when the rule holds, else runs actionAfterClose at once. Reads the
    // wallet through Stats (absent: never shows) and opens through UI (absent: runs the action).
    void CheckShowRatingDialog(std::function<void()> actionAfterClose);
    // The probe's answer; when false, the "CheckInternetConnection" notice opens through UI.
    bool CheckInternetConnection();
    // The bare probe: true when no probe is installed or no request has failed.
    bool isInternetConnected();

    // Hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static kv::World* GameWorld();
};
