/*
 * Registers the derived page selector with no fields or methods of its own.
 */
#include "screens/panels/bio_panel_manager1.hpp"

KV_REGISTER_TYPE(BioPanelManager1, BioPanelManager) {}
