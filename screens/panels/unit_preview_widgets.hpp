#pragma once
// The preview of the selected unit on the gear and biography panels (and the common part of the
// unit panel's): its live figure, name, level and experience bar.
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "progression/unit_data.hpp"

namespace kv {
class GameObject;
class Label;
class Slider;
class World;
}  // namespace kv

struct UnitPreviewWidgets {
    kv::Ref<kv::GameObject> unitPreviewPanel;
    kv::Ref<kv::GameObject> unitShowPanel;
    kv::Ref<kv::GameObject> unitPosition;
    kv::Ref<kv::Label> unitNameLabel;
    kv::Ref<kv::Label> unitLevel;
    kv::Ref<kv::Slider> unitExpSlider;

    // Looks the widgets up by child name under `panel`; each one missing is a warning from `owner`.
    void Bind(kv::GameObject* panel, const std::string& owner);
    // Takes `shown` off the panel and, when the unit catalogue knows `unitID`, keeps its upgraded
    // record in `record` and shows it; false when nothing is on show.
    bool Show(std::string_view unitID, float scale, UnitData& record, kv::Ref<kv::GameObject>& shown,
              kv::World& world) const;
};
