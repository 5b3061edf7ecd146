#pragma once
// The unit list the unit, gear and biography panels share: one button per catalogue unit, locked
// ones greyed and never selectable, the selected one tinted white.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "progression/unit_data.hpp"

namespace kv {
class GameObject;
class World;
}  // namespace kv

class ObjectTemplate;

class UnitSelectList {
  public:
    using LockRule = std::function<bool(const UnitData& unit)>;

    // A unit opens on the level after the furthest one won.
    static bool IsLockedByLevel(const UnitData& unit);
    // Rebuilds `grid`'s buttons from `buttonTemplate`, one per catalogue unit; the open ones go to
    // `buttons`. With nothing selected the first open unit is; then the list is tinted. False,
    // with nothing built, when there is no catalogue or no grid.
    static bool Fill(kv::GameObject* grid, const ObjectTemplate& buttonTemplate, const LockRule& locked,
                     std::vector<kv::Ref<kv::GameObject>>& buttons, std::string& selectedID,
                     kv::World& world);
    // The unit of a tapped button picture (the button is its parent) when that unit is open.
    static std::optional<std::string> TappedUnit(kv::GameObject* tapped);
};
