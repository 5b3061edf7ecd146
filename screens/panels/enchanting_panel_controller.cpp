/*
 * Supplies what sets the enchanting panel apart from the shared gear panel: the default item
 * names, a check for its templates and icons, and the Kind record the base class reads while it
 * builds and fills rows. The unit list, preview, rows and purchases themselves run in
 * GearPanelController. Item names double as row names, map keys and the last part of icon paths.
 */
#include "screens/panels/enchanting_panel_controller.hpp"

#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(EnchantingPanelController, GearPanelController) {}

const std::vector<std::string> EnchantingPanelController::kItems = {"ChestEnchant", "WeaponEnchant",
                                                                    "GlovesEnchant", "RingEnchant"};

namespace {

// The templates and row icons the panel builds from their names.
const bool kAssetCheck = [] {
    // Registered during static initialisation; kItems is defined earlier in this file, so the list
    // is already built when the check reads it.
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        using Asset = kv::ContentCheck::Asset;
        auto need = [&](const std::string& path, Asset kind) {
            kv::ContentCheck::Require(resources, path, kind, "enchanting panel", 0, "", faults);
        };
        need(EnchantingPanelController::kUnitSelectButtonTemplate, Asset::Template);
        need(EnchantingPanelController::kRowTemplate, Asset::Template);
        for (const std::string& item : EnchantingPanelController::kItems)
            need(UnitPanelController::kStatIconFolder + item, Asset::Picture);
    });
    return true;
}();

}  // namespace

const GearPanelController::Kind& EnchantingPanelController::kind() const {
    // Built on the first call and shared by all instances. The third source is a pointer to a
    // catalogue member, so Items() reads the live list and falls back to kItems only without a
    // catalogue.
    static const Kind k{"EnchantingPanelController",       UIControllerMenu::kPanelEnchanting,
                        kUnitSelectButtonTemplate,         kRowTemplate,
                        &UnitDataController::listEnchItem, &kItems};
    return k;
}
