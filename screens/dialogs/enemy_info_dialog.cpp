/*
 * Shows one enemy's card, name, ability and four stat bars, then moves the card and the info block
 * to their marker positions once the opening move ends. AssignObjects finds the parts by name,
 * OnOpen copies the enemy's record and fills them, and OnShowComplete starts the moves. The copied
 * record is what the bars are drawn from. A part that cannot be found is logged and skipped, so
 * the rest of the dialog still works.
 */
#include "screens/dialogs/enemy_info_dialog.hpp"

#include <cmath>

#include "battle/enemy_data_controller.hpp"
#include "battle/gameplay_controller.hpp"
#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/texture_widget.hpp"

KV_REGISTER_TYPE(EnemyInfoDialog, DialogController) {}

namespace {

kv::GameObject* ChildNamed(kv::GameObject* root, const char* name) {
    kv::GameObject* obj = Master::GetChildByName(root, name);
    if (!obj) {
        const std::string message = std::string("Prefabs/UI/Dialogs/EnemyInfoDialog: no \"") + name + "\"";
        kv::Log::WarningOnce(message, message);
    }
    return obj;
}

template <class T>
kv::Ref<T> WidgetNamed(kv::GameObject* root, const char* name) {
    kv::GameObject* obj = ChildNamed(root, name);
    T* widget = obj ? obj->GetComponent<T>() : nullptr;
    // A missing object was already reported by ChildNamed; this reports only one that exists but
    // lacks the wanted component.
    if (obj && !widget) {
        const std::string message =
            std::string("Prefabs/UI/Dialogs/EnemyInfoDialog: \"") + name + "\" has no widget to fill";
        kv::Log::WarningOnce(message, message);
    }
    return widget;
}

float StatOf(const EnemyData& e, StatsType type) {
    switch (type) {
        case StatsType::Health:
            return e.Health;
        case StatsType::Damage:
            return e.Damage;
        case StatsType::MoveSpeed:
            return e.MoveSpeed;
        case StatsType::AttackSpeed:
            return e.AttackSpeed;
        // Range has no bar of its own in this dialog, so it falls through to 0.
        case StatsType::Range:
            break;
    }
    return 0.0f;
}

}  // namespace

float EnemyInfoDialog::StatsFraction(float value, float biggest) {
    // Written as a negation so that a NaN maximum is refused too, which a plain "biggest <= 0"
    // would let pass.
    if (!(biggest > 0.0f) || !std::isfinite(value)) return 0.0f;
    const float f = value / biggest;
    // Dividing by a very small maximum can overflow to infinity; the bar is then empty, not full.
    if (!std::isfinite(f)) return 0.0f;
    // A value of 30 against a maximum of 120 gives 0.25, while 150 against 120 is cut to 1.
    return std::fmin(std::fmax(f, 0.0f), 1.0f);
}

void EnemyInfoDialog::AssignObjects() {
    kv::GameObject* self = gameObject();
    enemyCard = ChildNamed(self, "EnemyCard");
    enemyInfo = ChildNamed(self, "EnemyInfo");
    card = WidgetNamed<kv::TextureWidget>(self, "Card");
    enemyName = WidgetNamed<kv::Label>(self, "EnemyNameLabel");
    healthValueSlider = WidgetNamed<kv::Slider>(self, "ValueHealth");
    damageValueSlider = WidgetNamed<kv::Slider>(self, "ValueDamage");
    moveSpeedValueSlider = WidgetNamed<kv::Slider>(self, "ValueMoveSpeed");
    attackSpeedValueSlider = WidgetNamed<kv::Slider>(self, "ValueAttackSpeed");
    ability = WidgetNamed<kv::Label>(self, "AbilityLabel");
    // Index 0 is where the card goes and index 1 where the info block goes; OnShowComplete relies
    // on this order.
    pos = {ChildNamed(self, "SecondPosEnemyCard"), ChildNamed(self, "SecondPosEnemyInfo")};
}

