#pragma once
// One button of the level map: the level number, the stars won in normal and hard mode and the
// background that marks a level playable in hard mode. A level that is not reachable yet (or
// lies beyond the catalogue) loses its touch handling and is hidden. A tap opens the level
// select dialog for the level.
#include <array>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
class Label;
class TextureWidget;
}  // namespace kv

class LevelButton : public kv::Behaviour {
    KV_COMPONENT(LevelButton)
  public:
    static constexpr const char* kBackgroundNormal = "Textures/UI/Menu/Buttons/BG_LevelButton";
    static constexpr const char* kBackgroundHard = "Textures/UI/Menu/Buttons/BG_LevelButton_hard";
    static constexpr const char* kLevelSelectDialog = "LevelSelected";
    static constexpr float kDialogDuration = 0.5f;

    int levelIndex = 0;
    bool isActive = false;
    kv::Ref<kv::TextureWidget> bgTexture;
    kv::Ref<kv::Label> levelIndexLabel;
    std::array<kv::Ref<kv::GameObject>, 3> starsNormal;
    std::array<kv::Ref<kv::GameObject>, 3> starsHard;
    bool isHardLevel = false;
    kv::Ref<kv::GameObject> starsNormalMain;
    kv::Ref<kv::GameObject> starsHardMain;

    // Binds the button to a level and draws it.
    void SetAttribute(int levelIndex);
    // An inactive button can no longer be tapped: its colliders and buttons go.
    void SetCollider();
    void SetBackground();
    void SetStar();
    void onClick();

  private:
    void AssignChildren();
    // Every normal level is won and the hard level before this one too.
    bool IsHardPlayable() const;
};
