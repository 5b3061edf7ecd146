// The three gear panels (equipment, jewels, enchanting) on the real menu scene and unit
// catalogue: their rows, the price, cap and button of a row for the stored counter and star
// balance (absurd counters included), upgrades bought by tapping, which stat each item feeds,
// and a selection of its own per panel.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/pref_keys.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_widget.hpp"
#include "hub_panel_fixture.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/enchanting_panel_controller.hpp"
#include "screens/panels/inventory_panel_controller.hpp"
#include "screens/panels/jewel_crafting_panel_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"

namespace {

constexpr int kInventory = UIControllerMenu::kPanelInventory;
constexpr int kJewels = UIControllerMenu::kPanelJewelCrafting;
constexpr int kEnchanting = UIControllerMenu::kPanelEnchanting;

class GearPanelsTest : public menu_test::HubPanelFixture {
  protected:
    // The menu opened on gear panel `index` over a store holding `ints`.
    GearPanelController& OpenGear(int index, const Stored& ints) { return OpenOnPanel<GearPanelController>(index, ints); }
    void Reopen(int index) {
        Master::UIMenu->OpenPanel(index, "", false);
        Step();
    }

    static const UpgradeStatsItemDetail* Row(int index, const std::string& item) {
        auto find = [&](const auto& rows) -> const UpgradeStatsItemDetail* {
            const auto it = rows.find(item);
            return it == rows.end() ? nullptr : &it->second;
        };
        switch (index) {
            case kInventory:
                return find(InventoryPanelController::UpgradeStats::listUpgradeEquipmentDetail);
            case kJewels:
                return find(JewelCraftingPanelController::UpgradeStats::listUpgradeJewelDetail);
            case kEnchanting:
                return find(EnchantingPanelController::UpgradeStats::listUpgradeEnchantingDetail);
        }
        return nullptr;
    }
    void TapUpgrade(int index, const std::string& item) {
        const UpgradeStatsItemDetail* row = Row(index, item);
        ASSERT_NE(row, nullptr) << item;
        TapOn(row->upgradeButtonPanel->gameObject());
    }
    void SelectUnit(const GearPanelController& panel, const std::string& id) {
        for (kv::GameObject* b : panel.unitSelectPanel->children())
            if (UnitPanelController::ParseButtonName(b->name()).first == id)
                return TapOn(Master::GetChildByName(b, "Button"));
        ADD_FAILURE() << "no button for unit " << id;
    }

