// The unit panel on the real menu scene and unit catalogue: the unit list with its locked and
// selected looks, the live figure and its facts, stat upgrades bought by tapping (the dimmed
// button takes no tap), the fixed-range units' Range row, and a store edited to absurd values.
#include "screens/panels/unit_panel_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "battle/unit_controller.hpp"
#include "core/pref_keys.hpp"
#include "engine/animation/animator.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/layers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/texture_widget.hpp"
#include "hub_panel_fixture.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/bio_unit_select_button_controller.hpp"
#include "screens/panels/unit_select_button_controller.hpp"
#include "screens/panels/upgrade_unit_button.hpp"
#include "screens/tutorial_controller.hpp"

namespace {

// Opens the menu on the unit panel and offers shortcuts for finding, tapping and reading its
// parts. The stat rows and preview widgets are static members of the panel's nested types, so they
// are reached without a panel reference and are good only for the menu currently open.
class UnitPanelTest : public menu_test::HubPanelFixture {
  protected:
    // The menu opened on the unit panel over a store holding `ints` (and `floats`).
    UnitPanelController& OpenUnits(const Stored& ints, const std::map<std::string, float>& floats = {}) {
        return OpenOnPanel<UnitPanelController>(UIControllerMenu::kPanelUnits, ints, floats);
    }

