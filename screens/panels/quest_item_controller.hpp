#pragma once
// One row of the quest panel: icon, name, the current step's star and gem reward, and a bar and
// a label with the counter against the requirement. A complete row turns blue and takes
// touches; a touch (the game's touch dispatcher, "OnTouchIn") claims it: the reward is paid
// into the wallet, the quest's step goes up, the reward dialog shows what was paid and the
// panel is rebuilt. The counter is kept, so a row whose counter still meets the next step's
// requirement is complete again at once.
//
// Children bound by name: "BG", "Icon", "QuestName", "StarValueLabel", "GemValueLabel",
// "ProgressBar", "ProgressValue"; a missing one is a warning and that part is left out.
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/quest_data.hpp"

namespace kv {
class GameObject;
class ImageWidget;
class Label;
class Slider;
class Widget;
}  // namespace kv

class QuestItemController : public kv::Behaviour {
    KV_COMPONENT(QuestItemController)
  public:
    static constexpr const char* kIconPath = "Textures/Quests/quest_icon_";
    static constexpr const char* kGotRewardDialog = "GotRewardDialog";
    static constexpr float kDialogDuration = 0.5f;
    static constexpr kv::Color kCompleteColor{0.23529412f, 0.4509804f, 0.61960787f, 1.0f};
    static constexpr kv::Color kIncompleteColor{0.23529412f, 0.23529412f, 0.23529412f, 1.0f};

    QuestData questData;
    bool isComplete = false;

    kv::Ref<kv::GameObject> bg;
    kv::Ref<kv::ImageWidget> icon;
    kv::Ref<kv::Label> questName;
    kv::Ref<kv::Label> starValueLabel;
    kv::Ref<kv::Label> gemValueLabel;
    kv::Ref<kv::Slider> progressBar;
    kv::Ref<kv::Label> progressValue;

    // Fills the row from a quest as loaded (the current step's requirement and reward).
    void SetAttribute(const QuestData& quest);
    // Claims a complete row; a row that is not complete, or that the pointer only reaches
    // outside the panel's visible (clipped) region, ignores the touch.
    void OnTouchIn();

    // The bar's value: counter over requirement, not clamped (a counter past its goal reads
    // above 1); finite for every counter and requirement.
    static float Progress(int counter, int requirement);

    void Awake() override;

  private:
    void AssignChildren();
    void SetTouchable(bool on);
    // Whether the pointer lies inside the clipping of every panel above this row.
    bool PointerInView() const;
    bool assigned_ = false;
};