    UnitDataController& units() { return *Master::UnitData.Get(); }
    int StoredCounter(const std::string& unit, const std::string& item) {
        return world().Service<kv::PreferenceStore>()->GetInt(PrefKeys::UnitUpgrade(unit, item), 0);
    }
};

TEST_F(GearPanelsTest, EachPanelListsItsOwnItemsAsRowsInOrder) {
    const std::map<int, std::vector<std::string>> expected = {
        {kInventory, {"Chest", "Pants", "Gloves", "Boots", "Cloak", "Weapon", "Necklace", "Ring"}},
        {kJewels, {"Amethyst", "Pearl", "HeartStone", "Ruby", "Beryl", "Topaz", "Emerald", "Peridot"}},
        {kEnchanting, {"ChestEnchant", "WeaponEnchant", "GlovesEnchant", "RingEnchant"}},
    };
    OpenGear(kInventory, {});
    for (const auto& [index, items] : expected) {
        SCOPED_TRACE(index);
        const GearPanelController* panel = GearPanelController::OnHubPanel(index);
        ASSERT_NE(panel, nullptr);
        kv::GameObject* grid = Master::GetChildByName(Master::UIMenu->Panel(index), "Stats");
        ASSERT_NE(grid, nullptr);
        std::vector<std::string> names;
        for (kv::GameObject* row : grid->children()) names.push_back(row->name());
        EXPECT_EQ(names, items);
        for (const std::string& item : items) {
            const UpgradeStatsItemDetail* row = Row(index, item);
            ASSERT_NE(row, nullptr) << item;
            EXPECT_EQ(Text(row->title), item);
            EXPECT_EQ(row->icon->texture(), "Textures/UI/UnitStats/" + item);
            EXPECT_FALSE(row->alertLabel->gameObject()->activeSelf());
            EXPECT_GE(row->ProgressIcons().size(), 10u);
        }
    }
}

// Price label, button and progress for the stored counter and balance. The item's counter is
// the one of the first unit, which each panel selects on its own.
TEST_F(GearPanelsTest, ARowFollowsItsCounterAndTheStarBalance) {
    struct Case {
        int panel;
        std::string item;
        int counter, stars;
        std::string price;
        bool enabled;
        int doneSteps;
    };
    const Case cases[] = {
        {kInventory, "Gloves", 0, 150, "150", true, 0},
        {kInventory, "Chest", 1, 299, "300", false, 1},
        {kJewels, "Ruby", 1, 300, "300", true, 1},
        {kJewels, "Peridot", 9, 76799, "76800", false, 9},
        {kEnchanting, "WeaponEnchant", 9, 76800, "76800", true, 9},
        {kEnchanting, "RingEnchant", 10, 1000000, "Max", false, 10},
        // A store edited by hand: never past the cap, never a crash.
        {kInventory, "Ring", 1000, 1000000000, "Max", false, 10},
        {kInventory, "Weapon", std::numeric_limits<int>::max(), 1000000000, "Max", false, 10},
        {kJewels, "Amethyst", -5, 150, "150", true, 0},
        {kEnchanting, "ChestEnchant", 0, -40, "150", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item + ": " + std::to_string(k.counter) + " upgrades, " + std::to_string(k.stars) +
                     " stars");
        TearDown();
        SetUp();
        GearPanelController& panel =
            OpenGear(k.panel, {{PrefKeys::Star, k.stars}, {PrefKeys::UnitUpgrade("01", k.item), k.counter}});
        ASSERT_EQ(panel.unitSelectedID, "01");
        const UpgradeStatsItemDetail* row = Row(k.panel, k.item);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row->starRequire), k.price);
        EXPECT_EQ(ButtonEnabled(*row), k.enabled);
        EXPECT_FLOAT_EQ(row->upgradeButtonPanel->GetAlpha(), k.enabled ? 1.0f : 0.6f);
        EXPECT_EQ(DoneSteps(*row), k.doneSteps);
        EXPECT_EQ(Text(row->statsValueLabel),
                  UnitPanelController::FormatNumber(
                      GearPanelController::ItemValue(*units().GetUnitDataWithUpgradeByID("01"), k.item)));
    }
}

// 150 and then 300 stars: with 449 the second press is not possible, with 450 it is. Equipment
// gloves feed the growth of Health (seen once Health itself has been upgraded) and leave the
// attack speed alone.
TEST_F(GearPanelsTest, TwoUpgradesOfOneItemCost150Then300) {
    for (const int stars : {449, 450}) {
        SCOPED_TRACE(stars);
        TearDown();
        SetUp();
        GearPanelController& panel = OpenGear(kInventory, {{PrefKeys::Star, stars},
                                                           {PrefKeys::UnitUpgrade("01", "Health"), 3},
                                                           {PrefKeys::UnitUpgrade("01", "AttackSpeed"), 3},
                                                           {PrefKeys::UnitUpgrade("01", "Damage"), 3}});
        const UnitData before = panel.unitData;
        TapUpgrade(kInventory, "Gloves");
        EXPECT_TRUE(Played("snd_buy"));
        EXPECT_EQ(stats().Star(), stars - 150);
        EXPECT_EQ(StoredCounter("01", "Gloves"), 1);
        EXPECT_EQ(Text(Row(kInventory, "Gloves")->starRequire), "300");
        EXPECT_EQ(DoneSteps(*Row(kInventory, "Gloves")), 1);
        EXPECT_GT(panel.unitData.Health, before.Health);
        EXPECT_FLOAT_EQ(panel.unitData.AttackSpeed, before.AttackSpeed);
        EXPECT_FLOAT_EQ(panel.unitData.Damage, before.Damage);

        TapUpgrade(kInventory, "Gloves");
        EXPECT_EQ(StoredCounter("01", "Gloves"), stars >= 450 ? 2 : 1);
        EXPECT_EQ(stats().Star(), stars >= 450 ? 0 : stars - 150);
        EXPECT_FALSE(ButtonEnabled(*Row(kInventory, "Gloves")));
    }
}

