#include "screens/panels/quest_panel_controller.hpp"

#include <string>
#include <vector>

#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/scroll_view.hpp"
#include "progression/quest_data_controller.hpp"
#include "screens/panels/quest_item_controller.hpp"

KV_REGISTER_TYPE(QuestPanelController, kv::Behaviour) {
    t.Field("listQuests", &QuestPanelController::listQuests)
        .Method("OnOpen", &QuestPanelController::OnOpen)
        .Method("SetListQuest", &QuestPanelController::SetListQuest);
}

void QuestPanelController::Awake() {
    kv::GameObject* self = gameObject();
    if (!listQuests) listQuests = Master::GetChildByName(self, kListQuestsName);
    if (!listQuests)
        kv::Log::Warning("QuestPanelController: no \"" + std::string(kListQuestsName) + "\" below " + self->name());
}

void QuestPanelController::OnOpen() {
    SetListQuest();
    kv::GameObject* grid = listQuests.Get();
    if (kv::ScrollView* view = grid ? grid->GetComponentInParent<kv::ScrollView>(true) : nullptr)
        view->SetVerticalNormalized(0.0f);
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
                kv::Log::WarningOnce("QuestPanelController:row",
                                     "template \"" + std::string(kQuestItemTemplate) + "\" carries no QuestItemController");
        }
    }
    if (kv::Grid* layout = grid->GetComponent<kv::Grid>()) layout->Reposition();
}

kv::GameObject* QuestPanelController::FirstCompleteRow() const {
    kv::GameObject* grid = listQuests.Get();
    if (!grid) return nullptr;
    for (kv::GameObject* row : grid->children())
        if (const QuestItemController* item = row->GetComponent<QuestItemController>(); item && item->isComplete)
            return row;
    return nullptr;
}
