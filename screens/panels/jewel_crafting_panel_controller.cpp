/*
 * Sets up the jewel variant of the gear panel: the default jewel names, a check that their icons
 * and the two templates exist, and the Kind record through which the base class learns them.
 * Behaviour is left to GearPanelController, so a change to rows or purchases made there reaches
 * this panel too. The names are used unchanged as row names, map keys and icon file names.
 */
#include "screens/panels/jewel_crafting_panel_controller.hpp"

#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(JewelCraftingPanelController, GearPanelController) {}

const std::vector<std::string> JewelCraftingPanelController::kItems = {
    "Amethyst", "Pearl", "HeartStone", "Ruby", "Beryl", "Topaz", "Emerald", "Peridot"};

namespace {

// The templates and row icons the panel builds from their names.
const bool kAssetCheck = [] {
    // The list is defined above and so is built before this registration runs.
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        using Asset = kv::ContentCheck::Asset;
        auto need = [&](const std::string& path, Asset kind) {
            kv::ContentCheck::Require(resources, path, kind, "jewel panel", 0, "", faults);
        };
        need(JewelCraftingPanelController::kUnitSelectButtonTemplate, Asset::Template);
        need(JewelCraftingPanelController::kRowTemplate, Asset::Template);
        // Covers the built-in names only; a name found just in the catalogue's list is not checked
        // here.
        for (const std::string& item : JewelCraftingPanelController::kItems)
            need(UnitPanelController::kStatIconFolder + item, Asset::Picture);
    });
    return true;
}();

}  // namespace

const GearPanelController::Kind& JewelCraftingPanelController::kind() const {
    // Created on first use and kept for the whole run, which lets kind() return a reference.
    static const Kind k{"JewelCraftingPanelController",     UIControllerMenu::kPanelJewelCrafting,
                        kUnitSelectButtonTemplate,          kRowTemplate,
                        &UnitDataController::listJewelItem, &kItems};
    return k;
}
