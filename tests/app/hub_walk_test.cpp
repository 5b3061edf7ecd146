// Every panel of the headquarters, walked by the testers' scripts through the real executable
// from a new player's store and from a store edited by hand to absurd values; and the same
// absurd store read label by label on every panel of the menu scene.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "app/korvane_process.hpp"
#include "engine/prefs/prefs_format.hpp"
#include "engine/ui/label.hpp"
#include "screens/menu_fixture.hpp"

namespace {

using namespace korvane_test;

const std::string kAbsurdStore = std::string(KORVANE_TEST_DATA) + "/hub_absurd/prefs.txt";

struct HubWalk {
    const char* name;
    const char* script;
    bool absurdStore;
    std::vector<const char*> untouched;  // store lines the walk must leave as they were
};

void PrintTo(const HubWalk& walk, std::ostream* out) { *out << walk.name; }

class HubWalkRun : public KorvaneProcessTest, public ::testing::WithParamInterface<HubWalk> {};

TEST_P(HubWalkRun, EveryPanelOpensShowsItsStateAndGoesBack) {
    const HubWalk& walk = GetParam();
    if (walk.absurdStore) WriteText(dir() / "data" / "prefs.txt", ReadText(kAbsurdStore));
    ProcessResult r;
    {
        WorkingFolder here(dir());
        r = Korvane("--seed 1 --input-script " + std::string(KORVANE_TEST_DATA) + "/scripts/" + walk.script);
    }
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Nothing to report: no content warning, no store damage, no failed line.
    EXPECT_EQ(r.output, "");
    for (const char* panel : {"headquarters", "units", "skills", "quests", "inventory", "bio", "jewels",
                              "enchanting", "map"}) {
        const fs::path shot = dir() / (std::string("hub_") + panel + ".png");
        EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 0) << shot;
    }
    // Looking buys, claims and repairs nothing.
    const std::string store = Prefs();
    EXPECT_TRUE(kv::PrefsFormat::Parse(store).problems.empty()) << store.substr(0, 2000);
    for (const char* line : walk.untouched) EXPECT_NE(store.find(std::string(line) + "\n"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, HubWalkRun,
    ::testing::Values(HubWalk{"Fresh", "hub_fresh.txt", false, {"i Star 0", "i Gem 0", "i Energy 15"}},
                      HubWalk{"Absurd",
                              "hub_absurd.txt",
                              true,
                              {"i Star -500", "i Gem -30", "i Unit_01_Upgrade_Damage 1000", "i UpgradeSkill_03 1000",
                               "i CurrentProgressValueQuest_02 1000", "i CurrentStepQuest_02 -5",
                               "i CurrentStepQuest_01 1000", "i LastLevel 100000"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The absurd store on every panel, in process: every label that shows is a finite reading.
class HubAbsurdLabels : public menu_test::MenuFixture {};

TEST_F(HubAbsurdLabels, EveryPanelShowsOnlyFiniteReadings) {
    Boot();
    const kv::PrefsFormat::Parsed absurd = kv::PrefsFormat::Parse(ReadText(kAbsurdStore));
    ASSERT_TRUE(absurd.problems.empty());
    ASSERT_EQ(absurd.entries.count("Star"), 1u);
    kv::PreferenceStore& prefs = *world().Service<kv::PreferenceStore>();
    for (const auto& [key, value] : absurd.entries) {
        if (const auto* i = std::get_if<int32_t>(&value)) prefs.SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
        if (const auto* text = std::get_if<std::string>(&value)) prefs.SetString(key, *text);
    }
    ASSERT_TRUE(LoadScene("Menu"));
    Step(2);
    UIControllerMenu* hub = Master::UIMenu.Get();
    ASSERT_NE(hub, nullptr);

    // "inf", "nan" as words, and the int that a negated or overflowed minimum prints.
    static const std::regex unreadable(R"((^|[^A-Za-z])(-?inf|nan)([^A-Za-z]|$)|-2147483648)", std::regex::icase);
    for (int panel : {UIControllerMenu::kPanelMap, UIControllerMenu::kPanelUnits, UIControllerMenu::kPanelSkills,
                      UIControllerMenu::kPanelQuests, UIControllerMenu::kPanelLibrary,
                      UIControllerMenu::kPanelHeadquarters, UIControllerMenu::kPanelInventory,
                      UIControllerMenu::kPanelBio, UIControllerMenu::kPanelJewelCrafting,
                      UIControllerMenu::kPanelEnchanting}) {
        hub->OpenPanel(panel, "", false);
        Step(2);
        ASSERT_EQ(VisiblePanels(*hub), std::vector<int>{panel});
        int shown = 0;
        for (kv::GameObject* root : world().roots()) {
            if (!root->activeSelf()) continue;
            for (const kv::Label* label : root->GetComponentsInChildren<kv::Label>()) {
                ++shown;
                EXPECT_FALSE(std::regex_search(label->text(), unreadable))
                    << "panel " << panel << ": " << label->gameObject()->name() << " shows \"" << label->text() << "\"";
            }
        }
        EXPECT_GT(shown, 5) << "panel " << panel << " showed no labels";
    }
}

}  // namespace
