#pragma once
// What the three gear panels (equipment, jewels, enchanting) share: a unit list, a preview of
// the selected unit, and one upgrade row per gear item with its value, star price, ten-step
// progress and upgrade button. Built like the unit panel, without its battle facts, its Range
// exception or its lesson steps. The variants differ only in their hub panel, their item list
// and their two templates, and keep their widget holders in their own class-wide slots, so each
// panel keeps its own selection.
//
// The upgrade button is enabled only while the item is below ten upgrades and the star balance
// covers the price; a dimmed button has its collider off, so it takes no tap. The panels write
// nothing themselves: the unit catalogue saves the counter and the balance.
#include <string>
#include <string_view>
#include <vector>

#include "core/object_template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/unit_data.hpp"
#include "screens/panels/unit_preview_widgets.hpp"

namespace kv {
class GameObject;
class Label;
class Panel;
class Slider;
class TextureWidget;
}  // namespace kv

class UnitDataController;
class UpgradeStatsItemDetail;

class GearPanelController : public kv::Behaviour {
    KV_COMPONENT(GearPanelController)
  public:
    static constexpr int kMaxUpgrade = 10;
    static constexpr const char* kMaxText = "Max";

    // The preview widgets, by child name under the panel.
    using PreviewWidgets = UnitPreviewWidgets;

    // What tells one gear panel from another.
    struct Kind {
        const char* name;  // for warnings
        int hubPanel;
        const char* unitButtonTemplate;
        const char* rowTemplate;
        // The unit catalogue's list of this panel's items, in row order.
        const std::vector<std::string> UnitDataController::*items;
        // The same names, for a panel without a catalogue to ask.
        const std::vector<std::string>* defaultItems;
    };

    std::string unitSelectedID;
    UnitData unitData;
    kv::Ref<kv::GameObject> unitShow;
    kv::Ref<kv::GameObject> unitSelectPanel;
    bool isSetListUnit = false;
    bool isAssign = false;
    ObjectTemplate pf_unitSelectButton;
    std::vector<kv::Ref<kv::GameObject>> listUnitSelectButton;
    // Scale of the preview figure's picture, as on the unit panel.
    float previewScale = 1.5f;

    void OnOpen();
    void AssignObject();
    void SetInfo();
    void SetListUnit();
    void SetUnitSelectButtonTexture();
    void SetUnitPreview();
    void SetStatsAndUpgradeInfo();
    bool SetUpgradeButton(int requireStar, kv::Panel* upgradeButtonPanel, int currentUpgradeProgress);
    void SetProgressUpgrade(int value, const std::vector<kv::TextureWidget*>& icons);
    void UnitSelect_OnClick(kv::GameObject* unitSelectButton);
    void UpgradeButton_OnClick(kv::GameObject* button);

    // This panel's items in row order: the catalogue's list, else the built-in names.
    const std::vector<std::string>& Items() const;
    // The gear value of `unit` named `item`; 0 for a name that is no gear item.
    static float ItemValue(const UnitData& unit, std::string_view item);
    // The price label and whether the button may be enabled, for counter `n` and `price` stars
    // against `balance`: "Max" and never once the item has ten upgrades.
    struct RowState {
        std::string priceText;
        bool enabled;
    };
    static RowState RowStateFor(int n, int price, int balance);
    // The gear panel on hub panel `index`, or null.
    static GearPanelController* OnHubPanel(int index);

    void Awake() override;

    virtual const Kind& kind() const = 0;

  protected:
    // The variant's class-wide widget slots.
    virtual PreviewWidgets& Preview() const = 0;
    virtual kv::Ref<kv::GameObject>& RowPanel() const = 0;
    virtual kv::Ref<kv::GameObject>& RowGrid() const = 0;
    virtual void ClearRows() = 0;
    virtual void StoreRow(const std::string& item, const UpgradeStatsItemDetail& row) = 0;
    virtual const UpgradeStatsItemDetail* FindRow(std::string_view item) const = 0;

  private:
    static void SetButtonEnabled(kv::Panel* upgradeButtonPanel, bool enabled);
};
