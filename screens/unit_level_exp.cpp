/*
 * Plays back the experience a unit earned in a battle as a filling bar. SetAttribute has to run
 * first: it copies the unit's level and experience, from which StartIncreaseExp works out where
 * the bar must stop. Update then moves the bar frame by frame, and Finish tells the dialog that
 * this row is done. The unit itself gains the experience at once in StartIncreaseExp; the bar and
 * the label only catch up with it.
 */
#include "screens/unit_level_exp.hpp"

#include "core/audio_controller.hpp"
#include "core/effect_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/dialogs/level_complete_dialog.hpp"

KV_REGISTER_TYPE(UnitLevelExp, kv::Behaviour) {}

namespace {

void Warn(const std::string& message) {
    // The text doubles as the key, so each missing child gets a warning of its own.
    kv::Log::WarningOnce(message, message);
}

}  // namespace

void UnitLevelExp::Awake() {
    const auto bind = [this](const char* name) {
        kv::GameObject* child = Master::GetChildByName(gameObject(), name);
        if (!child) Warn("UnitLevelExp: template \"Prefabs/UI/UnitExpLevel_01\" has no child \"" + std::string(name) + "\"");
        return child;
    };
    if (kv::GameObject* o = bind("UnitIcon")) unitIcon = o->GetComponent<kv::SpriteWidget>();
    if (kv::GameObject* o = bind("LevelLabel")) levelLabel = o->GetComponent<kv::Label>();
    if (kv::GameObject* o = bind("ExpSlider")) expSlider = o->GetComponent<kv::Slider>();
    if (kv::GameObject* o = bind("Forceground")) forceground = o->GetComponent<kv::SpriteWidget>();
}

float UnitLevelExp::SliderValue() const {
    const kv::Slider* slider = expSlider.Get();
    return slider ? slider->value() : 0.0f;
}

void UnitLevelExp::SetSlider(float value) {
    if (kv::Slider* slider = expSlider.Get()) slider->SetValue(value);
}

void UnitLevelExp::SetForeground(const char* sprite) {
    if (kv::SpriteWidget* fg = forceground.Get()) fg->SetSprite(sprite);
}

void UnitLevelExp::SetAttribute(std::string_view id, float exp) {
    unitID = std::string(id);
    expGot = exp;
    const UnitDataController* units = Master::UnitData.Get();
    isUnitUnlocked = units && units->CheckUnitUnlocked(unitID);
    if (units)
        if (auto row = units->GetUnitDataWithUpgradeByID(unitID)) unitData = *row;
    if (kv::SpriteWidget* icon = unitIcon.Get())
        icon->SetSprite(isUnitUnlocked ? "Textures/Characters/Units/Unit_" + unitID + "/Icon" : kLockIcon);
    SetForeground(kForeground);
    // The two fallbacks keep maxExp above zero, because the slider value below and
    // StartIncreaseExp both divide by it.
    maxExp = units ? units->GetMaxExpAtLevel(unitData.Level) : 1.0f;
    if (maxExp <= 0.0f) maxExp = 1.0f;
    currentExp = unitData.Exp;
    SetSlider(isUnitUnlocked ? currentExp / maxExp : 0.0f);
    if (kv::Label* label = levelLabel.Get()) label->SetText(std::to_string(unitData.Level));
}

void UnitLevelExp::StartIncreaseExp() {
    UnitDataController* units = Master::UnitData.Get();
    if (!units) return;
    const auto r = units->IncreaseExp(expGot, unitID);
    levelIncrease = r[0];
    expRemaining = static_cast<float>(r[1]);
    // Without a level-up the bar stops inside the same level: 30 held, 20 earned and 100 needed
    // give 0.5.
    if (levelIncrease == 0) {
        expSliderValueUpTo = (currentExp + expGot) / maxExp;
    } else {
        // unitData still holds the level from before the battle, so adding the gain gives the
        // level just reached. With 30 left over and 120 needed there, the bar stops at 0.25.
        const float nextMax = units->GetMaxExpAtLevel(unitData.Level + levelIncrease);
        expSliderValueUpTo = nextMax > 0.0f ? expRemaining / nextMax : 0.0f;
    }
    isStartIncreaseExp = true;
    // A locked row never animates; it must not hold the results up either.
    if (!isUnitUnlocked) Finish();
}

void UnitLevelExp::Finish() {
    isStartIncreaseExp = false;
    if (LevelCompleteDialog* d = dialog.Get()) d->unitExpFinishIncreasement[unitID] = true;
}

void UnitLevelExp::Update() {
    if (isStartIncreaseExp && isUnitUnlocked) {
        SetForeground(kForegroundIncreasing);
        float bar = SliderValue() + stepPerIncreaseExp;
        // A full bar with level-ups still to show counts one and starts again from empty; at 0.008
        // a frame a whole level takes about 125 frames.
        if (levelIncreased < levelIncrease && bar >= 1.0f) {
            if (AudioController* audio = Master::Audio.Get()) audio->PlaySound("snd_levelUp");
            if (EffectController* effects = Master::Effect.Get())
                if (kv::GameObject* fx = effects->CreateEffect(kLevelUpEffect, {}, kLevelUpEffectTime))
                    fx->transform().SetPosition(transform().position());
            ++levelIncreased;
            bar = 0.0f;
        }
        // Both conditions are needed: with two level-ups and a target of 0.25, the bar also passes
        // 0.25 on the earlier laps and may stop only on the last one.
        if (levelIncreased >= levelIncrease && bar >= expSliderValueUpTo) {
            bar = expSliderValueUpTo;
            SetSlider(bar);
            SetForeground(kForeground);
            Finish();
        } else {
            SetSlider(bar);
        }
    }
    if (kv::Label* label = levelLabel.Get()) label->SetText(std::to_string(unitData.Level + levelIncreased));
}
