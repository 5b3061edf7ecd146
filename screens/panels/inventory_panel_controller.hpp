/*
 * Holds the equipment panel's widgets in class-wide slots and hands them to the shared gear code
 * through the protected overrides. AssignObject fills the slots: it binds the preview, sets the
 * row panel and grid, empties the map and stores one entry per item. After that FindRow is the way
 * from an item name to its row, both for refreshing and for checking a tap. As the slots are
 * static, a newly built panel takes them over from an earlier one.
 */
#pragma once
// The equipment panel (menu hub panel 7, "Inventory"): eight pieces of gear per unit, from
// "Chest" to "Ring", each raising the unit's Health or Damage growth.
#include <map>
#include <string>

#include "screens/panels/gear_panel_controller.hpp"
#include "screens/panels/upgrade_equipment_item_detail.hpp"

class InventoryPanelController : public GearPanelController {
    KV_COMPONENT(InventoryPanelController)
  public:
    static constexpr const char* kUnitSelectButtonTemplate = "UI/UnitSelect_InventoryPanel";
    static constexpr const char* kRowTemplate = "UI/EquipmentUpgradeItem";
    static const std::vector<std::string> kItems;

    static inline PreviewWidgets UnitPreview;
    struct UpgradeStats {
        static inline kv::Ref<kv::GameObject> upgradeEquipmentPanel;
        static inline kv::Ref<kv::GameObject> upgradeEquipmentDetailPanel;
        // The transparent comparator allows a lookup by string_view, which is what FindRow
        // receives.
        static inline std::map<std::string, UpgradeEquipmentItemDetail, std::less<>>
            listUpgradeEquipmentDetail;
    };

    const Kind& kind() const override;

  protected:
    PreviewWidgets& Preview() const override { return UnitPreview; }
    kv::Ref<kv::GameObject>& RowPanel() const override { return UpgradeStats::upgradeEquipmentPanel; }
    kv::Ref<kv::GameObject>& RowGrid() const override { return UpgradeStats::upgradeEquipmentDetailPanel; }
    void ClearRows() override { UpgradeStats::listUpgradeEquipmentDetail.clear(); }
    // Wraps the shared row in this panel's own row type; storing the same name again replaces the
    // entry.
    void StoreRow(const std::string& item, const UpgradeStatsItemDetail& row) override {
        UpgradeStats::listUpgradeEquipmentDetail[item] = UpgradeEquipmentItemDetail(row);
    }
    // Returns the entry as the shared row type, so the base class needs no knowledge of the
    // equipment one; null means no row was built for that name.
    const UpgradeStatsItemDetail* FindRow(std::string_view item) const override {
        const auto it = UpgradeStats::listUpgradeEquipmentDetail.find(item);
        return it == UpgradeStats::listUpgradeEquipmentDetail.end() ? nullptr : &it->second;
    }
};
