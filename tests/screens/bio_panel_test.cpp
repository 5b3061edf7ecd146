// Unit biographies: hub panel 8 lists and opens every unit's story whatever the progress, each
// unit's page is the one telling its story, the page selectors show exactly one page, the notes
// toggle, and the variant that greys out locked units.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/pref_keys.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "hub_panel_fixture.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/bio_panel_controller.hpp"
#include "screens/panels/bio_panel_controller1.hpp"
#include "screens/panels/bio_panel_manager.hpp"
#include "screens/panels/bio_panel_toggle.hpp"
#include "screens/panels/unit_panel_controller.hpp"

namespace {

// Opens the biographies through the hub for most tests and reads the outcome from which page
// objects are active. The last test builds a scene of its own for the locking controller.
class BioPanelTest : public menu_test::HubPanelFixture {
  protected:
    // The last level goes in as a stored preference; the tests pass 0, the progress of a new
    // player.
    BioPanelController1& OpenBio(int lastLevel) {
        return OpenOnPanel<BioPanelController1>(UIControllerMenu::kPanelBio, {{PrefKeys::LastLevel, lastLevel}});
    }
    UnitDataController& units() { return *Master::UnitData.Get(); }

    // Looks at each page's own active flag, not its parents', and skips empty slots. The names
    // come back in the order of Pages().
    static std::vector<std::string> VisiblePages(const BioPanelManager& manager) {
        std::vector<std::string> shown;
        for (kv::GameObject* page : manager.Pages())
            if (page && page->activeSelf()) shown.push_back(page->name());
        return shown;
    }
    static std::string PageTitle(const kv::GameObject* page) {
        const kv::GameObject* title = page->FindChild("Title");
        return title ? title->GetComponent<kv::Label>()->text() : "<none>";
    }
};

TEST_F(BioPanelTest, ANewPlayerReadsEveryUnitsStoryOnItsOwnPage) {
    BioPanelController1& bio = OpenBio(0);
    const std::vector<UnitData>& catalogue = units().listUnitData;
    // Has to stop the test on a mismatch, because the loop uses one index for both lists: button i
    // must belong to unit i.
    ASSERT_EQ(bio.listUnitSelectButton.size(), catalogue.size());
    BioPanelManager* manager = bio.bioPanelManager.Get();
    ASSERT_NE(manager, nullptr);
    std::set<std::string> pagesUsed;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const UnitData& unit = catalogue[i];
        SCOPED_TRACE(unit.UnitID);
        kv::GameObject* button = bio.listUnitSelectButton[i].Get();
        // With progress 0 every name must still end in "_Unlocked"; the locking form gives "_Lock"
        // to units that open above level 1.
        EXPECT_EQ(button->name(), "Unit_" + unit.UnitID + "_Unlocked");
        EXPECT_EQ(Master::GetChildByName(button, "Icon")->GetComponent<kv::TextureWidget>()->texture(),
                  "Textures/Characters/Units/Unit_" + unit.UnitID + "/Icon");
        TapOn(Master::GetChildByName(button, "Button"));
        EXPECT_EQ(bio.unitSelectedID, unit.UnitID);
        ASSERT_NE(bio.unitShow.Get(), nullptr);
        EXPECT_EQ(bio.unitPreview.unitNameLabel->text(), unit.UnitName);
        const std::vector<std::string> shown = VisiblePages(*manager);
        // Exactly one page must be showing, which also makes the front() calls below valid.
        ASSERT_EQ(shown.size(), 1u);
        pagesUsed.insert(shown.front());
        // Ties the page to its unit. Counting different pages alone would not notice two units
        // whose stories were swapped.
        EXPECT_EQ(PageTitle(Master::GetChildByName(manager->gameObject(), shown.front())), unit.UnitName);
    }
    // Fourteen units, fourteen different pages.
    EXPECT_EQ(pagesUsed.size(), catalogue.size());
}

TEST_F(BioPanelTest, EachSelectorShowsItsPageAlone) {
    BioPanelController1& bio = OpenBio(0);
    BioPanelManager& m = *bio.bioPanelManager.Get();
    const auto pages = m.Pages();
    // Pairs a selector with its page, counted from 1, while the list counts from 0: PanelNinja has
    // 9 and is looked up at index 8.
    struct Case {
        void (BioPanelManager::*select)();
        int page;
    };
    const Case cases[] = {
        {&BioPanelManager::PanelMage, 1},     {&BioPanelManager::PanelNinja, 9},      {&BioPanelManager::PanelBlacksmith, 2},
        {&BioPanelManager::PanelRanger, 3},   {&BioPanelManager::PanelRogue, 4},      {&BioPanelManager::PanelBoomer, 5},
        {&BioPanelManager::PanelFire, 6},     {&BioPanelManager::PanelIce, 7},        {&BioPanelManager::PanelElite, 8},
        {&BioPanelManager::PanelFlame, 10},   {&BioPanelManager::PanelSamurai, 11},   {&BioPanelManager::PanelLightning, 12},
        {&BioPanelManager::PanelDark, 13},    {&BioPanelManager::PanelLight, 14},
    };
    // Nothing is reset between cases, so each selector must also hide the page that the previous
    // one left open. Comparing the whole list catches an extra page as well as a missing one.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.page);
        (m.*k.select)();
        ASSERT_NE(pages[static_cast<size_t>(k.page - 1)], nullptr);
        EXPECT_EQ(VisiblePages(m), std::vector<std::string>{pages[static_cast<size_t>(k.page - 1)]->name()});
    }
}