    UnitDataController& units() { return *Master::UnitData.Get(); }
    // Uses at(), so asking for a stat the panel has not registered fails loudly where operator[]
    // would hand back an empty row.
    const UpgradeStatsItemDetail& Row(const std::string& stat) {
        return UnitPanelController::UpgradeStats::listUpgradeStatsDetail.at(stat);
    }
    // Matches on the parsed ID alone, so "04" finds the button whether it is named Unit_04_Lock or
    // Unit_04_Unlocked. Returns null when the list has no such unit.
    kv::GameObject* UnitButton(const UnitPanelController& panel, const std::string& id) {
        for (kv::GameObject* b : panel.unitSelectPanel->children())
            if (UnitPanelController::ParseButtonName(b->name()).first == id) return b;
        return nullptr;
    }
    // Only taps, without checking that the selection changed, because tests also use it on locked
    // units. A failed assertion here leaves just this helper, and the calling test carries on.
    void Select(UnitPanelController& panel, const std::string& id) {
        kv::GameObject* button = UnitButton(panel, id);
        ASSERT_NE(button, nullptr) << id;
        TapOn(Master::GetChildByName(button, "Button"));
    }
    // Reads the store and not the panel, so a purchase is confirmed independently of what the row
    // displays. A stat never bought and one stored as zero both give 0.
    int StoredCounter(const std::string& unit, const std::string& stat) {
        return world().Service<kv::PreferenceStore>()->GetInt(PrefKeys::UnitUpgrade(unit, stat), 0);
    }
};

TEST_F(UnitPanelTest, TheListGreysLockedUnitsAndSelectsTheFirstUnlockedOne) {
    for (int lastLevel : {0, 10, 60}) {
        SCOPED_TRACE(lastLevel);
        // Each round needs a fresh game with its own store. The first TearDown ends the SetUp that
        // gtest ran before the body, and the last SetUp is matched by gtest's own TearDown, so the
        // calls stay paired.
        TearDown();
        SetUp();
        UnitPanelController& panel = OpenUnits({{PrefKeys::LastLevel, lastLevel}});
        const std::vector<UnitData>& catalogue = units().listUnitData;
        const std::vector<kv::GameObject*>& buttons = panel.unitSelectPanel->children();
        ASSERT_EQ(buttons.size(), catalogue.size());
        std::vector<std::string> unlocked;
        for (size_t i = 0; i < catalogue.size(); ++i) {
            // The level after the last one won counts as reached: with lastLevel 10 a unit that
            // unlocks at 11 is open and one that unlocks at 12 is locked.
            const bool locked = lastLevel + 1 < catalogue[i].UnlockAtLevel;
            if (!locked) unlocked.push_back(catalogue[i].UnitID);
            EXPECT_EQ(buttons[i]->name(), "Unit_" + catalogue[i].UnitID + (locked ? "_Lock" : "_Unlocked"));
            const auto* icon = Master::GetChildByName(buttons[i], "Icon")->GetComponent<kv::TextureWidget>();
            EXPECT_EQ(icon->texture(), locked ? std::string(UnitPanelController::kUnitLockIcon)
                                              : "Textures/Characters/Units/Unit_" + catalogue[i].UnitID + "/Icon");
            // Locked is tested first, so a locked unit gets 110/255 wherever it stands. The count
            // is 1 only while the first unlocked unit is the latest one added, and that is the
            // selected one at full brightness; later unlocked units get 146/255.
            const float grey = locked ? 110.0f / 255.0f : unlocked.size() == 1 ? 1.0f : 146.0f / 255.0f;
            EXPECT_FLOAT_EQ(icon->color().r, grey) << buttons[i]->name();
            EXPECT_FLOAT_EQ(icon->color().a, 1.0f);
            // A locked unit is shown by its lock texture and grey tint alone, so these two
            // children stay hidden for locked and unlocked buttons alike.
            EXPECT_FALSE(Master::GetChildByName(buttons[i], "LockIcon")->activeInHierarchy());
            EXPECT_FALSE(Master::GetChildByName(buttons[i], "UnlockAtLevelValue")->activeInHierarchy());
        }
        ASSERT_FALSE(unlocked.empty());
        // The panel's children include the locked units, but listUnitSelectButton holds just the
        // ones that can be chosen.
        EXPECT_EQ(panel.listUnitSelectButton.size(), unlocked.size());
        EXPECT_EQ(panel.unitSelectedID, unlocked.front());
    }
}

TEST_F(UnitPanelTest, TappingUnitsSelectsUnlockedOnesOnly) {
    // Level 4 won: the first three units of the roster are open, the fourth is not.
    UnitPanelController& panel = OpenUnits({{PrefKeys::LastLevel, 4}});
    // Winning level 4 opens units up to level 5. Checking the catalogue first makes a change to
    // its unlock levels fail here, and not as a puzzling selection error further down.
    ASSERT_LT(units().GetUnitDataByID("03")->UnlockAtLevel, 6);
    ASSERT_GT(units().GetUnitDataByID("04")->UnlockAtLevel, 5);
    Select(panel, "03");
    EXPECT_EQ(panel.unitSelectedID, "03");
    EXPECT_EQ(Text(UnitPanelController::UnitPreview::unitNameLabel), units().GetUnitDataByID("03")->UnitName);
    EXPECT_TRUE(Played("snd_click"));
    // Tapping a locked unit must leave both the selection and the preview on the unit chosen
    // before.
    Select(panel, "04");
    EXPECT_EQ(panel.unitSelectedID, "03");
    EXPECT_EQ(Text(UnitPanelController::UnitPreview::unitNameLabel), units().GetUnitDataByID("03")->UnitName);
    const auto tint = [&](const std::string& id) {
        return Master::GetChildByName(UnitButton(panel, id), "Icon")->GetComponent<kv::TextureWidget>()->color().r;
    };
    // "01" was selected when the panel opened, so its 146/255 shows that choosing another unit
    // also dims the previous one.
    EXPECT_FLOAT_EQ(tint("03"), 1.0f);
    EXPECT_FLOAT_EQ(tint("01"), 146.0f / 255.0f);
}

// The figure is the unit's battle template, idle and animated, drawn by the menu camera, and
// takes no taps; its facts come from the unit's record with upgrades and level applied.
TEST_F(UnitPanelTest, ThePreviewShowsTheChosenUnitAliveWithItsFacts) {
    // The high last level is there to open the whole catalogue, since a locked unit would leave
    // the previous figure on show and fail the checks. Level and experience are stored for "01"
    // only.
    UnitPanelController& panel =
        OpenUnits({{PrefKeys::LastLevel, 60}, {PrefKeys::UnitLevel("01"), 3}}, {{PrefKeys::UnitExp("01"), 125.0f}});
    for (const UnitData& row : units().listUnitData) {
        SCOPED_TRACE(row.UnitID);
        Select(panel, row.UnitID);
        // Thirty frames give the figure's own components time to act, so one that drifted off its
        // anchor or left the Idle state after being created would be caught.
        Step(30);
        kv::GameObject* figure = panel.unitShow.Get();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->parent(), UnitPanelController::UnitPreview::unitShowPanel.Get());
        EXPECT_EQ(UnitPanelController::UnitPreview::unitShowPanel->children().size(), 1u);  // the old one is gone
        const kv::Vec3 at = figure->transform().position();
        const kv::Vec3 pos = UnitPanelController::UnitPreview::unitPosition->transform().position();
        EXPECT_NEAR(at.x, pos.x, 1e-5);
        EXPECT_NEAR(at.y, pos.y, 1e-5);
        kv::GameObject* sprite = figure->FindChild("Sprite");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->layer(), kv::Layers::UI);
        // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
        // Any frame of the idle animation passes, whichever one is showing now.
        EXPECT_EQ(sprite->GetComponent<kv::SpriteRenderer>()->sprite().rfind(
                      "Textures/Characters/Units/Unit_" + row.UnitID + "/Normal/Idle/", 0),
                  0u);
        EXPECT_EQ(figure->GetComponent<kv::Animator>()->CurrentStateName(), "Idle");
        for (const kv::Collider2D* c : figure->GetComponentsInChildren<kv::Collider2D>(true)) EXPECT_FALSE(c->enabled());

