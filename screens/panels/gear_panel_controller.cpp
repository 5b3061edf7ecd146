/*
 * Builds and runs a screen on which a unit's gear items are bought with stars, while the derived
 * class supplies the item list, templates and widget slots. AssignObject comes first: it finds the
 * containers and creates one row per item, named after the item, and later lookups use that name
 * as the key. SetInfo then handles the unit list, the preview and the rows in that order, since
 * the rows read the unitData that is handed to the preview step. A unit tap changes the selection
 * and refreshes all three; an upgrade tap buys through the catalogue and refreshes only the rows.
 */
#include "screens/panels/gear_panel_controller.hpp"

#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_widget.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/panels/unit_select_list.hpp"
#include "screens/panels/upgrade_row_look.hpp"
#include "screens/panels/upgrade_stats_item_detail.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(GearPanelController, kv::Behaviour) {
    t.Field("previewScale", &GearPanelController::previewScale)
        .Method("OnOpen", &GearPanelController::OnOpen)
        .Method("SetInfo", &GearPanelController::SetInfo)
        .Method("UnitSelect_OnClick", &GearPanelController::UnitSelect_OnClick)
        .Method("UpgradeButton_OnClick", &GearPanelController::UpgradeButton_OnClick);
}

namespace {

void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

// A null root gives null without a warning, so a missing container is reported at its own level
// and not again for the children looked up below it.
kv::GameObject* ChildNamed(const char* owner, kv::GameObject* root, const char* name) {
    kv::GameObject* obj = root ? Master::GetChildByName(root, name) : nullptr;
    if (!obj && root) Warn(std::string(owner) + ": no \"" + name + "\" below " + root->name());
    return obj;
}

void SetText(const kv::Ref<kv::Label>& label, const std::string& text) {
    if (kv::Label* l = label.Get()) l->SetText(text);
}

void Reposition(kv::GameObject* grid) {
    if (kv::Grid* g = grid ? grid->GetComponent<kv::Grid>() : nullptr) g->Reposition();
}

// Without a statistics object the balance counts as 0, so any item with a price above 0 has its
// button off.
int StarBalance() {
    const StatsController* stats = Master::Stats.Get();
    return stats ? stats->Star() : 0;
}

}  // namespace

// Rules ------------------------------------------------------------------------------------------

const std::vector<std::string>& GearPanelController::Items() const {
    // k.items points to a list member, which ->* reads from the live catalogue. Building and
    // refreshing both use this list; an item without a built row is skipped by the FindRow test in
    // the refresh.
    const Kind& k = kind();
    if (const UnitDataController* units = Master::UnitData.Get()) return units->*(k.items);
    return *k.defaultItems;
}

// Reads the value through the member pointer in the gear table, so a new entry in that table needs
// no change here.
float GearPanelController::ItemValue(const UnitData& unit, std::string_view item) {
    for (const UnitData::GearRef& g : UnitData::Gear())
        if (item == g.name) return unit.*(g.value);
    return 0.0f;
}

// The cap is tested first, so at n = 10 the price plays no part. Below it the balance may equal
// the price: with n = 3 and price 40, a balance of 40 gives {"40", true} and 39 gives {"40",
// false}.
GearPanelController::RowState GearPanelController::RowStateFor(int n, int price, int balance) {
    if (n >= kMaxUpgrade) return {kMaxText, false};
    return {std::to_string(price), balance >= price};
}

// Asks for the base type, so a caller needs only the hub index and not the derived class.
GearPanelController* GearPanelController::OnHubPanel(int index) {
    kv::GameObject* panel = UnitPanelController::HubPanel(index);
    return panel ? panel->GetComponent<GearPanelController>() : nullptr;
}

// Set-up -----------------------------------------------------------------------------------------

void GearPanelController::Awake() {
    AssignObject();
}

void GearPanelController::AssignObject() {
    // One pass per instance, because a second would add another set of rows to the same grid. The
    // flag is set before the lookups, so a child that is missing now is not looked for again.
    if (isAssign) return;
    isAssign = true;
    const Kind& k = kind();
    kv::GameObject* self = gameObject();
    pf_unitSelectButton = Master::LoadTemplate(k.unitButtonTemplate);
    unitSelectPanel = ChildNamed(k.name, ChildNamed(k.name, self, "UnitSelect"), "Units");

    Preview().Bind(self, k.name);

    // Both calls return references to the derived class's static slots, so these assignments
    // change class-wide state.
    RowPanel() = ChildNamed(k.name, self, "UpgradeStats");
    RowGrid() = ChildNamed(k.name, RowPanel().Get(), "Stats");
    // Cleared before the grid test: without a grid the map stays empty and later refreshes skip
    // each item, where old entries would still point to an earlier panel's widgets.
    ClearRows();
    kv::GameObject* grid = RowGrid().Get();
    if (!grid) return;
    const ObjectTemplate rowTemplate = Master::LoadTemplate(k.rowTemplate);
    for (const std::string& item : Items()) {
        kv::GameObject* row = rowTemplate.Instantiate(grid, &world());
        // Rows made before a failure stay stored and are still laid out below.
        if (!row) break;
        // UpgradeButton_OnClick reads the item back from this name, so it must equal the key given
        // to StoreRow.
        row->SetName(item);
        UpgradeStatsItemDetail detail = UpgradeStatsItemDetail::Bind(row, k.rowTemplate);
        if (kv::TextureWidget* icon = detail.icon.Get())
            icon->SetTexture(UnitPanelController::kStatIconFolder + item);
        // The bare item name: "HeartStone".
        SetText(detail.title, item);
        if (kv::Label* alert = detail.alertLabel.Get()) alert->gameObject()->SetActive(false);
        StoreRow(item, detail);
    }
    Reposition(grid);
}

