#pragma once
// Runs one battle in "Play": binds the battle root and its anchors, fills the card bars, holds
// the battle gold and the score counters, pays the gold tick, decides the end of the battle once
// a second (and when enemies or units ask), collects the units' battle experience, switches game
// speed, pauses, and leaves for the menu, the next level or a replay. Registered in
// Master::Gameplay; lives and dies with the battle scene.
//
// The difficulty chosen on the map is class-wide, so Next and Replay keep it.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/game_difficult.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "screens/level_result.hpp"

namespace kv {
class Camera;
class GameObject;
}  // namespace kv

class LevelController;

class GameplayController : public kv::Behaviour {
    KV_COMPONENT(GameplayController)
  public:
    static constexpr const char* kGameplayRoot = "Gameplay Root";
    static constexpr const char* kUnitSelectTemplate = "Characters/Units/UnitSelect";
    static constexpr const char* kSkillSelectTemplate = "Skills/SkillSelect";
    static constexpr const char* kLevelCompleteDialog = "LevelCompleteDialog";
    static constexpr const char* kFillEnergyDialog = "FillEnergyDialog";
    static constexpr float kCheckLevelCompletePeriod = 1.0f;
    static constexpr float kResultsDelay = 2.0f;
    static constexpr float kResultsDialogDuration = 1.0f;
    static constexpr float kFillEnergyDialogDuration = 0.5f;

    inline static GameDifficult gameDifficult = GameDifficult::Normal;
    // The instant-win and instant-lose keys (Space, L): on in debug builds; the app sets it for
    // --dev-keys.
#ifdef NDEBUG
    inline static bool isDevKeysEnabled = false;
#else
    inline static bool isDevKeysEnabled = true;
#endif

    kv::Ref<kv::GameObject> gameplayRoot;
    kv::Ref<kv::Camera> camera;
    kv::Ref<kv::GameObject> unitsRoot;
    kv::Ref<kv::GameObject> enemiesRoot;
    kv::Ref<kv::GameObject> skillsRoot;
    // "OutOfScreenLeft", "OutOfScreenTop", "OutOfScreenRight", "OutOfScreenBottom".
    std::array<kv::Ref<kv::GameObject>, 4> outOfScreenPos;

    int gold = 0;
    int zombiesEscaped = 0;
    int unitsDead = 0;
    bool isBlockUnitSelectByEnemy = false;
    std::map<std::string, float, std::less<>> expOfUnits;
    float currentTimeScale = 1.0f;
    // Game time at which the battle started (isGameStart raised); for the result's game time.
    double battleStartTime = 0.0;
    // Enemies killed in this battle (deaths, not escapes).
    int enemiesKilled = 0;
    // Set once the result has been recorded (by the results dialog, or directly when the scene
    // has none); the built-in player and the command line read it.
    std::optional<LevelResult> lastResult;

    void SetUnitSelect();
    void SetSkillSelect();
    void GetOutOfScreenPos();
    void FirstLoadLevel();
    void GoldController();
    void CheckLevelComplete();
    void SetExpOfUnit();
    void UnitGetExp(std::string_view unitID, float exp);
    void ChangeGameSpeed();
    void PauseGame();
    void ResumeGame();
    void InstantWin();
    void InstantLost();
    std::vector<kv::GameObject*> GetListUnitOnScene() const;
    void GoToMenu();
    void GoToNextLevel();
    void ReplayGame();
    // True when there is energy; otherwise opens "FillEnergyDialog" with "ReplayScene".
    bool CheckEnergy();
    // The same with the refill dialog's own arguments ("GoToLevel" and a level number for Next).
    bool CheckEnergy(std::vector<std::string> agruments);

    // Back to the state of a fresh process (test harness).
    static void ResetStatics();

    // The spawner of this battle: Master::Level, or the scene's LevelController before it has
    // registered (its first frame may not have run yet).
    LevelController* Spawner() const;

    // Creation: registers, binds the root's named children, rereads the unit catalogue.
    void Awake() override;
    // First frame. The spawner's set-up (level record, lanes, gold, scientists) comes first: its
    // own Start runs earlier when its object is older, otherwise it is run here on demand.
    void Start() override;
    // The developer keys.
    void Update() override;
    void OnDestroy() override;

  private:
    // Runs two seconds of game time after the battle was decided.
    void ShowLevelResults();
    // The waves start, once the level title has gone.
    void StartBattle();
    // A scene change; `load` runs once the doors are closed (at once without a transition).
    void LeaveBattle(std::function<void()> load);
    kv::GameObject* BindChild(const char* childName) const;

    bool battleStarted_ = false;
};
