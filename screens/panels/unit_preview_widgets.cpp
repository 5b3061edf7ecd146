/*
 * Finds a panel's preview widgets by child name and fills them from a unit's upgraded record. Bind
 * has to run before Show, because Show draws only through the references Bind stored and skips
 * those that are null. The caller keeps the record and the figure reference and passes them in
 * again on each Show, which is how the previous figure gets removed.
 */
#include "screens/panels/unit_preview_widgets.hpp"

#include <optional>

#include "core/master.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"

namespace {

void Warn(const std::string& message) {
    kv::Log::WarningOnce(message, message);
}

// A null root gives null without a warning; only a panel that exists and lacks the child is
// reported.
kv::GameObject* ChildNamed(const std::string& owner, kv::GameObject* root, const char* name) {
    kv::GameObject* obj = root ? Master::GetChildByName(root, name) : nullptr;
    if (!obj && root) Warn(owner + ": no \"" + name + "\" below " + root->name());
    return obj;
}

template <class T>
kv::Ref<T> WidgetNamed(const std::string& owner, kv::GameObject* root, const char* name) {
    kv::GameObject* obj = ChildNamed(owner, root, name);
    T* widget = obj ? obj->GetComponent<T>() : nullptr;
    // Reached only when the child exists. An absent child was already reported by ChildNamed, so
    // one gap gives one warning.
    if (obj && !widget) Warn(owner + ": \"" + name + "\" has no widget to fill");
    return widget;
}

}  // namespace

void UnitPreviewWidgets::Bind(kv::GameObject* panel, const std::string& owner) {
    unitPreviewPanel = ChildNamed(owner, panel, "UnitPreviewPanel");
    unitShowPanel = ChildNamed(owner, panel, "UnitShow");
    unitPosition = ChildNamed(owner, panel, "UnitPos");
    unitNameLabel = WidgetNamed<kv::Label>(owner, panel, "UnitNameLabel");
    unitLevel = WidgetNamed<kv::Label>(owner, panel, "UnitLevelLabel");
    unitExpSlider = WidgetNamed<kv::Slider>(owner, panel, "UnitExpSlider");
}

bool UnitPreviewWidgets::Show(std::string_view unitID, float scale, UnitData& record,
                              kv::Ref<kv::GameObject>& shown, kv::World& world) const {
    // The old figure goes before the lookup, so an unknown unit leaves no figure behind, while the
    // record and the labels keep what they had.
    if (kv::GameObject* old = shown.Get()) world.Destroy(old);
    shown.Reset();
    const UnitDataController* units = Master::UnitData.Get();
    if (!units) return false;
    std::optional<UnitData> upgraded = units->GetUnitDataWithUpgradeByID(unitID);
    if (!upgraded) return false;
    record = std::move(*upgraded);

    shown =
        UnitPanelController::ShowUnitFigure(unitID, unitShowPanel.Get(), unitPosition.Get(), scale, world);
    if (kv::Label* name = unitNameLabel.Get()) name->SetText(record.UnitName);
    if (kv::Label* level = unitLevel.Get()) level->SetText(std::to_string(record.Level));
    // The bar is a fraction of the maximum for the record's own level: 30 experience out of 120
    // fills it to 0.25.
    if (kv::Slider* bar = unitExpSlider.Get())
        bar->SetValue(UnitPanelController::ExpFraction(record.Exp, units->GetMaxExpAtLevel(record.Level)));
    return true;
}