        // The expected values come from the record with upgrades and level applied. The plain
        // catalogue row would disagree with the labels for any unit that has progress.
        const UnitData shown = *units().GetUnitDataWithUpgradeByID(row.UnitID);
        EXPECT_EQ(Text(UnitPanelController::UnitPreview::unitNameLabel), shown.UnitName);
        EXPECT_EQ(Text(UnitPanelController::UnitPreview::unitLevel), std::to_string(shown.Level));
        EXPECT_EQ(Text(UnitPanelController::UnitPreview::unitPriceLabel), std::to_string(shown.Price));
        // A reload count of -1 is shown as "No", not as a number.
        EXPECT_EQ(Text(UnitPanelController::UnitPreview::unitAmmoLabel),
                  shown.NumberOfAmmoToReload == -1 ? "No" : std::to_string(shown.NumberOfAmmoToReload));
        EXPECT_EQ(Text(UnitPanelController::UnitPreview::unitNumberOfShootToUpgradeLabel),
                  std::to_string(shown.NumberOfShootToUpgrade));
        EXPECT_EQ(Text(Row("Damage").statsValueLabel), UnitPanelController::FormatNumber(shown.Damage));
        EXPECT_EQ(Text(Row("AttackSpeed").statsValueLabel), UnitPanelController::FormatNumber(shown.AttackSpeed));
    }
    // The loop ended on the last unit of the catalogue, so "01" is chosen again before its stored
    // progress is checked.
    Select(panel, "01");
    EXPECT_EQ(Text(UnitPanelController::UnitPreview::unitLevel), "3");
    // 125 of the 625 that level 3 needs.
    EXPECT_FLOAT_EQ(UnitPanelController::UnitPreview::unitExpSlider->value(), 0.2f);
}

