#pragma once
// The biography panel of menu hub panel 8: every unit is listed and selectable, whatever the
// player's progress.
#include "screens/panels/bio_panel_controller.hpp"

class BioPanelController1 : public BioPanelController {
    KV_COMPONENT(BioPanelController1)

  protected:
    bool IsLocked(const UnitData& unit) const override;
};
