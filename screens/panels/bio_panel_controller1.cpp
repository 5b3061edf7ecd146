/*
 * Replaces the level-based lock rule with one that locks nothing.
 */
#include "screens/panels/bio_panel_controller1.hpp"

KV_REGISTER_TYPE(BioPanelController1, BioPanelController) {}

bool BioPanelController1::IsLocked(const UnitData&) const { return false; }
