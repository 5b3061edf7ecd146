#pragma once
// The card of one enemy type ("EnemyInfoDialog"): its picture, name and ability text, and four
// bars comparing its health, damage, move speed and attack speed with the strongest enemy of the
// catalogue (that one fills its bar). Opened from the library with [EnemyID], and from the
// battle's new-enemy notice with [EnemyID, "Gameplay"]: the battle is paused then, and closing
// the dialog resumes it.
//
// After the dialog has slid in, the card block moves aside and the text block fades in next to
// it, on real time, so they also play while the battle stands still.
#include <array>
#include <string>
#include <vector>

#include "battle/enemy_data.hpp"
#include "battle/stats_type.hpp"
#include "engine/core/object.hpp"
#include "screens/dialogs/dialog_controller.hpp"

namespace kv {
class Label;
class Slider;
class TextureWidget;
}  // namespace kv

class EnemyInfoDialog : public DialogController {
    KV_COMPONENT(EnemyInfoDialog)
  public:
    static constexpr const char* kCardPrefix = "Textures/Characters/Enemies/Enemy_";
    static constexpr const char* kCardSuffix = "/Card";
    static constexpr const char* kCardLockSuffix = "/Card_Lock";
    static constexpr float kMoveTime = 0.4f;

    std::string enemyID;
    EnemyData enemyData;
    kv::Ref<kv::GameObject> enemyCard;
    kv::Ref<kv::GameObject> enemyInfo;
    kv::Ref<kv::TextureWidget> card;
    kv::Ref<kv::Label> enemyName;
    kv::Ref<kv::Slider> healthValueSlider;
    kv::Ref<kv::Slider> damageValueSlider;
    kv::Ref<kv::Slider> moveSpeedValueSlider;
    kv::Ref<kv::Slider> attackSpeedValueSlider;
    kv::Ref<kv::Label> ability;
    // "SecondPosEnemyCard" and "SecondPosEnemyInfo": where the two blocks end up.
    std::array<kv::Ref<kv::GameObject>, 2> pos;
    bool isOpenInGameplay = false;

    // The share of the catalogue's largest value: 1 for the strongest, within 0..1 whatever the
    // catalogue holds (0 when the largest is not above 0).
    static float StatsFraction(float value, float biggest);

    void AssignObjects() override;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onCloseComplete) override;
    void OnShowComplete() override;
    // The text block has its own panel (for its fade): it keeps one step above the dialog's,
    // whose depth the dialog stack changes.
    void OnUpdate() override;
    void SetStatsSlider(StatsType statsType);
};
