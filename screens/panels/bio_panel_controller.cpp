/*
 * Connects a list of unit buttons with a preview figure and a biography page, all driven by
 * unitSelectedID. Awake binds the widgets, opening fills the list and shows the selection, and a
 * tap changes the id and refreshes the preview and the button tints. The page follows the preview:
 * SetUnitPreview calls ShowBiography only when the preview reports success. Subclasses change
 * which units are locked by overriding IsLocked.
 */
#include "screens/panels/bio_panel_controller.hpp"

#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "screens/panels/bio_panel_manager.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/panels/unit_select_list.hpp"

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

// Initialising this constant is what registers the check, before any panel exists; its value
// carries no meaning. The check requires the button template, so its absence is reported as a
// content fault.
const bool kAssetCheck = [] {
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        kv::ContentCheck::Require(resources, BioPanelController::kUnitSelectButtonTemplate,
                                  kv::ContentCheck::Asset::Template, "biography panel", 0, "", faults);
    });
    return true;
}();

// The message doubles as the key, so each distinct text is logged once.
void Warn(const std::string& message) { kv::Log::WarningOnce(message, message); }

kv::GameObject* ChildNamed(kv::GameObject* root, const char* name) {
    kv::GameObject* obj = Master::GetChildByName(root, name);
    if (!obj) Warn("BioPanelController: no \"" + std::string(name) + "\" below " + root->name());
    return obj;
}

}  // namespace

void BioPanelController::Awake() { AssignObject(); }

void BioPanelController::AssignObject() {
    // Binding happens once per panel; later calls return without searching again.
    if (isAssign) return;
    isAssign = true;
    kv::GameObject* self = gameObject();
    BioPanel = self;
    pf_unitSelectButton = Master::LoadTemplate(kUnitSelectButtonTemplate);
    // "Units" is searched below "UnitSelect" rather than below the whole panel, so a child of that
    // name elsewhere is not picked up.
    if (kv::GameObject* select = ChildNamed(self, "UnitSelect")) BiounitSelectPanel = ChildNamed(select, "Units");
    unitPreview.Bind(self, "BioPanelController");
}

void BioPanelController::OnOpen() {
    SetListUnit();
    SetUnitPreview();
}

void BioPanelController::SetInfo() {
    SetListUnit();
    SetUnitPreview();
}

bool BioPanelController::IsLocked(const UnitData& unit) const { return UnitSelectList::IsLockedByLevel(unit); }

void BioPanelController::SetListUnit() {
    // The flag takes Fill's result: after a success the buttons are kept for later openings, after
    // a failure the next opening tries again.
    if (isSetListUnit) return;
    isSetListUnit = UnitSelectList::Fill(
        BiounitSelectPanel.Get(), pf_unitSelectButton, [this](const UnitData& unit) { return IsLocked(unit); },
        listUnitSelectButton, unitSelectedID, world());
}

void BioPanelController::SetUnitSelectButtonTexture() {
    UnitPanelController::TintUnitButtons(listUnitSelectButton, unitSelectedID);
}

void BioPanelController::SetUnitPreview() {
    // If the preview cannot be shown, the biography page stays as it was.
    if (unitPreview.Show(unitSelectedID, previewScale, unitData, unitShow, world())) ShowBiography();
}

void BioPanelController::UnitSelect_OnClick(kv::GameObject* unitSelectButton) {
    // A tap that yields no unit id keeps the current selection; the tints are refreshed either
    // way.
    if (std::optional<std::string> id = UnitSelectList::TappedUnit(unitSelectButton)) {
        unitSelectedID = std::move(*id);
        SetUnitPreview();
    }
    SetUnitSelectButtonTexture();
}

void BioPanelController::ShowBiography() {
    BioPanelManager* pages = bioPanelManager.Get();
    if (!pages) return;
    for (const BioPageOfUnit& entry : listBioPage) {
        // The first entry for the unit wins, and later duplicates are never reached, even if the
        // selector of the first one fails.
        if (entry.UnitID != unitSelectedID) continue;
        // Page is sent as a message name, so it has to match a selector method registered by the
        // page manager, such as "PanelMage".
        if (!kv::World::SendMessage(pages->gameObject(), entry.Page))
            Warn("BioPanelController: no page selector \"" + entry.Page + "\" for unit " + entry.UnitID);
        return;
    }
}
