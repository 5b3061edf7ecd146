#pragma once
// The menu hub ("Menu"): a top bar with the star, gem and energy balances, the energy refill
// countdown, the title of the visible panel and a back button, and the full-screen panels of
// which exactly one is visible. Panels switch behind the door transition; the panel shown is
// sent "OnOpen" every time, so panels refresh their contents there.
//
// Registered in Master::UI (when empty) and always in Master::UIMenu; clears Master::UIGameplay.
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "screens/ui_controller.hpp"

namespace kv {
class GameObject;
class Label;
}  // namespace kv

class UIControllerMenu : public UIController {
    KV_COMPONENT(UIControllerMenu)
  public:
    static constexpr const char* kFirstMenuScene = "FirstMenu";
    static constexpr const char* kMusic = "bg_menu";
    static constexpr float kMusicVolume = 0.4f;
    static constexpr float kFillEnergyDialogDuration = 0.4f;
    static constexpr int kPanelMap = 0;
    static constexpr int kPanelUnits = 1;
    static constexpr int kPanelSkills = 2;
    static constexpr int kPanelQuests = 3;
    static constexpr int kPanelLibrary = 5;
    static constexpr int kPanelHeadquarters = 6;
    static constexpr int kPanelInventory = 7;
    static constexpr int kPanelBio = 8;
    static constexpr int kPanelJewelCrafting = 9;
    static constexpr int kPanelEnchanting = 10;

    kv::Ref<kv::Label> starLabel;
    kv::Ref<kv::Label> gemLabel;
    kv::Ref<kv::Label> energyLabel;
    // By panel number; number 4 is unused (set in the scene).
    std::vector<kv::Ref<kv::GameObject>> panels;
    kv::Ref<kv::GameObject> backButton;
    kv::Ref<kv::Label> titlePanel;
    kv::Ref<kv::Label> timeCountdownEnergyLabel;
    kv::Ref<kv::GameObject> plusEnergyButton;
    // The panel last asked for; set before the transition's midpoint.
    int currentPanel = kPanelHeadquarters;
    std::map<int, std::string> titleOfPanel{
        {kPanelMap, "Map"},         {kPanelUnits, "Units"},       {kPanelSkills, "Skills"},
        {kPanelQuests, "Quests"},   {kPanelLibrary, "Library"},   {kPanelHeadquarters, "Headquarters"},
        {kPanelInventory, "Inventory"}, {kPanelBio, "Bio"},       {kPanelJewelCrafting, "JewelCrafting"},
        {kPanelEnchanting, "Enchanting"}};

    // Shows panel `index` (behind the transition when isTransition). An empty titlePanelStr shows
    // the panel's own title.
    void OpenPanel(int index, const std::string& titlePanelStr, bool isTransition);
    // The handler of every panel button, by the button's name.
    void OpenPanel_OnClick(kv::GameObject* button);
    void FillFullEnergyButton_OnClick();
    void GoToFirstMenu();

    // "mm:ss", each part at least two digits; a countdown at or below 0 reads 00:00.
    static std::string FormatCountdown(int seconds);
    // A star or gem balance in the top bar, whose labels hold five digits: as is below 100000,
    // then whole thousands ("999K"), then millions and billions ("1.2M", "2.1B"); never more.
    static std::string FormatBalance(int value);
    // The panel object for a number; null for an unused number or a missing panel.
    kv::GameObject* Panel(int index) const;

    void AssignObject() override;
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void ShowPanel(int index, const std::string& titlePanelStr);
    void UpdateTopBar();
};
