#pragma once
// The quest panel of the menu hub (panel 3): one row per quest, in catalogue order, in a
// vertically scrolling grid "ListQuests". Rebuilt from the store every time the hub shows it
// ("OnOpen") and after every claim, so a counter fed in a battle shows on the next visit.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"

namespace kv {
class GameObject;
}

class QuestPanelController : public kv::Behaviour {
    KV_COMPONENT(QuestPanelController)
  public:
    static constexpr const char* kQuestItemTemplate = "UI/QuestItem";
    static constexpr const char* kListQuestsName = "ListQuests";
    // A row's name: this prefix and its QuestID ("QuestItem_01").
    static constexpr const char* kRowPrefix = "QuestItem_";
    // Where the quest lesson's pointer sits from the first complete row (world units).
    static constexpr kv::Vec2 kArrowOffset{0.43f, -0.05f};
    // The lesson's step that points at the row.
    static constexpr int kLessonStep = 1;

    // The grid of rows; found by name below the panel when not set.
    kv::Ref<kv::GameObject> listQuests;

    // Rebuilds the list, back at its top; a running quest lesson moves on to the row to claim.
    void OnOpen();
    // Reloads the quests and replaces every row of the grid.
    void SetListQuest();
    // The first complete row, or null.
    kv::GameObject* FirstCompleteRow() const;

    void Awake() override;
    // While the quest lesson points at its row, the pointer rides along with the scrolled list
    // and hides while the row is scrolled out of the view.
    void LateUpdate() override;

  private:
    // Scrolls the list so that `row` is in the view when it is not already.
    void ScrollIntoView(kv::GameObject* row);
    // The quest lesson's pointer goes beside the first complete row.
    void PointAtRowToClaim();
};