// Filling ----------------------------------------------------------------------------------------

void GearPanelController::OnOpen() {
    // SetInfo calls this too; once the list is filled, the second call returns at once.
    SetListUnit();
    SetInfo();
}

void GearPanelController::SetInfo() {
    SetListUnit();
    SetUnitPreview();
    SetStatsAndUpgradeInfo();
}

void GearPanelController::SetListUnit() {
    if (isSetListUnit) return;
    // The result of Fill becomes the flag, so while filling fails each later call tries again.
    isSetListUnit = UnitSelectList::Fill(unitSelectPanel.Get(), pf_unitSelectButton, UnitSelectList::IsLockedByLevel,
                                         listUnitSelectButton, unitSelectedID, world());
}

void GearPanelController::SetUnitSelectButtonTexture() {
    UnitPanelController::TintUnitButtons(listUnitSelectButton, unitSelectedID);
}

void GearPanelController::SetUnitPreview() {
    Preview().Show(unitSelectedID, previewScale, unitData, unitShow, world());
}

void GearPanelController::SetButtonEnabled(kv::Panel* upgradeButtonPanel, bool enabled) {
    UpgradeRowLook::SetButtonEnabled(upgradeButtonPanel, enabled, UnitPanelController::kDimmedAlpha);
}

void GearPanelController::SetStatsAndUpgradeInfo() {
    const UnitDataController* units = Master::UnitData.Get();
    // Without a unit on show there is nothing to buy.
    const bool known = units && units->GetUnitDataByID(unitSelectedID);
    for (const std::string& item : Items()) {
        const UpgradeStatsItemDetail* row = FindRow(item);
        if (!row) continue;
        // Only the button is turned off; the texts and progress icons keep what they last showed.
        if (!known) {
            SetButtonEnabled(row->upgradeButtonPanel.Get(), false);
            continue;
        }
        // The counter drives the price, button and progress icons, but the value label comes from
        // unitData, so unitData must match the selected unit before this runs.
        const int n = units->GetCurrentUpgradedStats(unitSelectedID, item);
        SetText(row->statsValueLabel, UnitPanelController::FormatNumber(ItemValue(unitData, item)));
        // Past the cap there is no next price to ask for (the doubling would overflow).
        const int price = n < kMaxUpgrade ? units->GetStarRequireUpgrade(unitSelectedID, item) : 0;
        SetText(row->starRequire, RowStateFor(n, price, StarBalance()).priceText);
        // At the cap the price passed is 0, yet the button stays off because RowStateFor tests the
        // counter before the balance.
        SetUpgradeButton(price, row->upgradeButtonPanel.Get(), n);
        SetProgressUpgrade(n, row->ProgressIcons());
    }
}

// Takes the price first and the counter last, while RowStateFor takes the counter first. Both are
// int, so swapped arguments would compile.
bool GearPanelController::SetUpgradeButton(int requireStar, kv::Panel* upgradeButtonPanel,
                                           int currentUpgradeProgress) {
    const bool enabled = RowStateFor(currentUpgradeProgress, requireStar, StarBalance()).enabled;
    SetButtonEnabled(upgradeButtonPanel, enabled);
    return enabled;
}

void GearPanelController::SetProgressUpgrade(int value, const std::vector<kv::TextureWidget*>& icons) {
    UpgradeRowLook::SetProgress(value, icons, UnitPanelController::kProgressDone, UnitPanelController::kProgressOpen);
}

// Taps -------------------------------------------------------------------------------------------

void GearPanelController::UnitSelect_OnClick(kv::GameObject* unitSelectButton) {
    // When the tap yields no unit, the selection and the shown data stay as they were and only the
    // tint below runs.
    if (std::optional<std::string> id = UnitSelectList::TappedUnit(unitSelectButton)) {
        unitSelectedID = std::move(*id);
        SetInfo();
    }
    // Comes after the selection changes, since the tint is worked out from unitSelectedID.
    SetUnitSelectButtonTexture();
}

void GearPanelController::UpgradeButton_OnClick(kv::GameObject* button) {
    // The row sits three levels above the button. Each ancestor is tested before the next step up,
    // and a hierarchy that is too shallow ends in a null row.
    kv::GameObject* row = button && button->parent() && button->parent()->parent()
                              ? button->parent()->parent()->parent()
                              : nullptr;
    if (!row) return;
    const std::string item = row->name();
    // The row map decides what counts as a gear item, so a button under any other object buys
    // nothing.
    if (!FindRow(item)) {
        Warn(std::string(kind().name) + ": an upgrade button outside a gear row (\"" + item + "\")");
        return;
    }
    UnitDataController* units = Master::UnitData.Get();
    if (!units || !units->GetUnitDataByID(unitSelectedID)) return;
    // The collider is the guard, but a tap queued before the row dimmed must not buy past the cap.
    if (units->GetCurrentUpgradedStats(unitSelectedID, item) >= kMaxUpgrade) return;
    // A returned record replaces unitData, which the value labels read; with none returned, the
    // old record stays on show.
    if (std::optional<UnitData> record = units->doUpgradeUnitData(unitSelectedID, item))
        unitData = std::move(*record);
    // Refreshes all rows and not just the bought one, because the shared star balance decides
    // whether the other buttons stay enabled.
    SetStatsAndUpgradeInfo();
}
