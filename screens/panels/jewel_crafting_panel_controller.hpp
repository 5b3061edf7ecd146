/*
 * Connects the jewel panel's static widget slots to the shared gear code. The base class writes
 * them while it builds the panel and reads them on refreshes and taps, always through the
 * protected overrides, so it never names a jewel type. Rows are keyed by item name, and rebuilding
 * empties the map first. Selection and unit data are ordinary members of the base class and stay
 * with the instance.
 */
#pragma once
// The jewel panel (menu hub panel 9, "JewelCrafting"): eight jewels per unit, two for each of
// Damage, Health, AttackSpeed and Critical.
#include <map>
#include <string>

#include "screens/panels/gear_panel_controller.hpp"
#include "screens/panels/upgrade_jewel_item_detail.hpp"

class JewelCraftingPanelController : public GearPanelController {
    KV_COMPONENT(JewelCraftingPanelController)
  public:
    static constexpr const char* kUnitSelectButtonTemplate = "UI/UnitSelect_JewelCraftingPanel";
    static constexpr const char* kRowTemplate = "UI/JewelUpgradeItem";
    static const std::vector<std::string> kItems;

    static inline PreviewWidgets UnitPreview;
    struct UpgradeStats {
        static inline kv::Ref<kv::GameObject> upgradeJewelPanel;
        static inline kv::Ref<kv::GameObject> upgradeJewelDetailPanel;
        // Ordered by name, so the map does not give the row order; that comes from Items().
        static inline std::map<std::string, UpgradeJewelItemDetail, std::less<>> listUpgradeJewelDetail;
    };

    const Kind& kind() const override;

  protected:
    // Returns a mutable reference from a const method, which is possible because the slot is
    // static and not part of the object.
    PreviewWidgets& Preview() const override { return UnitPreview; }
    kv::Ref<kv::GameObject>& RowPanel() const override { return UpgradeStats::upgradeJewelPanel; }
    kv::Ref<kv::GameObject>& RowGrid() const override { return UpgradeStats::upgradeJewelDetailPanel; }
    void ClearRows() override { UpgradeStats::listUpgradeJewelDetail.clear(); }
    void StoreRow(const std::string& item, const UpgradeStatsItemDetail& row) override {
        UpgradeStats::listUpgradeJewelDetail[item] = UpgradeJewelItemDetail(row);
    }
    // A missing name gives null and adds no entry, unlike operator[].
    const UpgradeStatsItemDetail* FindRow(std::string_view item) const override {
        const auto it = UpgradeStats::listUpgradeJewelDetail.find(item);
        return it == UpgradeStats::listUpgradeJewelDetail.end() ? nullptr : &it->second;
    }
};