void EnemyInfoDialog::OnOpen(const std::vector<std::string>& agruments, std::function<void()> onClose) {
    // Must come before the battle branch, because it stores onClose in onCloseComplete and would
    // otherwise overwrite the resume action set there.
    DialogController::OnOpen(agruments, std::move(onClose));
    enemyID = agruments.empty() ? std::string() : agruments.front();
    // The presence of a second argument is the signal; its text is not read.
    if (agruments.size() > 1) isOpenInGameplay = true;
    if (isOpenInGameplay) {
        HideLessonWhileOpen();
        // The HUD paused the battle before opening; closing hands it back.
        onCloseComplete = [] {
            // The controller is looked up when the dialog closes, not captured now, so a battle
            // that has gone by then is skipped.
            if (GameplayController* gameplay = Master::Gameplay.Get()) gameplay->ResumeGame();
        };
    }

    if (kv::GameObject* block = enemyCard.Get()) block->SetActive(true);
    // Stays hidden during the opening move; OnShowComplete reveals it.
    if (kv::GameObject* block = enemyInfo.Get()) block->SetActive(false);

    const EnemyDataController* enemies = Master::EnemyData.Get();
    const EnemyData* record = enemies ? enemies->GetEnemyDataByID(enemyID) : nullptr;
    // For an unknown id a default record takes the place of the previous one, so the labels and
    // bars below show its default values.
    enemyData = record ? *record : EnemyData{};
    if (kv::TextureWidget* picture = card.Get()) {
        // An id the catalogue does not know shows no one's card rather than the template's.
        picture->gameObject()->SetActive(record != nullptr);
        if (record) picture->SetTexture(kCardPrefix + enemyID + kCardSuffix);
    }
    if (kv::Label* label = enemyName.Get()) label->SetText(enemyData.EnemyName);
    if (kv::Label* label = ability.Get()) label->SetText(enemyData.Ability);

    // The bars read enemyData, so they can be set only after the copy above.
    SetStatsSlider(StatsType::Health);
    SetStatsSlider(StatsType::Damage);
    SetStatsSlider(StatsType::MoveSpeed);
    SetStatsSlider(StatsType::AttackSpeed);
}

void EnemyInfoDialog::SetStatsSlider(StatsType statsType) {
    kv::Slider* bar = nullptr;
    switch (statsType) {
        case StatsType::Health:
            bar = healthValueSlider.Get();
            break;
        case StatsType::Damage:
            bar = damageValueSlider.Get();
            break;
        case StatsType::MoveSpeed:
            bar = moveSpeedValueSlider.Get();
            break;
        case StatsType::AttackSpeed:
            bar = attackSpeedValueSlider.Get();
            break;
        case StatsType::Range:
            if (kv::Slider* health = healthValueSlider.Get()) health->SetValue(0.0f);
            return;
    }
    if (!bar) return;
    const EnemyDataController* enemies = Master::EnemyData.Get();
    // Without a catalogue the maximum is 0, which StatsFraction turns into an empty bar.
    const float biggest = enemies ? enemies->GetBiggestValueStats(statsType) : 0.0f;
    bar->SetValue(StatsFraction(StatOf(enemyData, statsType), biggest));
}

void EnemyInfoDialog::OnShowComplete() {
    kv::GameObject* info = enemyInfo.Get();
    if (info) info->SetActive(true);
    // Runs on real time because the battle beneath may be paused. Without its marker the card
    // stays where it is.
    if (kv::GameObject* block = enemyCard.Get(); block && pos[0])
        kv::Tweens::Move(block, pos[0]->transform().position(), kMoveTime).SetRealTime();
    if (!info) return;
    if (pos[1]) kv::Tweens::Move(info, pos[1]->transform().position(), kMoveTime).SetRealTime();
    // Starts the block fully transparent, so that the fade to 1 below is visible.
    if (kv::Panel* panel = info->GetComponent<kv::Panel>()) panel->SetAlpha(0.0f);
    kv::Tweens::Fade(info, 1.0f, kMoveTime).SetRealTime();
}

void EnemyInfoDialog::OnUpdate() {
    kv::Panel* own = panel();
    kv::Panel* info = enemyInfo ? enemyInfo->GetComponent<kv::Panel>() : nullptr;
    // Repeated every frame so that the info panel stays one step above the dialog's own panel
    // whenever that depth changes. If both were the same panel, its depth would climb by one each
    // frame, hence the inequality test.
    if (own && info && info != own) info->SetDepth(own->depth() + 1);
}
