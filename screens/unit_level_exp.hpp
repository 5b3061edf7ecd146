#pragma once
// One unit type's row on the results screen: its icon, its level and an experience bar that
// fills with this battle's experience, one level-up at a time. The bar advances a fixed step per
// frame, on the results screen's paused clock.
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/unit_data.hpp"

namespace kv {
class Label;
class Slider;
class SpriteWidget;
}  // namespace kv

class LevelCompleteDialog;

class UnitLevelExp : public kv::Behaviour {
    KV_COMPONENT(UnitLevelExp)
  public:
    static constexpr const char* kLockIcon = "Textures/Characters/Units/unit_lock";
    static constexpr const char* kForeground = "Textures/UI/slider_forceground";
    static constexpr const char* kForegroundIncreasing = "Textures/UI/slider_forceground_increasing";
    static constexpr const char* kLevelUpEffect = "Effect_LevelUp";
    static constexpr float kLevelUpEffectTime = 1.0f;

    std::string unitID;
    float expGot = 0.0f;
    UnitData unitData;
    bool isUnitUnlocked = false;
    float maxExp = 1.0f;
    float currentExp = 0.0f;
    int levelIncrease = 0;
    int levelIncreased = 0;
    float expRemaining = 0.0f;
    float expSliderValueUpTo = 0.0f;
    float stepPerIncreaseExp = 0.008f;
    bool isStartIncreaseExp = false;

    kv::Ref<kv::SpriteWidget> unitIcon;
    kv::Ref<kv::Label> levelLabel;
    kv::Ref<kv::Slider> expSlider;
    kv::Ref<kv::SpriteWidget> forceground;
    // The dialog whose sequence waits for this row.
    kv::Ref<LevelCompleteDialog> dialog;

    // The row as it stood before this battle.
    void SetAttribute(std::string_view unitID, float expGot);
    // Gives the battle's experience to the unit (saved level and experience) and starts the bar.
    void StartIncreaseExp();
    // The bar's current fraction (0 without a bar).
    float SliderValue() const;

    void Awake() override;
    void Update() override;

  private:
    void SetSlider(float value);
    void SetForeground(const char* sprite);
    void Finish();
};
