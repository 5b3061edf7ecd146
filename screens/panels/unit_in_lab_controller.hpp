#pragma once
// One unit standing idle in the headquarters: its battle idle frames play on the figure's picture,
// and a tap opens the unit panel on this unit. A figure is named "UnitInLab_" + its unit id.
#include <string>

#include "engine/scene/behaviour.hpp"

class UnitInLabController : public kv::Behaviour {
    KV_COMPONENT(UnitInLabController)
  public:
    static constexpr const char* kNamePrefix = "UnitInLab_";
    static constexpr const char* kIdleFramesPrefix = "Textures/Characters/Units/Unit_";
    static constexpr const char* kIdleFramesSuffix = "/Normal/Idle";
    static constexpr float kFrameDelay = 0.1f;

    std::string unitID;

    // Keeps the id, plays the unit's idle frames on the figure and draws figures lower on the
    // screen in front: depth 100 minus the whole part of the spot's local y.
    void Active(const std::string& unitID);
    // A tap on the figure: the unit panel, opened on this unit.
    void OnClick();

    // The depth of a figure standing at a spot's local y.
    static int DepthAt(float spotLocalY);
};