// One stat's price, cap and button, then a tap on that button: only an enabled one buys, at the
// price shown, and the row shows the next step at once.
TEST_F(UnitPanelTest, UpgradeRowsFollowCounterAndStarsAndOnlyAnEnabledButtonBuys) {
    // Each case gives the stored counter and stars with the price label, button state and filled
    // steps expected before the tap. What should follow the tap is worked out from these.
    struct Case {
        int counter, stars;
        std::string price;  // label before the tap
        bool enabled;
        int doneSteps;
    };
    // The price doubles with each upgrade: 150 << counter gives 150 at 0, 300 at 1, 1200 at 3 and
    // 76800 at 9, and at 10 the stat is capped. Pairs such as 150 and 149 stars stand on both
    // sides of a price, so having exactly enough must buy and one star less must not.
    const Case cases[] = {
        {0, 150, "150", true, 0},          {0, 149, "150", false, 0},       {1, 300, "300", true, 1},
        {3, 1199, "1200", false, 3},       {9, 76800, "76800", true, 9},    {9, 76799, "76800", false, 9},
        {10, 1000000, "Max", false, 10},   {0, -40, "150", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.counter) + " upgrades, " + std::to_string(k.stars) + " stars");
        TearDown();
        SetUp();
        UnitPanelController& panel =
            OpenUnits({{PrefKeys::Star, k.stars}, {PrefKeys::UnitUpgrade("01", "Damage"), k.counter}});
        // The counter was stored for "01", so the row shows it only if that unit is the one
        // selected.
        ASSERT_EQ(panel.unitSelectedID, "01");
        const UpgradeStatsItemDetail& row = Row("Damage");
        EXPECT_EQ(Text(row.starRequire), k.price);
        EXPECT_EQ(ButtonEnabled(row), k.enabled);
        EXPECT_FLOAT_EQ(row.upgradeButtonPanel->GetAlpha(), k.enabled ? 1.0f : 0.6f);
        EXPECT_EQ(DoneSteps(row), k.doneSteps);
        // Other stats of the same unit are priced by their own counters.
        EXPECT_EQ(Text(Row("Health").starRequire), "150");

        const std::string valueBefore = Text(row.statsValueLabel);
        // The tap is made on disabled buttons too, because a dimmed look alone would not prove
        // that the button refuses it.
        TapOn(row.upgradeButtonPanel->gameObject());
        if (k.enabled) {
            // The price can be read as a number here because "Max" appears only in a disabled
            // case, which never enters this branch.
            EXPECT_EQ(stats().Star(), k.stars - std::stoi(k.price));
            EXPECT_EQ(StoredCounter("01", "Damage"), k.counter + 1);
            EXPECT_EQ(DoneSteps(row), k.doneSteps + 1);
            // The new label follows from the raised counter. From 0 it becomes 300, and from 9 the
            // counter reaches 10 and the label turns to "Max".
            EXPECT_EQ(Text(row.starRequire), k.counter + 1 < 10 ? std::to_string(150 << (k.counter + 1)) : "Max");
            EXPECT_NE(Text(row.statsValueLabel), valueBefore);
            EXPECT_EQ(Text(row.statsValueLabel),
                      UnitPanelController::FormatNumber(units().GetUnitDataWithUpgradeByID("01")->Damage));
            EXPECT_TRUE(Played("snd_buy"));
        } else {
            // A refused tap must leave everything as it was: stars, stored counter, price and
            // displayed value.
            EXPECT_EQ(stats().Star(), k.stars);
            EXPECT_EQ(StoredCounter("01", "Damage"), k.counter);
            EXPECT_EQ(Text(row.starRequire), k.price);
            EXPECT_EQ(Text(row.statsValueLabel), valueBefore);
        }
        EXPECT_EQ(Text(Row("Health").starRequire), "150");
    }
}

