#pragma once
// The unit panel (menu hub panel 1, "Units"): every unit type as a button, greyed while locked;
// the selected unit as a live figure with its name, level, experience bar and battle facts; and
// its five base stats, each with its value, the star price of the next upgrade, a ten-step
// progress row and an upgrade button. Upgrading spends stars through the unit catalogue, which
// saves the counter and the balance; the panel itself writes nothing.
//
// The upgrade button is enabled only while the stat is below ten upgrades and the star balance
// covers the price: a dimmed button has its collider off, so it takes no tap at all.
//
// Widgets are looked up by child name once, when the panel object wakes; the unit list is built
// once per panel object (a unit unlocked while the menu is loaded shows on its next load). Every
// "OnOpen" re-reads the selected unit's record, figure, stats and prices.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_template.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/behaviour.hpp"
#include "progression/unit_data.hpp"
#include "screens/panels/upgrade_stats_item_detail.hpp"

namespace kv {
class GameObject;
class Label;
class Panel;
class Slider;
class TextureWidget;
class World;
}  // namespace kv

class UnitPanelController : public kv::Behaviour {
    KV_COMPONENT(UnitPanelController)
  public:
    static constexpr const char* kUnitSelectButtonTemplate = "UI/UnitSelect_UnitPanel";
    static constexpr const char* kStatsItemTemplate = "UI/StatsUpgradeItem";
    static constexpr const char* kUnitIconPrefix = "Textures/Characters/Units/Unit_";
    static constexpr const char* kUnitIconSuffix = "/Icon";
    static constexpr const char* kUnitLockIcon = "Textures/Characters/Units/unit_lock";
    static constexpr const char* kStatIconFolder = "Textures/UI/UnitStats/";
    static constexpr const char* kProgressDone = "Textures/UI/upgrade_progress_icon_enable";
    static constexpr const char* kProgressOpen = "Textures/UI/upgrade_progress_icon_disable";
    static constexpr const char* kBuySound = "snd_buy";
    static constexpr float kBuyVolume = 0.8f;
    static constexpr const char* kUnlockedState = "Unlocked";
    static constexpr const char* kLockState = "Lock";
    static constexpr const char* kMaxText = "Max";
    static constexpr const char* kNoAmmoText = "No";
    static constexpr const char* kFixedRangeAlert = "This Unit can not upgrade this item";
    static constexpr const char* kRangeStat = "Range";
    static constexpr int kMaxUpgrade = 10;
    static constexpr float kDimmedAlpha = 0.6f;
    static constexpr float kLockedGrey = 110.0f / 255.0f;
    static constexpr float kUnselectedGrey = 146.0f / 255.0f;
    // Units whose reach is fixed: their Range row cannot be upgraded.
    static constexpr const char* kFixedRangeUnits[] = {"02", "06", "08", "11"};

    // The preview widgets, by child name under the panel.
    struct UnitPreview {
        static inline kv::Ref<kv::GameObject> unitPreviewPanel;
        static inline kv::Ref<kv::GameObject> unitShowPanel;
        static inline kv::Ref<kv::GameObject> unitPosition;
        static inline kv::Ref<kv::Label> unitNameLabel;
        static inline kv::Ref<kv::Label> unitLevel;
        static inline kv::Ref<kv::Slider> unitExpSlider;
        static inline kv::Ref<kv::Label> unitPriceLabel;
        static inline kv::Ref<kv::Label> unitTimeCountdownLabel;
        static inline kv::Ref<kv::Label> unitAmmoLabel;
        static inline kv::Ref<kv::Label> unitNumberOfShootToUpgradeLabel;
    };
    // The stat rows, by stat name.
    struct UpgradeStats {
        static inline kv::Ref<kv::GameObject> upgradeStatsPanel;
        static inline kv::Ref<kv::GameObject> upgradeStatsDetailPanel;
        static inline std::map<std::string, UpgradeStatsItemDetail, std::less<>> listUpgradeStatsDetail;
    };

    std::string unitSelectedID;
    UnitData unitData;
    kv::Ref<kv::GameObject> unitShow;
    kv::Ref<kv::GameObject> unitPanel;
    kv::Ref<kv::GameObject> unitSelectPanel;
    bool isSetListUnit = false;
    bool isAssign = false;
    ObjectTemplate pf_unitSelectButton;
    std::vector<kv::Ref<kv::GameObject>> listUnitSelectButton;
    // Scale of the preview figure's picture: battle pictures drawn larger for the panel.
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

    // Shared with the panels built the same way (biographies, gear) --------------------------
    // Plain general format without trailing zeros: 34, 151.3, 0.5; from a million on with a
    // unit (44.5M, 2B, 3.4e+38 past the trillions); an overflowed value reads Max.
    static std::string FormatNumber(float value);
    // The unit of a button name "Unit_<id>_<state>": {id, state}; empty parts when it is not one.
    static std::pair<std::string, std::string> ParseButtonName(std::string_view name);
    static bool IsFixedRangeUnit(std::string_view unitID);
    // Experience over the level's bar, kept within 0..1 whatever the store holds.
    static float ExpFraction(float exp, float maxExp);
    // A new button from `buttonTemplate` under `grid` for a unit, named and pictured for its
    // state; its lock marks hidden. Null when the template is missing.
    static kv::GameObject* MakeUnitButton(const ObjectTemplate& buttonTemplate, kv::GameObject* grid,
                                          const UnitData& unit, bool locked, kv::World& world);
    // Tints every button of the list white when it is the selected unit's, else grey.
    static void TintUnitButtons(const std::vector<kv::Ref<kv::GameObject>>& buttons, std::string_view selectedID);
    // The unit's battle template as a still figure under `showPanel`, standing at `position`'s
    // world position, drawn on the interface layer: its own behaviour keeps it idle; its battle
    // overlay and collider are off, so it neither shows bars nor takes taps.
    static kv::GameObject* ShowUnitFigure(std::string_view unitID, kv::GameObject* showPanel, kv::GameObject* position,
                                          float scale, kv::World& world);
    // The menu hub's panel `index`, or null when there is no hub or no such panel.
    static kv::GameObject* HubPanel(int index);

    void Awake() override;

  private:
    // Shows a row's button dimmed, its collider off.
    static void SetButtonEnabled(kv::Panel* upgradeButtonPanel, bool enabled);
    void SetRangeRowFixed(bool fixed);
};
