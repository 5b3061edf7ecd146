// The shipped title and menu scenes carry what their controllers look up by name: a panel for
// every panel number, the top bar, and a map slot for every level of the shipped catalogue,
// inside the strip's scroll range.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/catalogue_text.hpp"
#include "engine/content/content_check.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/label.hpp"
#include "menu_fixture.hpp"
#include "screens/panels/map_panel_controller.hpp"
#include "screens/ui_controller_first_menu.hpp"

namespace {

// Loads the shipped scenes and checks that the objects their controllers need are bound or can be
// found by name. Each test boots its own world, loads a scene and steps a frame before reading the
// controllers. The last one instead replaces the level catalogue before booting and runs the
// content check over the resources, without loading a scene.
class MenuScenesContentTest : public menu_test::MenuFixture {};

TEST_F(MenuScenesContentTest, TheHubBindsItsTopBarAndHasEveryPanel) {
    Boot();
    ASSERT_TRUE(LoadScene("Menu"));
    Step();
    UIControllerMenu* hub = Master::UIMenu.Get();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->starLabel && hub->gemLabel && hub->energyLabel && hub->titlePanel &&
                hub->timeCountdownEnergyLabel && hub->plusEnergyButton && hub->backButton);
    // The button that opens each panel; home is reached by the back button.
    const std::map<int, std::string> buttons = {{0, "Map"},       {1, "UnitButton"}, {2, "Skill"},
                                                {3, "Quest"},     {5, "Library"},    {6, "BackButton"},
                                                {7, "Inventory"}, {8, "Bio"},        {9, "JewelCrafting"},
                                                {10, "Enchanting"}};
    // Collects the panel objects so that two numbers bound to the same panel show up as a set
    // smaller than the title list.
    std::set<const kv::GameObject*> distinct;
    for (const auto& [number, title] : hub->titleOfPanel) {
        SCOPED_TRACE(title);
        ASSERT_NE(hub->Panel(number), nullptr);
        distinct.insert(hub->Panel(number));
        // Without this check, at() below would throw for a panel number that has no button listed.
        ASSERT_EQ(buttons.count(number), 1u);
        EXPECT_NE(world().FindByName(buttons.at(number)), nullptr);
    }
    EXPECT_EQ(distinct.size(), hub->titleOfPanel.size());
    EXPECT_EQ(hub->Panel(4), nullptr);
}

TEST_F(MenuScenesContentTest, EveryLevelOfTheShippedCatalogueHasASlotOnTheStrip) {
    Boot();
    ASSERT_TRUE(LoadScene("Menu"));
    Step();
    // Inactive objects are included, as the map need not be the panel on show.
    auto* map = world().FindObjectOfType<MapPanelController>(true);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->levelButtons && map->levelSelectPanel);
    // A catalogue smaller than the default still needs the default number of slots, and a larger
    // one raises the requirement.
    const int slotsNeeded = std::max(levels().totalLevel, LevelDataController::kDefaultTotalLevel);
    std::set<std::pair<float, float>> places;
    for (int n = 1; n <= slotsNeeded; ++n) {
        kv::GameObject* slot = map->levelButtons->FindChild(std::to_string(n));
        ASSERT_NE(slot, nullptr) << "no slot for level " << n;
        const kv::Vec3 p = slot->transform().localPosition();
        // The strip moves from 0 to -2700 under a 1280-wide view centred on it.
        EXPECT_GT(p.x, -640.0f + 48.0f) << n;
        // At 0 the view spans x from -640 to 640, and at -2700 its right edge reaches 3340.
        // Keeping 48 clear of each end leaves -592 to 3292 for slot centres.
        EXPECT_LT(p.x, 640.0f + 2700.0f - 48.0f) << n;
        // Half the view's height less a margin of 80: centres stay within 280 of the middle.
        EXPECT_LT(std::abs(p.y), 360.0f - 80.0f) << n;
        places.insert({p.x, p.y});
    }
    // Two slots at exactly the same spot collapse into one entry and make the count fall short.
    EXPECT_EQ(places.size(), static_cast<size_t>(slotsNeeded));
}

TEST_F(MenuScenesContentTest, TheTitleBindsItsSwitches) {
    Boot();
    ASSERT_TRUE(LoadScene("FirstMenu"));
    Step();
    // Master::UI is cast down to the title's controller; any other controller in that place gives
    // null and fails the next check.
    auto* title = dynamic_cast<UIControllerFirstMenu*>(Master::UI.Get());
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->soundTexture && title->musicTexture);
    EXPECT_NE(title->soundTexture->FindChild("X"), nullptr);
    EXPECT_NE(title->musicTexture->FindChild("X"), nullptr);
    for (const char* name : {"Button_Play", "Button_Rate", "Button_More", "Button_Exit"})
        EXPECT_NE(world().FindByName(name), nullptr) << name;
}

TEST_F(MenuScenesContentTest, TheContentCheckNamesEveryLevelWithoutAMapSlot) {
    // The shipped map has 56 slots; a catalogue of 58 levels leaves 57 and 58 without one.
    std::vector<battle_test::LevelRow> levels;
    // Level numbers run from 1 to 58 without gaps, so only the last two lie beyond the slots.
    for (int i = 1; i <= 58; ++i) levels.push_back({i, 1, 3, 1, 150, {{{0.0f, {{"01", 1}}}}}});
    AddResource("Data/Levels/LevelData.xml", battle_test::LevelXml(levels));
    Boot();
    std::vector<std::string> missing;
    // Only messages about slots are kept, so other findings on this catalogue do not affect the
    // count. The checks below also rely on level 57 being reported before 58.
    for (const kv::SourceError& f : kv::ContentCheck::Run(*world().Service<kv::Resources>()))
        if (f.Message().find("no slot") != std::string::npos) missing.push_back(f.Message());
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].find("level 57"), std::string::npos) << missing[0];
    EXPECT_NE(missing[1].find("level 58"), std::string::npos) << missing[1];
    EXPECT_NE(missing[0].find("Menu"), std::string::npos) << "names the scene: " << missing[0];
}

}  // namespace
