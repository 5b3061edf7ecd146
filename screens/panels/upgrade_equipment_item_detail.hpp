#pragma once
// One gear row of the equipment panel: the widgets of an instance of
// "Prefabs/UI/EquipmentUpgradeItem", the same children as a stat row of the unit panel.
#include "screens/panels/upgrade_stats_item_detail.hpp"

class UpgradeEquipmentItemDetail : public UpgradeStatsItemDetail {
  public:
    UpgradeEquipmentItemDetail() = default;
    explicit UpgradeEquipmentItemDetail(const UpgradeStatsItemDetail& row) : UpgradeStatsItemDetail(row) {}
};
