// The library on the real menu scene and enemy catalogue: every card in catalogue order, locked
// until the enemy type is met, rebuilt on each visit; a met card opens the enemy's details, a
// locked one takes no tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/enemy_data_controller.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "menu_fixture.hpp"
#include "screens/dialogs/enemy_info_dialog.hpp"
#include "screens/panels/library_panel_controller.hpp"

namespace {

// Boots the real menu scene with chosen enemies already unlocked, then compares the library's card
// grid with a list computed from the enemy catalogue. OpenLibrary has to run first, since the
// other helpers work on the world it brings up. Cards reads the grid and Expected builds the same
// kind of list, so one equality check covers order, picture and tappability. TapCard passes
// through TapOn, so a tap travels from world position to screen point as a player's would.
class LibraryTest : public menu_test::MenuFixture {
  protected:
    LibraryPanelController& OpenLibrary(const std::vector<std::string>& met = {}) {
        Boot();
        // The store is a service of the booted world, so Boot comes first; the flags are written
        // before LoadScene so that the first build of the cards already finds them.
        kv::PreferenceStore& prefs = *world().Service<kv::PreferenceStore>();
        for (const std::string& id : met) prefs.SetInt(PrefKeys::EnemyUnlock(id), 1);
        // Chosen before the load because the hub takes its first panel from this static.
        Master::defaultPanelMenu = UIControllerMenu::kPanelLibrary;
        EXPECT_TRUE(LoadScene("Menu"));
        Step(2);
        LibraryPanelController* library = LibraryPanelController::OfScene();
        EXPECT_NE(library, nullptr);
        return *library;
    }
    EnemyDataController& enemies() { return *Master::EnemyData.Get(); }

    // The defaulted comparison lets whole vectors of looks be compared in one EXPECT_EQ, where
    // order counts too.
    struct CardLook {
        std::string name, picture;
        bool tappable;
        bool operator==(const CardLook&) const = default;
    };
    std::vector<CardLook> Cards(const LibraryPanelController& library) {
        std::vector<CardLook> looks;
        for (kv::GameObject* card : library.enemyCardGrid->children()) {
            kv::GameObject* face = Master::GetChildByName(card, "Card");
            // A card without a "Card" child gives an empty picture and counts as not tappable, so
            // it fails the comparison instead of crashing. A disabled collider counts the same as
            // a missing one.
            const kv::Collider2D* c = face ? face->GetComponent<kv::Collider2D>() : nullptr;
            looks.push_back({card->name(), face ? face->GetComponent<kv::TextureWidget>()->texture() : "",
                             c && c->enabled()});
        }
        return looks;
    }
    std::vector<CardLook> Expected(const std::vector<std::string>& met) {
        std::vector<CardLook> looks;
        for (const EnemyData& e : enemies().listEnemyData) {
            // With met = {"03"}, enemy 03 expects the picture ".../Enemy_03/Card" and a tappable
            // card, while enemy 05 expects ".../Enemy_05/Card_Lock" and none.
            const bool unlocked = std::find(met.begin(), met.end(), e.EnemyID) != met.end();
            looks.push_back(
                {"EnemyCard_" + e.EnemyID,
                 "Textures/Characters/Enemies/Enemy_" + e.EnemyID + (unlocked ? "/Card" : "/Card_Lock"),
                 unlocked});
        }
        return looks;
    }
    // A finger tap on an object's centre, through the camera under `root` (the menu's by default).
    void TapOn(kv::GameObject* obj, kv::GameObject* root = nullptr) {
        // A button under "Dialog Root" is projected by that root's own camera; the menu's camera
        // could map it to a different screen point.
        kv::GameObject* cameraObj = root ? Master::GetChildByName(root, "Camera") : Find("Camera");
        ASSERT_TRUE(obj && cameraObj);
        script().Tap(cameraObj->GetComponent<kv::Camera>()->WorldToScreen(obj->transform().position()));
        RunScript();
    }
    void TapCard(const std::string& id) { TapOn(Master::GetChildByName(Find("EnemyCard_" + id), "Card")); }
};

TEST_F(LibraryTest, ANewPlayerSeesEveryCardLockedAndAMetEnemyOnTheNextVisit) {
    LibraryPanelController& library = OpenLibrary();
    // Both sides of the next comparison come from the catalogue, so an empty one would match an
    // empty grid; the fixed count rules that out.
    ASSERT_EQ(enemies().listEnemyData.size(), 14u);
    EXPECT_EQ(Cards(library), Expected({}));
    const kv::Vec3 firstCell = library.enemyCardGrid->children().front()->transform().localPosition();

    // Met in a battle while the menu was away: the next visit shows it, in the same cells.
    enemies().UnlockEnemy("03");
    // Unlocking alone must not touch cards already on show; they change when the panel is opened
    // again.
    EXPECT_EQ(Cards(library), Expected({}));
    Master::UIMenu->OpenPanel(UIControllerMenu::kPanelMap, "", false);
    Master::UIMenu->OpenPanel(UIControllerMenu::kPanelLibrary, "", false);
    Step();
    EXPECT_EQ(Cards(library), Expected({"03"}));
    const kv::Vec3 again = library.enemyCardGrid->children().front()->transform().localPosition();
    // If the rebuild laid new cards out after the old ones, the first card would land in a later
    // cell.
    EXPECT_FLOAT_EQ(again.x, firstCell.x);
    EXPECT_FLOAT_EQ(again.y, firstCell.y);
}

TEST_F(LibraryTest, AMetCardOpensItsDetailsAndALockedOneNothing) {
    OpenLibrary({"02", "14"});
    TapCard("05");
    // Thirty frames give a wrongly opened dialog time to appear before its absence is checked.
    Step(30);
    EXPECT_EQ(TopDialog(), "");

    TapCard("02");
    // Checked before stepping on, because Played sees only one-shots still playing.
    EXPECT_TRUE(Played("snd_click"));
    Step();
    ASSERT_EQ(TopDialog(), "EnemyInfoDialog");
    const auto* dialog = world().FindObjectOfType<EnemyInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->enemyID, "02");
    EXPECT_FALSE(dialog->isOpenInGameplay);
    EXPECT_EQ(dialog->enemyName->text(), enemies().GetEnemyDataByID("02")->EnemyName);
    EXPECT_EQ(dialog->ability->text(), enemies().GetEnemyDataByID("02")->Ability);
    EXPECT_TRUE(dialog->card->gameObject()->activeSelf());
    EXPECT_EQ(dialog->card->texture(), "Textures/Characters/Enemies/Enemy_02/Card");

    // Closing from the menu leaves the time scale alone.
    StepSeconds(1.0);
    // Any value other than the usual 1 works here: a close that reset the scale to 1 would then be
    // caught.
    world().time().SetTimeScale(2.0f);
    TapOn(Find("CloseButton"), Find("Dialog Root"));
    StepSeconds(1.0);
    EXPECT_EQ(TopDialog(), "");
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 2.0f);
}

}  // namespace