TEST_F(UnitPanelTest, FixedRangeUnitsCannotUpgradeRangeAndOthersGetTheRowBack) {
    // The stars would pay for many upgrades, so a disabled Range button can only come from the
    // unit and not from a lack of money. The Damage button being enabled below confirms that.
    UnitPanelController& panel = OpenUnits({{PrefKeys::LastLevel, 60}, {PrefKeys::Star, 100000}});
    const UpgradeStatsItemDetail& range = Row("Range");
    // Units share one Range row. Each round goes from a fixed-range unit to "03", so whatever the
    // first one hides or dims has to be restored for the second.
    for (const char* fixed : {"02", "06", "08", "11"}) {
        SCOPED_TRACE(fixed);
        Select(panel, fixed);
        ASSERT_EQ(panel.unitSelectedID, fixed);
        EXPECT_TRUE(range.alertLabel->gameObject()->activeInHierarchy());
        EXPECT_EQ(Text(range.alertLabel), "This Unit can not upgrade this item");
        EXPECT_FALSE(range.upgradeProgress->activeSelf());
        // The price reads 0, which any balance would cover, so the button has to be shut by a
        // check of its own and not by comparing stars with the price.
        EXPECT_EQ(Text(range.starRequire), "0");
        EXPECT_FALSE(ButtonEnabled(range));
        EXPECT_FLOAT_EQ(range.upgradeButtonPanel->GetAlpha(), 0.6f);
        EXPECT_TRUE(ButtonEnabled(Row("Damage")));
        TapOn(range.upgradeButtonPanel->gameObject());
        EXPECT_EQ(StoredCounter(fixed, "Range"), 0);

        Select(panel, "03");
        EXPECT_FALSE(range.alertLabel->gameObject()->activeInHierarchy());
        EXPECT_TRUE(range.upgradeProgress->activeSelf());
        EXPECT_EQ(Text(range.starRequire), "150");
        EXPECT_TRUE(ButtonEnabled(range));
        EXPECT_FLOAT_EQ(range.upgradeButtonPanel->GetAlpha(), 1.0f);
    }
}

// Hand-edited counters, level and experience far outside anything the game writes: the panel
// opens, every price is a number or "Max", bars stay within their ends and nothing is bought.
TEST_F(UnitPanelTest, AnAbsurdStoreNeverBreaksThePanel) {
    // The counters lie on both sides of the valid range, with AttackSpeed exactly at the cap of
    // 10. The experience is close to the largest float, where careless arithmetic would overflow
    // to infinity.
    Stored ints = {{PrefKeys::Star, -5000}};
    const std::map<std::string, int> counters = {{"Damage", 1000}, {"Health", -1000}, {"AttackSpeed", 10},
                                                 {"Range", 50}, {"Critical", -3}};
    for (const auto& [stat, n] : counters) ints[PrefKeys::UnitUpgrade("01", stat)] = n;
    ints[PrefKeys::UnitLevel("01")] = 100000;
    UnitPanelController& panel = OpenUnits(ints, {{PrefKeys::UnitExp("01"), 3.0e38f}});
    ASSERT_EQ(panel.unitSelectedID, "01");
    for (const auto& [stat, n] : counters) {
        SCOPED_TRACE(stat);
        const UpgradeStatsItemDetail& row = Row(stat);
        const std::string price = Text(row.starRequire);
        // Counters at or over the cap look like a finished stat with ten steps. Negative ones look
        // like an untouched stat, priced 150 with no step filled.
        if (n >= 10) {
            EXPECT_EQ(price, "Max");
            EXPECT_EQ(DoneSteps(row), 10);
        } else {
            EXPECT_EQ(price, "150");
            EXPECT_EQ(DoneSteps(row), 0);
        }
        EXPECT_FALSE(ButtonEnabled(row));
    }
    // Written as two comparisons so that NaN fails as well, since any ordered comparison with it
    // is false.
    const float bar = UnitPanelController::UnitPreview::unitExpSlider->value();
    EXPECT_TRUE(bar >= 0.0f && bar <= 1.0f) << bar;
    EXPECT_EQ(stats().Star(), -5000);

    // The same store with a fortune: the rows below the cap buy; the capped ones stay shut.
    stats().Star(1000000);
    // The balance was changed from outside the panel, so SetInfo is called to draw the rows
    // against it.
    panel.SetInfo();
    EXPECT_TRUE(ButtonEnabled(Row("Health")));
    EXPECT_FALSE(ButtonEnabled(Row("Damage")));
    TapOn(Row("Health").upgradeButtonPanel->gameObject());
    // The purchase costs the price of a first upgrade, but the stored counter just moves up by
    // one, from -1000 to -999. It is not pulled up to zero first.
    EXPECT_EQ(StoredCounter("01", "Health"), -999);
    EXPECT_EQ(stats().Star(), 1000000 - 150);

    // A furthest level below zero locks every unit: nothing is selected and nothing can be bought.
    TearDown();
    SetUp();
    // With -7 as the last level the next one is -6, below the unlock level of any unit in the
    // catalogue. The million stars leave the missing selection as the only reason to refuse the
    // taps.
    UnitPanelController& locked = OpenUnits({{PrefKeys::Star, 1000000}, {PrefKeys::LastLevel, -7}});
    EXPECT_EQ(locked.unitSelectedID, "");
    EXPECT_EQ(locked.unitShow.Get(), nullptr);
    for (const std::string& stat : units().listStatsItem) {
        EXPECT_FALSE(ButtonEnabled(Row(stat))) << stat;
        TapOn(Row(stat).upgradeButtonPanel->gameObject());
    }
    EXPECT_EQ(stats().Star(), 1000000);
}