TEST_F(BioPanelTest, FieldNotesToggleAndAToggleWithoutAPanelDoesNothing) {
    BioPanelController1& bio = OpenBio(0);
    kv::GameObject* page = Master::GetChildByName(bio.bioPanelManager->gameObject(), "Page_Mage");
    // This page must be open before any unit is tapped, since the taps below need its notes button
    // on screen.
    ASSERT_TRUE(page && page->activeInHierarchy());
    kv::GameObject* notes = page->FindChild("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_FALSE(notes->activeSelf());
    TapOn(page->FindChild("NotesButton"));
    EXPECT_TRUE(notes->activeSelf());
    TapOn(page->FindChild("NotesButton"));
    EXPECT_FALSE(notes->activeSelf());

    BioPanelToggle* toggle = page->FindChild("NotesButton")->GetComponent<BioPanelToggle>();
    // Clears only the toggle's reference; the notes object lives on and is checked again below.
    // OpenPanel is then called directly and must change neither the notes nor the page.
    toggle->Panel.Reset();
    const bool before = page->activeSelf();
    toggle->OpenPanel();
    EXPECT_EQ(page->activeSelf(), before);
    EXPECT_FALSE(notes->activeSelf());
}

// The other form lists units as the gear panels do: a locked unit is greyed and cannot be chosen.
TEST_F(BioPanelTest, TheLockingFormGreysLockedUnitsAndKeepsThemShut) {
    // A minimal scene holding BioPanelController, because the hub panel used by the other tests
    // carries BioPanelController1.
    AddScene("BioLocked",
             "  <Object name=\"UI Root\" layer=\"UI\" scale=\"0.0027777778,0.0027777778\">\n"
             "    <Object name=\"Bio\">\n"
             "      <BioPanelController/>\n"
             "      <Object name=\"UnitSelect\"><Object name=\"Units\"><Grid/></Object></Object>\n"
             "      <Object name=\"UnitShow\"/><Object name=\"UnitPos\"/>\n"
             "    </Object>\n"
             "  </Object>\n");
    Boot();
    // Written after Boot, when the preference service can be fetched, and before the scene loads,
    // so its controller starts with this progress.
    world().Service<kv::PreferenceStore>()->SetInt(PrefKeys::LastLevel, 0);
    ASSERT_TRUE(LoadScene("BioLocked"));
    // The scene's first frame runs before OnOpen, which is called by hand as there is no hub here
    // to open the panel.
    Step();
    BioPanelController* bio = Find("Bio")->GetComponent<BioPanelController>();
    bio->OnOpen();
    const std::vector<UnitData>& catalogue = units().listUnitData;
    const std::vector<kv::GameObject*>& buttons = bio->BiounitSelectPanel->children();
    ASSERT_EQ(buttons.size(), catalogue.size());
    kv::GameObject* lockedButton = nullptr;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // At progress 0 a unit opening at level 1 is available, while one opening at level 2 is
        // locked. The first locked one is kept for the click below.
        const bool locked = catalogue[i].UnlockAtLevel > 1;
        EXPECT_EQ(buttons[i]->name(), "Unit_" + catalogue[i].UnitID + (locked ? "_Lock" : "_Unlocked"));
        if (locked && !lockedButton) lockedButton = buttons[i];
    }
    // Without a locked unit in the catalogue the remaining checks would have nothing to test.
    ASSERT_NE(lockedButton, nullptr);
    EXPECT_EQ(Master::GetChildByName(lockedButton, "Icon")->GetComponent<kv::TextureWidget>()->texture(),
              UnitPanelController::kUnitLockIcon);
    // Opening the panel has already chosen a unit. The handler is called directly, so the refusal
    // has to come from the handler and not from a button that ignores taps.
    const std::string selected = bio->unitSelectedID;
    EXPECT_FALSE(selected.empty());
    bio->UnitSelect_OnClick(Master::GetChildByName(lockedButton, "Button"));
    EXPECT_EQ(bio->unitSelectedID, selected);
}

}  // namespace
