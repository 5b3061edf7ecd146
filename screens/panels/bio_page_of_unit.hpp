#pragma once
// Which biography page tells a unit's story: the unit and the name of the page selector of
// BioPanelManager that shows it ("PanelMage"). A plain record, so the biography panel's content
// binds units to pages as a list.
#include <string>

struct BioPageOfUnit {
    std::string UnitID;
    std::string Page;
};
