#include "screens/panels/bio_panel_controller.hpp"

#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/bio_panel_manager.hpp"
#include "screens/panels/unit_panel_controller.hpp"

KV_REGISTER_RECORD(BioPageOfUnit) { r.Field("UnitID", &BioPageOfUnit::UnitID).Field("Page", &BioPageOfUnit::Page); }

KV_REGISTER_TYPE(BioPanelController, kv::Behaviour) {
    t.Field("bioPanelManager", &BioPanelController::bioPanelManager)
        .Field("listBioPage", &BioPanelController::listBioPage)
        .Field("previewScale", &BioPanelController::previewScale)
        .Method("OnOpen", &BioPanelController::OnOpen)
        .Method("SetInfo", &BioPanelController::SetInfo)
        .Method("UnitSelect_OnClick", &BioPanelController::UnitSelect_OnClick);
}

namespace {

const bool kAssetCheck = [] {
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        kv::ContentCheck::Require(resources, BioPanelController::kUnitSelectButtonTemplate,
                                  kv::ContentCheck::Asset::Template, "biography panel", 0, "", faults);
    });
    return true;
}();

void Warn(const std::string& message) { kv::Log::WarningOnce(message, message); }

kv::GameObject* ChildNamed(kv::GameObject* root, const char* name) {
    kv::GameObject* obj = Master::GetChildByName(root, name);
    if (!obj) Warn("BioPanelController: no \"" + std::string(name) + "\" below " + root->name());
    return obj;
}

template <class T>
kv::Ref<T> WidgetNamed(kv::GameObject* root, const char* name) {
    kv::GameObject* obj = ChildNamed(root, name);
    T* widget = obj ? obj->GetComponent<T>() : nullptr;
    if (obj && !widget) Warn("BioPanelController: \"" + std::string(name) + "\" has no widget");
    return widget;
}

}  // namespace

void BioPanelController::Awake() { AssignObject(); }

void BioPanelController::AssignObject() {
    if (isAssign) return;
    isAssign = true;
    kv::GameObject* self = gameObject();
    BioPanel = self;
    pf_unitSelectButton = Master::LoadTemplate(kUnitSelectButtonTemplate);
    if (kv::GameObject* select = ChildNamed(self, "UnitSelect")) BiounitSelectPanel = ChildNamed(select, "Units");
    unitPreview.unitPreviewPanel = ChildNamed(self, "UnitPreviewPanel");
    unitPreview.unitShowPanel = ChildNamed(self, "UnitShow");
    unitPreview.unitPosition = ChildNamed(self, "UnitPos");
    unitPreview.unitNameLabel = WidgetNamed<kv::Label>(self, "UnitNameLabel");
    unitPreview.unitLevel = WidgetNamed<kv::Label>(self, "UnitLevelLabel");
    unitPreview.unitExpSlider = WidgetNamed<kv::Slider>(self, "UnitExpSlider");
}

void BioPanelController::OnOpen() {
    SetListUnit();
    SetUnitPreview();
}

void BioPanelController::SetInfo() {
    SetListUnit();
    SetUnitPreview();
}

bool BioPanelController::IsLocked(const UnitData& unit) const {
    const LevelDataController* levels = Master::LevelData.Get();
    return (levels ? levels->lastLevel : 0) + 1 < unit.UnlockAtLevel;
}

void BioPanelController::SetListUnit() {
    if (isSetListUnit) return;
    const UnitDataController* units = Master::UnitData.Get();
    kv::GameObject* grid = BiounitSelectPanel.Get();
    if (!units || !grid) return;
    isSetListUnit = true;

    listUnitSelectButton.clear();
    const std::vector<kv::GameObject*> old = grid->children();
    for (kv::GameObject* child : old) world().Destroy(child);
    for (const UnitData& row : units->listUnitData) {
        const bool locked = IsLocked(row);
        kv::GameObject* button = UnitPanelController::MakeUnitButton(pf_unitSelectButton, grid, row, locked, world());
        if (button && !locked) listUnitSelectButton.emplace_back(button);
    }
    if (kv::Grid* g = grid->GetComponent<kv::Grid>()) g->Reposition();

    if (unitSelectedID.empty() && !listUnitSelectButton.empty())
        unitSelectedID = UnitPanelController::ParseButtonName(listUnitSelectButton.front()->name()).first;
    SetUnitSelectButtonTexture();
}

void BioPanelController::SetUnitSelectButtonTexture() {
    UnitPanelController::TintUnitButtons(listUnitSelectButton, unitSelectedID);
}

void BioPanelController::SetUnitPreview() {
    if (kv::GameObject* old = unitShow.Get()) world().Destroy(old);
    unitShow.Reset();
    const UnitDataController* units = Master::UnitData.Get();
    std::optional<UnitData> record = units ? units->GetUnitDataWithUpgradeByID(unitSelectedID) : std::nullopt;
    if (!record) return;
    unitData = std::move(*record);
    unitShow = UnitPanelController::ShowUnitFigure(unitSelectedID, unitPreview.unitShowPanel.Get(),
                                                   unitPreview.unitPosition.Get(), previewScale, world());
    if (kv::Label* name = unitPreview.unitNameLabel.Get()) name->SetText(unitData.UnitName);
    if (kv::Label* level = unitPreview.unitLevel.Get()) level->SetText(std::to_string(unitData.Level));
    if (kv::Slider* bar = unitPreview.unitExpSlider.Get())
        bar->SetValue(UnitPanelController::ExpFraction(unitData.Exp, units->GetMaxExpAtLevel(unitData.Level)));
    ShowBiography();
}

void BioPanelController::UnitSelect_OnClick(kv::GameObject* unitSelectButton) {
    kv::GameObject* button = unitSelectButton ? unitSelectButton->parent() : nullptr;
    if (button) {
        const auto [id, state] = UnitPanelController::ParseButtonName(button->name());
        if (state == UnitPanelController::kUnlockedState) {
            unitSelectedID = id;
            SetUnitPreview();
        }
    }
    SetUnitSelectButtonTexture();
}

void BioPanelController::ShowBiography() {
    BioPanelManager* pages = bioPanelManager.Get();
    if (!pages) return;
    for (const BioPageOfUnit& entry : listBioPage) {
        if (entry.UnitID != unitSelectedID) continue;
        if (!kv::World::SendMessage(pages->gameObject(), entry.Page))
            Warn("BioPanelController: no page selector \"" + entry.Page + "\" for unit " + entry.UnitID);
        return;
    }
}
