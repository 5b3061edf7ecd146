#pragma once
// The results of a battle. Opening it stops the game, decides victory or defeat, rates the stars,
// credits the rewards and records the level's progress (LevelResult); then it presents: the stars
// one by one, the reward amounts, one experience row per unit type (which gives the units their
// battle experience), the unlock notices and the rating prompt, and last the Menu, Replay and
// Next buttons. Every wait and slide runs on real time.
//
// The battle controller's lastResult is filled once the result is wholly recorded: at once for a
// defeat, after the experience has been given for a victory.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "screens/dialogs/dialog_controller.hpp"
#include "screens/level_result.hpp"

namespace kv {
class GameObject;
class Label;
class SpriteWidget;
class TextureWidget;
}  // namespace kv

class UnitLevelExp;

class LevelCompleteDialog : public DialogController {
    KV_COMPONENT(LevelCompleteDialog)
  public:
    static constexpr const char* kRowTemplate = "UI/UnitExpLevel_01";
    static constexpr const char* kVictoryPicture = "Textures/UI/Dialog/LevelComplete/victory";
    static constexpr const char* kDefeatPicture = "Textures/UI/Dialog/LevelComplete/defeat";
    static constexpr const char* kUnlockedHardLevelDialog = "UnlockedHardLevelDialog";
    static constexpr const char* kHardModeLockedTitle = "Hard mode awaits";
    static constexpr const char* kHardModeLockedText = "Win this level to play every level again in hard mode, for new stars.";
    static constexpr kv::Color kHardStarTint{1.0f, 0.27058825f, 0.0f, 1.0f};
    static constexpr float kButtonsHiddenY = -500.0f;
    static constexpr float kButtonsShownY = -227.0f;
    static constexpr float kButtonsSlideTime = 0.2f;
    static constexpr float kFirstStarDelay = 0.1f;
    static constexpr float kStarInterval = 0.5f;
    static constexpr float kAfterStarsDelay = 0.7f;
    static constexpr float kAfterRewardsDelay = 0.5f;
    static constexpr float kAfterExpDelay = 0.5f;

    bool isVictory = true;
    int star = 1;
    int starRewardValue = 0;
    int gemRewardValue = 0;
    bool isPlayedThisLevel = false;
    bool isCanClick = false;
    std::vector<kv::Ref<UnitLevelExp>> listUnitLevelExp;
    std::map<std::string, bool, std::less<>> unitExpFinishIncreasement;
    std::function<void()> onIncreaseExpComplete;
    bool isStartCheckExpIncreasementFinish = false;
    // What was recorded for this battle.
    LevelResult result;

    kv::Ref<kv::SpriteWidget> completeStatus;
    std::vector<kv::Ref<kv::GameObject>> stars;
    kv::Ref<kv::GameObject> starReward;
    kv::Ref<kv::Label> starRewardLabel;
    kv::Ref<kv::GameObject> gemReward;
    kv::Ref<kv::Label> gemRewardLabel;
    kv::Ref<kv::GameObject> allButtons;
    kv::Ref<kv::GameObject> buttons;
    kv::Ref<kv::GameObject> nextButton;
    kv::Ref<kv::GameObject> shareButtons;
    kv::Ref<kv::GameObject> unitLevelExpGrid;
    kv::Ref<kv::GameObject> timeRemainingBoostingEXP;
    kv::Ref<kv::Label> timeCountdownBoostingEXP;
    kv::Ref<kv::TextureWidget> expBoostIcon;
    kv::Ref<kv::GameObject> boostEXPButton;
    kv::Ref<kv::GameObject> hardModeIcon;
    kv::Ref<kv::GameObject> menuButton;

    void AssignObjects() override;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
    void OnShowComplete() override;
    void OnUpdate() override;

    // The stars from the first, one every half second, then the rewards and the experience.
    void ShowStars();
    void ShowStar(int index);
    void StartIncreaseUnitExp(std::function<void()> onComplete);
    // After the experience: the unlock notices (first completion only) and the rating prompt,
    // then the buttons.
    void AfterIncreaseExp();
    void ShowAllButtons();
    void SetBoostEXP();

    void MenuButton_OnClick();
    void NextButton_OnClick();
    void ReplayButton_OnClick();
    void ShareTwitterButton_OnClick();

  private:
    kv::GameObject* Bind(const char* childName) const;
    void RemoveNextButton();
    void SetRewardLabels(const std::string& star, const std::string& gem);
    // Leaves through the battle controller once the dialog has slid away.
    void Leave(std::function<void()> go);
    void PublishResult();
    bool resultPublished_ = false;
};
