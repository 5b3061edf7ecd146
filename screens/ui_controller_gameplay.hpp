#pragma once
// The screen controller of the battle scene (the HUD): battle gold and level, the enemy progress
// bar, the level title that opens every battle, the new-enemy notice, the speed and pause
// buttons, the remove-unit mode and the experience boost indicator. Registered in Master::UI
// (when empty) and Master::UIGameplay; empties Master::UIMenu. Lives as long as the battle scene.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "screens/ui_controller.hpp"

namespace kv {
class GameObject;
class Label;
class Slider;
class TextureWidget;
}  // namespace kv

class UIControllerGameplay : public UIController {
    KV_COMPONENT(UIControllerGameplay)
  public:
    enum class Positions : int { Left = 0, Top = 1, Right = 2, Bottom = 3, Center = 4 };

    static constexpr const char* kLevelTitleTemplate = "UI/LevelTitle";
    static constexpr const char* kEnemyInfoDialog = "EnemyInfoDialog";
    static constexpr const char* kPauseDialog = "PauseGame";
    static constexpr const char* kRemoveUnitButton = "RemoveUnitButton";
    static constexpr const char* kSpeed1Texture = "Textures/UI/x1Speed";
    static constexpr const char* kSpeed2Texture = "Textures/UI/x2Speed";
    static constexpr float kProgressSpeed = 0.5f;
    static constexpr float kNewEnemyShowTime = 10.0f;
    static constexpr float kDialogDuration = 0.4f;
    // The lesson's gift to players who have not yet removed a unit.
    static constexpr int kRemoveLessonGold = 40;
    // World units either side of the centre where the title pauses.
    static constexpr float kTitleOffset = 0.2f;
    static constexpr float kBoostRefresh = 1.0f;

    kv::Ref<kv::Label> totalGoldLabel;
    kv::Ref<kv::Slider> zombieProgressSlider;
    kv::Ref<kv::Label> levelIndexLabel;
    kv::Ref<kv::GameObject> newEnemy;
    std::string newEnemyID;
    kv::Ref<kv::TextureWidget> changeSpeedButton;
    std::map<Positions, kv::Ref<kv::GameObject>> positionsOnScreen;
    kv::Ref<kv::GameObject> timeRemainingBoostingEXP;
    kv::Ref<kv::Label> timeCountdownBoostingEXP;
    kv::Ref<kv::TextureWidget> expBoostIcon;
    kv::Ref<kv::GameObject> boostEXPButton;
    kv::Ref<kv::GameObject> removeUnitButtonMain;
    bool isShowingRemoveIconUnit = false;
    // The unit the remove lesson points under.
    kv::Ref<kv::GameObject> removeLessonUnit;

    void SetUI();
    void SetZombieProgress();
    // The title slides in from the right, holds at the centre ("ready", "go") and leaves to the
    // left: 1.77 s of game time; then onComplete. Without its template onComplete runs at once.
    void ShowLevelTitle(std::function<void()> onComplete);
    void SetNewEnemy(std::string_view enemyID);
    void HideNewEnemy();
    void NewEnemyButton_OnClick();
    void ChangeGameSpeed();
    void PauseButton_OnClick();
    void ShowRemoveIconUnit();
    void HideRemoveIconUnit();
    void ToggleShowRemoveIconUnit();
    void SetBoostEXP();
    // The touch-in handler: a touch beside every unit ends the remove mode.
    void OnTouchInScreen();

    void AssignObject() override;
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    kv::GameObject* Bind(const char* childName) const;
    // Keeps the remove lesson's pointer under a living unit; with none left, back to its first step.
    void FollowRemoveLessonUnit();
    void PointRemoveLessonAt(kv::GameObject* unit);
    // The world x of an anchor; `fallback` when the scene lacks it.
    float AnchorX(Positions at, float fallback) const;
};
