#pragma once
// The level select dialog ("LevelSelected"), opened from a map button with the level number as
// its one argument: the level's picture and title, the units available and the enemies met, the
// normal stars won, the experience-boost state, and the normal and hard start buttons. Starting
// checks energy and the hard-mode unlock, sets the chosen level and difficulty and loads "Play"
// behind the door transition. Its start buttons stay inert until half a second after it has
// slid in, and go inert again once a start is under way.
#include <functional>
#include <string>
#include <vector>

#include "battle/game_difficult.hpp"
#include "engine/core/object.hpp"
#include "screens/dialogs/dialog_controller.hpp"

namespace kv {
class GameObject;
class Label;
class TextureWidget;
}  // namespace kv

class LevelSelectDialog : public DialogController {
    KV_COMPONENT(LevelSelectDialog)
  public:
    static constexpr const char* kPlayScene = "Play";
    static constexpr const char* kLevelPicturePrefix = "Textures/UI/Dialog/LevelSelect/";
    static constexpr const char* kUnitIconTemplate = "Characters/Units/Unit_Icon";
    static constexpr const char* kEnemyIconTemplate = "Characters/Enemies/Enemy_Icon";
    static constexpr const char* kBoostIconIdle = "Textures/UI/EXP_boost";
    static constexpr const char* kHardModeAlertDialog = "HardModeAlertDialog";
    static constexpr const char* kHardModeAlertDialog2 = "HardModeAlertDialog_2";
    static constexpr const char* kBuyBoostEXPDialog = "BuyBoostEXPDialog";
    static constexpr int kIconDepth = 93;
    // More enemy types than this shrink the enemy icons onto lines of five.
    static constexpr int kManyEnemies = 8;
    static constexpr float kManyEnemiesIconWidth = 76.0f;
    static constexpr float kManyEnemiesIconHeight = 88.0f;
    static constexpr float kManyEnemiesCellWidth = 70.0f;
    static constexpr int kManyEnemiesPerLine = 5;
    static constexpr float kClickDelay = 0.5f;
    static constexpr float kAlertDuration = 0.4f;
    static constexpr float kCloseToPlay = 0.4f;
    static constexpr float kCloseToPlayQuick = 0.25f;
    static constexpr float kBoostRefreshPeriod = 1.0f;

    kv::Ref<kv::Label> levelTitleLabel;
    int levelIndex = 0;
    kv::Ref<kv::TextureWidget> bgLevel;
    bool isUnlockHardMode = false;
    bool isUnlockHardModePreLevel = false;
    bool isCanClick = false;
    kv::Ref<kv::GameObject> timeRemainingBoostingEXP;
    kv::Ref<kv::Label> timeCountdownBoostingEXP;
    kv::Ref<kv::TextureWidget> expBoostIcon;
    kv::Ref<kv::GameObject> boostEXPButton;

    void AssignObjects() override;
    // agruments[0]: the level number in decimal.
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
    void OnShowComplete() override;
    // Closed during the first-battle lesson (also before its step came in): the lesson points at
    // the map's level again.
    void CloseButton_OnClick() override;

    void GoToNormal();
    void GoToHard();
    void GoButton_OnClick();
    void BoostEXPButton_OnClick();
    void GoToGameplay(GameDifficult difficult);
    void SetListUnits();
    void SetListEnemies();
    void SetStars();
    void SetBoostEXP();

  private:
    // Closes this dialog towards the top, then runs the door transition and loads the level.
    void LeaveForLevel(float closeSpeed);
    kv::GameObject* Child(const char* name) const;
};
