#pragma once
// One gear row of the enchanting panel: the widgets of an instance of
// "Prefabs/UI/EnchantUpgradeItem", the same children as a stat row of the unit panel.
#include "screens/panels/upgrade_stats_item_detail.hpp"

class UpgradeEnchantingItemDetail : public UpgradeStatsItemDetail {
  public:
    UpgradeEnchantingItemDetail() = default;
    explicit UpgradeEnchantingItemDetail(const UpgradeStatsItemDetail& row) : UpgradeStatsItemDetail(row) {}
};
