/*
 * Builds the shared unit list and tells which unit a tap means. Fill asks the caller's lock rule
 * about each catalogue row, and the answer goes into the button made for it; afterwards the id and
 * state are read back from the button's name, so that name is the only link between a button and
 * its unit.
 */
#include "screens/panels/unit_select_list.hpp"

#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "core/object_template.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"

// With lastLevel 4 the sum is 5, so a unit with UnlockAtLevel 5 is open and one with 6 is locked.
// Without level data the count starts from 0.
bool UnitSelectList::IsLockedByLevel(const UnitData& unit) {
    const LevelDataController* levels = Master::LevelData.Get();
    return (levels ? levels->lastLevel : 0) + 1 < unit.UnlockAtLevel;
}

bool UnitSelectList::Fill(kv::GameObject* grid, const ObjectTemplate& buttonTemplate, const LockRule& locked,
                          std::vector<kv::Ref<kv::GameObject>>& buttons, std::string& selectedID,
                          kv::World& world) {
    const UnitDataController* units = Master::UnitData.Get();
    if (!units || !grid) return false;

    buttons.clear();
    // A copy of the child list, so that destroying the children cannot disturb the loop over them.
    const std::vector<kv::GameObject*> old = grid->children();
    for (kv::GameObject* child : old) world.Destroy(child);
    for (const UnitData& row : units->listUnitData) {
        const bool isLocked = locked(row);
        kv::GameObject* button =
            UnitPanelController::MakeUnitButton(buttonTemplate, grid, row, isLocked, world);
        if (button && !isLocked) buttons.emplace_back(button);
    }
    if (kv::Grid* g = grid->GetComponent<kv::Grid>()) g->Reposition();

    // An existing selection is kept. An empty one must be filled before the tint below reads it.
    if (selectedID.empty() && !buttons.empty())
        selectedID = UnitPanelController::ParseButtonName(buttons.front()->name()).first;
    UnitPanelController::TintUnitButtons(buttons, selectedID);
    return true;
}

std::optional<std::string> UnitSelectList::TappedUnit(kv::GameObject* tapped) {
    kv::GameObject* button = tapped ? tapped->parent() : nullptr;
    if (!button) return std::nullopt;
    auto [id, state] = UnitPanelController::ParseButtonName(button->name());
    if (state != UnitPanelController::kUnlockedState) return std::nullopt;
    return std::move(id);
}