// The stat-upgrade lesson: opening the panel shows its next step, the upgrade button ends it.
// Other lessons are left alone. The overlay here is the test's own, three steps per lesson.
TEST_F(UnitPanelTest, TheUpgradeLessonStepsOnOpeningAndEndsOnAnUpgrade) {
    // Builds a template with two lesson objects, each holding Step_0 to Step_2, so the step
    // numbers checked below do not depend on the game's own tutorial layout.
    std::string overlay =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Template format=\"1\">\n  <Object>\n"
        "    <Object name=\"Tutorials\">\n";
    for (int lesson : {4, 12}) {
        overlay += "      <Object name=\"Tutorial_" + std::to_string(lesson) + "\">\n";
        for (int step = 0; step < 3; ++step) overlay += "        <Object name=\"Step_" + std::to_string(step) + "\"/>\n";
        overlay += "      </Object>\n";
    }
    overlay += "    </Object>\n  </Object>\n</Template>\n";
    AddResource("Prefabs/Tutorials/Tutorial Root.xml", overlay);
    using Lessons = TutorialController::TutorialsIndex;

    // The same actions run once with the panel's own lesson and once with a foreign one. Only the
    // first may react, which is what the flag mine decides in the checks.
    for (int lesson : {Lessons::UpgradeStatsOfUnit, Lessons::UpgradeSkill}) {
        SCOPED_TRACE(lesson);
        TearDown();
        SetUp();
        AddResource("Prefabs/Tutorials/Tutorial Root.xml", overlay);
        // The game is booted by hand and not through OpenUnits, because the lesson has to be
        // running before the unit panel opens.
        Boot();
        world().Service<kv::PreferenceStore>()->SetInt(PrefKeys::Star, 1000);
        // The map first: the headquarters would start lessons of its own.
        Master::defaultPanelMenu = UIControllerMenu::kPanelMap;
        ASSERT_TRUE(LoadScene("Menu"));
        Step(2);
        TutorialController* tutorial = Master::Tutorial.Get();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_TRUE(tutorial->CheckAndStartTutorial(lesson));
        tutorial->GoToNextStep();  // the hub's units button
        UIControllerMenu& hub = *Master::UIMenu.Get();
        hub.OpenPanel(UIControllerMenu::kPanelUnits, "", false);
        Step();
        const bool mine = lesson == Lessons::UpgradeStatsOfUnit;
        // The lesson starts at step 0 and the call above moved it to 1. Opening the panel takes
        // its own lesson on to 2 and leaves the other at 1.
        EXPECT_EQ(tutorial->currentStepIndex, mine ? 2 : 1);

        TapOn(Row("Damage").upgradeButtonPanel->gameObject());
        // The upgrade is bought in both rounds, 150 out of 1000 stars, so the foreign lesson stays
        // open even though the purchase went through.
        EXPECT_EQ(StoredCounter("01", "Damage"), 1);
        EXPECT_EQ(tutorial->isDoingTutorial, !mine);
        EXPECT_EQ(tutorial->IsTutorialDone(lesson), mine);
    }
}

