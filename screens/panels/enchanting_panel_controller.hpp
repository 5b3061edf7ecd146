/*
 * Gives the shared gear panel its enchanting storage: the base class builds, fills and buys, and
 * reaches the widgets through the protected overrides. The slots are static, so they belong to the
 * class, and an instance that builds its rows replaces those of an earlier one. AssignObject
 * clears the row map before it stores new rows; refreshes and taps then go through FindRow.
 */
#pragma once
// The enchanting panel (menu hub panel 10, "Enchanting"): four enchantments per unit, one for
// each of Health, Damage, AttackSpeed and Critical.
#include <map>
#include <string>

#include "screens/panels/gear_panel_controller.hpp"
#include "screens/panels/upgrade_enchanting_item_detail.hpp"

class EnchantingPanelController : public GearPanelController {
    KV_COMPONENT(EnchantingPanelController)
  public:
    static constexpr const char* kUnitSelectButtonTemplate = "UI/UnitSelect_EnchantingPanel";
    static constexpr const char* kRowTemplate = "UI/EnchantUpgradeItem";
    static const std::vector<std::string> kItems;

    static inline PreviewWidgets UnitPreview;
    struct UpgradeStats {
        static inline kv::Ref<kv::GameObject> upgradeEnchantingPanel;
        static inline kv::Ref<kv::GameObject> upgradeEnchantingDetailPanel;
        // std::less<> lets FindRow search with a string_view without building a std::string.
        static inline std::map<std::string, UpgradeEnchantingItemDetail, std::less<>>
            listUpgradeEnchantingDetail;
    };

    const Kind& kind() const override;

  protected:
    PreviewWidgets& Preview() const override { return UnitPreview; }
    kv::Ref<kv::GameObject>& RowPanel() const override { return UpgradeStats::upgradeEnchantingPanel; }
    kv::Ref<kv::GameObject>& RowGrid() const override { return UpgradeStats::upgradeEnchantingDetailPanel; }
    void ClearRows() override { UpgradeStats::listUpgradeEnchantingDetail.clear(); }
    // A repeated item name overwrites the earlier row, so the map holds one entry per name.
    void StoreRow(const std::string& item, const UpgradeStatsItemDetail& row) override {
        UpgradeStats::listUpgradeEnchantingDetail[item] = UpgradeEnchantingItemDetail(row);
    }
    // The pointer leads into the map and is valid only until ClearRows empties it.
    const UpgradeStatsItemDetail* FindRow(std::string_view item) const override {
        const auto it = UpgradeStats::listUpgradeEnchantingDetail.find(item);
        return it == UpgradeStats::listUpgradeEnchantingDetail.end() ? nullptr : &it->second;
    }
};
