#include "screens/panels/quest_panel_controller.hpp"

#include <string>
#include <vector>

#include "core/catalogue_rows.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/scroll_view.hpp"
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
    if (kv::GameObject* arrow = tutorial->GetArrow()) {
        const kv::GameObject* row = FirstCompleteRow();
        const kv::Vec3 at = row ? row->transform().position() : kv::Vec3{};
        arrow->transform().SetPosition(
            kv::Vec3{at.x + kArrowOffset.x, at.y + kArrowOffset.y, arrow->transform().position().z});
    }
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
