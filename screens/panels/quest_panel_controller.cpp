#include "screens/panels/quest_panel_controller.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/catalogue_rows.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/rect2.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/widget.hpp"
#include "progression/quest_data_collection.hpp"
#include "progression/quest_data_controller.hpp"
#include "screens/panels/quest_item_controller.hpp"
#include "screens/tutorial_controller.hpp"

KV_REGISTER_TYPE(QuestPanelController, kv::Behaviour) {
    t.Field("listQuests", &QuestPanelController::listQuests)
        .Method("OnOpen", &QuestPanelController::OnOpen)
        .Method("SetListQuest", &QuestPanelController::SetListQuest);
}

namespace {

// For --check-content: the row template, and the icon every quest of the catalogue shows, named
// at the quest's own line. A missing one is only a warning at run time.
const bool kQuestAssetCheck = [] {
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        using Asset = kv::ContentCheck::Asset;
        kv::ContentCheck::Require(resources, QuestPanelController::kQuestItemTemplate, Asset::Template,
                                  "quests", 0, "", faults);
        kv::SourceError error;
        const auto quests = QuestDataCollection::Load(resources, &error);
        if (!quests) return;  // the catalogue's own check reports it
        const CatalogueRows rows(resources, QuestDataCollection::kResourcePath, "Quests", "Quest", "QuestID");
        for (const QuestData& quest : quests->ListQuestData)
            kv::ContentCheck::Require(resources, QuestItemController::kIconPath + quest.QuestID,
                                      Asset::Picture, rows.file(), rows.LineOf(quest.QuestID),
                                      "quest " + quest.QuestID, faults);
    });
    return true;
}();

}  // namespace

void QuestPanelController::Awake() {
    kv::GameObject* self = gameObject();
    if (!listQuests) listQuests = Master::GetChildByName(self, kListQuestsName);
    if (!listQuests)
        kv::Log::Warning("QuestPanelController: no \"" + std::string(kListQuestsName) + "\" below " +
                         self->name());
}

void QuestPanelController::OnOpen() {
    SetListQuest();
    kv::GameObject* grid = listQuests.Get();
    if (kv::ScrollView* view = grid ? grid->GetComponentInParent<kv::ScrollView>(true) : nullptr)
        view->SetVerticalNormalized(0.0f);
    // The quest lesson points at the first row the player can claim.
    constexpr int kLesson = TutorialController::TutorialsIndex::GetRewardOfQuest;
    TutorialController* tutorial = Master::Tutorial.Get();
    if (!tutorial || !tutorial->IsDoing(kLesson)) return;
    tutorial->CheckAndContinueNextStepTutorial(kLesson);
    // A row below the first screenful (the stars held, say) would leave the pointer off screen.
    if (kv::GameObject* row = FirstCompleteRow()) ScrollIntoView(row);
    PointAtRowToClaim();
}

namespace {

// The rectangle of every active widget below `root`, and its own, in `view`'s local units.
bool RectIn(kv::GameObject* root, const kv::GameObject* view, kv::Rect2& out) {
    bool any = false;
    for (kv::Widget* w : root->GetComponentsInChildren<kv::Widget>()) {
        kv::Affine2 m;
        for (const kv::GameObject* o = w->gameObject(); o && o != view; o = o->parent())
            m = o->transform().LocalMatrix() * m;
        const kv::Rect2 lr = w->LocalRect();
        for (kv::Vec2 c : {lr.min, kv::Vec2{lr.min.x, lr.max.y}, lr.max, kv::Vec2{lr.max.x, lr.min.y}}) {
            const kv::Vec2 p = m.Apply(c);
            if (!any) out = {p, p};
            else out.Encapsulate(p);
            any = true;
        }
    }
    return any;
}

kv::ScrollView* ViewOf(kv::GameObject* grid) {
    return grid ? grid->GetComponentInParent<kv::ScrollView>(true) : nullptr;
}

}  // namespace

void QuestPanelController::ScrollIntoView(kv::GameObject* row) {
    kv::ScrollView* view = ViewOf(listQuests.Get());
    const kv::Panel* panel = view ? view->panel() : nullptr;
    kv::Rect2 rowRect;
    if (!panel || !view->HasBounds() || !RectIn(row, view->gameObject(), rowRect)) return;
    const kv::Rect2 bounds = view->Bounds();
    const kv::Rect2 clip = panel->ClipRegion();
    const float range = bounds.height() - clip.height();
    if (range <= 0.0f || (clip.Contains(rowRect.min) && clip.Contains(rowRect.max))) return;
    // The row in the middle of the view, as far as the list goes.
    const float top = rowRect.centre().y + clip.height() * 0.5f;
    view->SetVerticalNormalized(std::clamp((bounds.max.y - top) / range, 0.0f, 1.0f));
}

void QuestPanelController::PointAtRowToClaim() {
    TutorialController* tutorial = Master::Tutorial.Get();
    kv::GameObject* arrow = tutorial ? tutorial->GetArrow() : nullptr;
    if (!arrow) return;
    const kv::GameObject* row = FirstCompleteRow();
    const kv::Vec3 at = row ? row->transform().position() : kv::Vec3{};
    arrow->transform().SetPosition(
        kv::Vec3{at.x + kArrowOffset.x, at.y + kArrowOffset.y, arrow->transform().position().z});
    // Out of the view the row cannot be tapped: no pointer into the frame or the top bar.
    if (row) arrow->SetActive(kv::Panel::IsPointVisible(row, at.xy()));
}

void QuestPanelController::LateUpdate() {
    const TutorialController* tutorial = Master::Tutorial.Get();
    if (!tutorial || !tutorial->IsDoing(TutorialController::TutorialsIndex::GetRewardOfQuest) ||
        tutorial->currentStepIndex != kLessonStep)
        return;
    PointAtRowToClaim();
}

void QuestPanelController::SetListQuest() {
    QuestDataController* quests = Master::QuestData.Get();
    if (quests) quests->LoadQuestData();
    kv::GameObject* grid = listQuests.Get();
    if (!grid) return;
    // Copied: destroying a row takes it off the child list at once.
    const std::vector<kv::GameObject*> rows = grid->children();
    for (kv::GameObject* row : rows) world().Destroy(row);
    if (quests) {
        const ObjectTemplate rowTemplate = Master::LoadTemplate(kQuestItemTemplate);
        for (const QuestData& quest : quests->questDataCollection.ListQuestData) {
            kv::GameObject* row = rowTemplate.Instantiate(grid, &world());
            if (!row) break;  // the loader has warned about the template
            row->SetName(kRowPrefix + quest.QuestID);
            if (QuestItemController* item = row->GetComponent<QuestItemController>())
                item->SetAttribute(quest);
            else
                kv::Log::WarningOnce(
                    "QuestPanelController:row",
                    "template \"" + std::string(kQuestItemTemplate) + "\" carries no QuestItemController");
        }
    }
    if (kv::Grid* layout = grid->GetComponent<kv::Grid>()) layout->Reposition();
}

kv::GameObject* QuestPanelController::FirstCompleteRow() const {
    kv::GameObject* grid = listQuests.Get();
    if (!grid) return nullptr;
    for (kv::GameObject* row : grid->children())
        if (const QuestItemController* item = row->GetComponent<QuestItemController>();
            item && item->isComplete)
            return row;
    return nullptr;
}