// A tap that reaches the panel after the tenth upgrade (queued before the row dimmed) buys
// nothing: past the cap there is no price.
TEST_F(GearPanelsTest, NoUpgradePastTheTenth) {
    GearPanelController& panel =
        OpenGear(kJewels, {{PrefKeys::Star, 1000000}, {PrefKeys::UnitUpgrade("01", "Topaz"), 10}});
    panel.UpgradeButton_OnClick(Row(kJewels, "Topaz")->upgradeButtonPanel->gameObject());
    EXPECT_EQ(StoredCounter("01", "Topaz"), 10);
    EXPECT_EQ(stats().Star(), 1000000);
    EXPECT_EQ(Text(Row(kJewels, "Topaz")->starRequire), "Max");
}

// Only the enchanting gloves and the jewels Beryl and Topaz touch the attack speed; the
// enchanting ring feeds Critical.
TEST_F(GearPanelsTest, EnchantmentsFeedTheirStat) {
    Stored store = {{PrefKeys::Star, 1000}};
    for (const char* stat : {"Health", "Damage", "AttackSpeed", "Critical"})
        store[PrefKeys::UnitUpgrade("01", stat)] = 3;
    GearPanelController& panel = OpenGear(kEnchanting, store);
    const UnitData before = panel.unitData;
    TapUpgrade(kEnchanting, "GlovesEnchant");
    EXPECT_EQ(StoredCounter("01", "GlovesEnchant"), 1);
    EXPECT_GT(panel.unitData.AttackSpeed, before.AttackSpeed);
    EXPECT_FLOAT_EQ(panel.unitData.Health, before.Health);
    EXPECT_FLOAT_EQ(panel.unitData.Critical, before.Critical);
    TapUpgrade(kEnchanting, "RingEnchant");
    EXPECT_EQ(StoredCounter("01", "RingEnchant"), 1);
    EXPECT_GT(panel.unitData.Critical, before.Critical);
    EXPECT_FLOAT_EQ(panel.unitData.Damage, before.Damage);
    EXPECT_EQ(stats().Star(), 700);
}

// Each panel starts on the first unlocked unit and keeps its own choice; a locked unit cannot be
// chosen.
TEST_F(GearPanelsTest, EachPanelKeepsItsOwnSelection) {
    GearPanelController& inventory = OpenGear(kInventory, {{PrefKeys::LastLevel, 4}});
    ASSERT_GT(units().GetUnitDataByID("04")->UnlockAtLevel, 5);
    EXPECT_EQ(inventory.unitSelectedID, "01");
    SelectUnit(inventory, "03");
    EXPECT_EQ(inventory.unitSelectedID, "03");
    EXPECT_TRUE(Played("snd_click"));
    EXPECT_EQ(Text(InventoryPanelController::UnitPreview.unitNameLabel),
              units().GetUnitDataByID("03")->UnitName);
    SelectUnit(inventory, "04");
    EXPECT_EQ(inventory.unitSelectedID, "03");

    Reopen(kJewels);
    GearPanelController* jewels = GearPanelController::OnHubPanel(kJewels);
    ASSERT_NE(jewels, nullptr);
    EXPECT_EQ(jewels->unitSelectedID, "01");
    EXPECT_EQ(Text(JewelCraftingPanelController::UnitPreview.unitNameLabel),
              units().GetUnitDataByID("01")->UnitName);
    Reopen(kInventory);
    EXPECT_EQ(inventory.unitSelectedID, "03");
}

}  // namespace