// A catalogue longer than the list's frame: the list scrolls, and a unit dragged into view can
// be chosen.
TEST_F(UnitPanelTest, ALongUnitListScrollsItsHiddenUnitsIntoView) {
    // Thirty units that unlock at level 1 are all open on an empty store, because the level after
    // 0 is 1. Each can therefore be chosen once it is in view.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UnitDataCollection><Units>\n";
    for (int i = 1; i <= 30; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "%02d", i);
        xml += std::string("<Unit><UnitID>") + id + "</UnitID><UnitName>Unit " + id +
               "</UnitName><Health>100</Health><Damage>10</Damage><AttackSpeed>30</AttackSpeed><Range>300</Range>"
               "<NumberOfAmmoToReload>-1</NumberOfAmmoToReload><UnlockAtLevel>1</UnlockAtLevel></Unit>\n";
    }
    xml += "</Units></UnitDataCollection>\n";
    AddResource("Data/Characters/UnitData.xml", xml);
    // The catalogue has to be replaced before this call, since the panel builds its list while it
    // opens. The count of 30 confirms that the replacement was read.
    UnitPanelController& panel = OpenUnits({});
    ASSERT_EQ(panel.listUnitSelectButton.size(), 30u);
    kv::GameObject* last = Master::GetChildByName(panel.listUnitSelectButton.back().Get(), "Button");
    // Reads the position anew on each call, because scrolling moves the button.
    const auto visible = [&] {
        const kv::Vec3 p = last->transform().position();
        return kv::Panel::IsPointVisible(last, kv::Vec2{p.x, p.y});
    };
    // Without this check a list that already showed its last unit would skip the drags and pass
    // without scrolling at all.
    EXPECT_FALSE(visible());

    kv::Camera* camera = Find("Camera")->GetComponent<kv::Camera>();
    // Taken from the parent of the button list, so the drags are centred on it and reach 200 px to
    // either side.
    const kv::Vec2 from = camera->WorldToScreen(panel.unitSelectPanel->parent()->transform().position());
    // Each drag starts on a unit button (the gaps between them take no press) and pulls upwards.
    for (int i = 0; i < 3 && !visible(); ++i) {
        script().Drag({from + kv::Vec2(0, 200), from - kv::Vec2(0, 200)}, 20);
        RunScript();
        StepSeconds(1.0);
    }
    ASSERT_TRUE(visible());
    TapOn(last);
    EXPECT_EQ(panel.unitSelectedID, "30");
}

