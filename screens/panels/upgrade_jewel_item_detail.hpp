#pragma once
// One gear row of the jewel panel: the widgets of an instance of
// "Prefabs/UI/JewelUpgradeItem", the same children as a stat row of the unit panel.
#include "screens/panels/upgrade_stats_item_detail.hpp"

class UpgradeJewelItemDetail : public UpgradeStatsItemDetail {
  public:
    UpgradeJewelItemDetail() = default;
    explicit UpgradeJewelItemDetail(const UpgradeStatsItemDetail& row) : UpgradeStatsItemDetail(row) {}
};
