#pragma once
// The map panel of the menu hub (panel 0): one button per level on a horizontally scrolling
// strip. Rebuilt from the saved progress every time the hub shows it ("OnOpen"), so stars and
// unlocks won in a battle appear on the next visit; once a dozen levels are won the strip
// glides to the next level to play. Every frame the strip is held within its bounds.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}

class MapPanelController : public kv::Behaviour {
    KV_COMPONENT(MapPanelController)
  public:
    static constexpr const char* kLevelButtonTemplate = "UI/LevelButton";
    static constexpr const char* kLevelButtonsName = "LevelButtons";
    static constexpr const char* kMenuScenePath = "Scenes/Menu";
    static constexpr const char* kLevelSelectName = "LevelSelect";
    static constexpr const char* kButtonPrefix = "LevelSelect_";
    // Below this many levels won the strip stays where it is.
    static constexpr int kAutoScrollFromLevel = 12;
    static constexpr float kSpringStrength = 100.0f;
    // The strip's local x is kept within kMinX..0.
    static constexpr float kMinX = -2700.0f;

    // Parent of the level slots; a slot's name is its level number.
    kv::Ref<kv::GameObject> levelButtons;
    // The scrolling strip.
    kv::Ref<kv::GameObject> levelSelectPanel;

    void OnOpen();
    void SetLevelButton();

    void Awake() override;
    void Update() override;
    // While the first-battle lesson points at the first level, its pointer rides along with the
    // dragged strip and hides while that button is out of view.
    void LateUpdate() override;

  private:
    kv::GameObject* FirstLevelButton() const;
    // Where the lesson's pointer sits from the first level's button.
    kv::Vec3 lessonArrowOffset_{};
    bool followsLessonArrow_ = false;
};