// Buttons outside the menu (no hub, or a hub without these panels) tap into nothing.
TEST_F(UnitPanelTest, ButtonsWithoutTheirPanelDoNothing) {
    // The objects carry names in the form the panel itself gives, which parse to real unit IDs. A
    // handler therefore cannot end early on a bad name and has to cope with the missing panel.
    AddScene("Loose",
             "  <Object name=\"UI Root\" layer=\"UI\">\n"
             "    <Instance template=\"UI/UnitSelect_UnitPanel\" name=\"Unit_01_Unlocked\"/>\n"
             "    <Instance template=\"UI/UnitSelect_BioPanel\" name=\"Unit_02_Unlocked\"/>\n"
             "    <Instance template=\"UI/StatsUpgradeItem\" name=\"Damage\"/>\n"
             "  </Object>\n");
    Boot();
    // Enough stars for an upgrade, so an unchanged balance means that nothing was bought and not
    // that it was too dear.
    world().Service<kv::PreferenceStore>()->SetInt(PrefKeys::Star, 1000);
    ASSERT_TRUE(LoadScene("Loose"));
    Step();
    for (kv::Behaviour* handler : std::vector<kv::Behaviour*>{
             Find("Unit_01_Unlocked")->FindChild("Button")->GetComponent<UnitSelectButtonController>(),
             Find("Unit_02_Unlocked")->FindChild("Button")->GetComponent<BioUnitSelectButtonController>(),
             Master::GetChildByName(Find("Damage"), "UpgradeButton")->GetComponent<UpgradeUnitButton>()}) {
        ASSERT_NE(handler, nullptr);
        // OnClick is sent directly because this scene has no camera through which a tap could find
        // the button.
        kv::World::SendMessage(handler->gameObject(), "OnClick");
    }
    Step();
    EXPECT_EQ(StoredCounter("01", "Damage"), 0);
    EXPECT_EQ(stats().Star(), 1000);
}

TEST(UnitPanelFormat, NumbersAndButtonNames) {
    // Numbers keep at most one decimal and are written out up to 999999. From a million they are
    // shortened, so 44549668 becomes 44.5M, and beyond the trillions they turn to exponent form.
    // Positive infinity reads "Max", while negative infinity and NaN read "0".
    const std::pair<float, const char*> numbers[] = {{34.0f, "34"}, {151.3f, "151.3"}, {0.5f, "0.5"},
                                                     {-2.0f, "-2"}, {1200.0f, "1200"}, {0.0f, "0"},
                                                     // Hand-edited stores: room in the row, no "inf" or "nan".
                                                     {999999.0f, "999999"}, {1e6f, "1M"}, {44549668.0f, "44.5M"},
                                                     {-2.5e9f, "-2.5B"}, {7e12f, "7T"}, {3.4e38f, "3.4e+38"},
                                                     {std::numeric_limits<float>::infinity(), "Max"},
                                                     {-std::numeric_limits<float>::infinity(), "0"},
                                                     {std::numeric_limits<float>::quiet_NaN(), "0"}};
    for (const auto& [value, text] : numbers) EXPECT_EQ(UnitPanelController::FormatNumber(value), text) << value;

    using Parsed = std::pair<std::string, std::string>;
    // A name has to have all three parts: "Unit_07" lacks its state and gives two empty strings.
    // "Unit__Lock" has the parts but an empty ID, so its state still comes through.
    const std::pair<const char*, Parsed> names[] = {
        {"Unit_07_Unlocked", {"07", "Unlocked"}}, {"Unit_12_Lock", {"12", "Lock"}}, {"Unit_07", {"", ""}},
        {"Button", {"", ""}},                     {"Unit__Lock", {"", "Lock"}},
    };
    for (const auto& [name, parsed] : names) EXPECT_EQ(UnitPanelController::ParseButtonName(name), parsed) << name;

    // The fraction is experience over the amount needed, 50 / 200 = 0.25, held between 0 and 1 so
    // that the slider cannot leave its ends.
    EXPECT_FLOAT_EQ(UnitPanelController::ExpFraction(50.0f, 200.0f), 0.25f);
    EXPECT_EQ(UnitPanelController::ExpFraction(-5.0f, 100.0f), 0.0f);
    EXPECT_EQ(UnitPanelController::ExpFraction(500.0f, 100.0f), 1.0f);
    EXPECT_EQ(UnitPanelController::ExpFraction(5.0f, INFINITY), 0.0f);
    // A need of zero gives an empty bar. Plain division would yield infinity here, which clamping
    // would turn into a full one.
    EXPECT_EQ(UnitPanelController::ExpFraction(5.0f, 0.0f), 0.0f);
}

}  // namespace
