#pragma once
// The page selector of the biography panel in its second form: the same selectors over the same
// fourteen pages.
#include "screens/panels/bio_panel_manager.hpp"

class BioPanelManager1 : public BioPanelManager {
    KV_COMPONENT(BioPanelManager1)
};
