/*
 * Describes the equipment variant of the gear panel as data: default item names, the assets they
 * lead to, and a Kind record with the hub index, templates and item sources. GearPanelController
 * asks kind() for these and does the building and buying itself. An item name is also its row
 * name, its map key and the end of its icon path, so renaming one calls for a picture of the same
 * name.
 */
#include "screens/panels/inventory_panel_controller.hpp"

#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(InventoryPanelController, GearPanelController) {}

const std::vector<std::string> InventoryPanelController::kItems = {"Chest", "Pants",  "Gloves",   "Boots",
                                                                   "Cloak", "Weapon", "Necklace", "Ring"};

namespace {

// The templates and row icons the panel builds from their names.
const bool kAssetCheck = [] {
    // Static initialisation follows the order in this file, so kItems exists before this check is
    // registered.
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        using Asset = kv::ContentCheck::Asset;
        auto need = [&](const std::string& path, Asset kind) {
            kv::ContentCheck::Require(resources, path, kind, "equipment panel", 0, "", faults);
        };
        need(InventoryPanelController::kUnitSelectButtonTemplate, Asset::Template);
        need(InventoryPanelController::kRowTemplate, Asset::Template);
        // Builds each path the way AssignObject does, the icon folder followed by a name such as
        // "Chest", so the check covers the pictures the default rows ask for.
        for (const std::string& item : InventoryPanelController::kItems)
            need(UnitPanelController::kStatIconFolder + item, Asset::Picture);
    });
    return true;
}();

}  // namespace

const GearPanelController::Kind& InventoryPanelController::kind() const {
    // One record serves all instances; the address of kItems stays valid because the vector is
    // static.
    static const Kind k{"InventoryPanelController",
                        UIControllerMenu::kPanelInventory,
                        kUnitSelectButtonTemplate,
                        kRowTemplate,
                        &UnitDataController::listInventoryItem,
                        &kItems};
    return k;
}
