/*
 * Drives the energy sale dialog through its button handlers and checks what it charges, what it
 * grants and where it leads once it has closed. Open stores an energy and gem balance, shows the
 * dialog and lets it settle; a test then presses a handler, steps time and reads the stats, the
 * scene name and the objects left in the world. The arguments given at opening name what follows a
 * paid sale: a replay of the scene, a jump to a level, or nothing. Tests that loop over cases
 * rebuild the whole fixture between them, so no balance or dialog carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/level_data_controller.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "progression/stats_controller.hpp"
#include "screens/dialogs/fill_energy_dialog.hpp"
#include "screens/transition.hpp"
#include "screens_fixture.hpp"

namespace kv::testing {
namespace {

class FillEnergyDialogTest : public ScreensFixture {
  protected:
    // Both balances are set before the dialog is shown, so its prices can be worked out from them.
    // A dialog that fails to appear is reported with EXPECT and comes back as null, because the
    // ASSERT macros cannot be used in a function that returns a value.
    FillEnergyDialog* Open(int energy, int gem, std::vector<std::string> args = {}) {
        BootScreen(KORVANE_TEST_DATA);
        StatsController* stats = Master::Stats.Get();
        stats->Energy(energy);
        stats->Gem(gem);
        GameObject* d = Master::UI->ShowDialog(UIController::Dialog::ListDialogs::FillEnergyDialog, std::move(args));
        EXPECT_NE(d, nullptr);
        StepSeconds(0.5);
        return d ? d->GetComponent<FillEnergyDialog>() : nullptr;
    }
    static const std::string& Text(const Ref<Label>& l) { return l->text(); }
    // Compares the button's current picture with the dialog's grey one. A missing button or widget
    // counts as not grey, so only a true result proves that the button exists.
    static bool Greyed(FillEnergyDialog& d, const char* button) {
        GameObject* b = Master::GetChildByName(d.gameObject(), button);
        auto* picture = b ? b->GetComponent<SpriteWidget>() : nullptr;
        return picture && picture->sprite() == FillEnergyDialog::kUnaffordableButton;
    }
};

TEST_F(FillEnergyDialogTest, PricesAndPurchases) {
    enum Pick { One, Full };
    struct Case {
        const char* name;
        int energy, gem;
        Pick pick;
        int fullPrice, energyAfter, gemAfter;
    };
    // One energy costs 10 gems; a full refill costs 7 for each point missing from 15. At 10 energy
    // that is 5 x 7 = 35, and from empty 15 x 7 = 105, which leaves 95 of 200 gems.
    const std::vector<Case> cases = {
        {"one at 14 of 15", 14, 100, One, 7, 15, 90},
        {"full at 14 of 15", 14, 100, Full, 7, 15, 93},
        {"full from empty", 0, 200, Full, 105, 15, 95},
        {"one at the cap is taken and paid", 15, 100, One, 0, 15, 90},
        {"full at the cap costs nothing", 15, 100, Full, 0, 15, 100},
        {"one without the gems", 10, 5, One, 35, 10, 5},
        {"full without the gems", 10, 5, Full, 35, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillEnergyDialog* d = Open(c.energy, c.gem);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->gemRequireForFull, c.fullPrice);
        EXPECT_EQ(Text(d->gemValueFullEnergy), std::to_string(c.fullPrice));
        EXPECT_EQ(Text(d->gemValuePerEnergy), "10");
        // A sale the gems cannot pay looks it: grey button, red price.
        EXPECT_EQ(Greyed(*d, "BuyOneButton"), c.gem < 10);
        // At the cap the full price is 0, which no balance in the table falls short of, so the
        // button keeps its normal look.
        EXPECT_EQ(Greyed(*d, "BuyFullButton"), c.gem < c.fullPrice);
        EXPECT_EQ(d->gemValueFullEnergy->color() == FillEnergyDialog::kUnaffordablePrice, c.gem < c.fullPrice);
        // The reference turns false once the object is destroyed, so it can be tested after the
        // dialog has gone, when the plain pointer d must no longer be used.
        Ref<GameObject> obj(d->gameObject());
        if (c.pick == One) d->BuyOneEnergy_OnClick();
        else d->BuyFullEnergyButton_OnClick();
        // A second tap while the dialog slides away buys nothing more.
        if (obj) d->BuyOneEnergy_OnClick();
        StepSeconds(0.5);
        EXPECT_EQ(Master::Stats->Energy(), c.energyAfter);
        EXPECT_EQ(Master::Stats->Gem(), c.gemAfter);
        EXPECT_FALSE(obj);
        // Opened without arguments, so a paid sale starts no scene change.
        EXPECT_EQ(world().FindObjectOfType<Transition>(), nullptr);
        TearDown();
        SetUp();
    }
}

TEST_F(FillEnergyDialogTest, ReplaySceneRestartsTheSceneBehindTheDoorsAtNormalSpeed) {
    FillEnergyDialog* d = Open(0, 50, {FillEnergyDialog::kReplayScene});
    world().time().SetTimeScale(0.0f);
    // The scene has the same name before and after a replay; only the loss of the old root shows
    // that it was really loaded again.
    Ref<GameObject> oldRoot(world().FindByName("UI Root"));
    d->BuyOneEnergy_OnClick();
    StepSeconds(0.5);
    ASSERT_NE(world().FindObjectOfType<Transition>(), nullptr);
    // Half a second in, the doors are there but the old scene still stands behind them.
    EXPECT_TRUE(oldRoot);
    StepSeconds(0.7);
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(world().sceneName(), "ScreensTest");
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    // The energy bought outlives the reload: 0 + 1 = 1.
    EXPECT_EQ(Master::Stats->Energy(), 1);
}

TEST_F(FillEnergyDialogTest, GoToLevelSetsTheLevelAndLoadsTheBattle) {
    FillEnergyDialog* d = Open(0, 50, {FillEnergyDialog::kGoToLevel, "7"});
    d->BuyOneEnergy_OnClick();
    StepSeconds(1.2);
    // The level arrives as the text "7" and must end up as a number in the level data.
    EXPECT_EQ(Master::LevelData->currentLevel, 7);
    EXPECT_EQ(world().sceneName(), FillEnergyDialog::kPlayScene);
}

TEST_F(FillEnergyDialogTest, CloseInABattleLeavesForTheMenu) {
    FillEnergyDialog* d = Open(0, 500, {FillEnergyDialog::kReplayScene});
    // This object is what makes the scene count as a battle; without it the same button only
    // closes the dialog.
    world().CreateObject("GameplayController")->AddComponent<GameplayController>();
    Step();
    d->CloseButton_OnClick();
    StepSeconds(0.3);
    EXPECT_EQ(world().sceneName(), "ScreensTest") << "only once the dialog has closed";
    StepSeconds(2.0);
    EXPECT_EQ(world().sceneName(), "Menu");
    EXPECT_EQ(Master::Stats->Gem(), 500);
}

// The pause dialog's Replay without energy: the pause dialog has gone when this one opens. A
// sale the gems cannot pay must not leave the battle frozen with nothing on screen; over the
// results (another dialog still open) nothing starts again.
TEST_F(FillEnergyDialogTest, ASaleThatCannotBePaidLetsAStillBattleGoOnUnlessAnotherDialogIsOpen) {
    for (const bool resultsOpen : {false, true}) {
        SCOPED_TRACE(resultsOpen ? "over another dialog" : "alone over a paused battle");
        BootScreen(KORVANE_TEST_DATA);
        world().CreateObject("GameplayController")->AddComponent<GameplayController>();
        Step();
        Master::Stats->Energy(0);
        // 5 gems are below the 10 that one energy costs, so the sale below is refused.
        Master::Stats->Gem(5);
        world().time().SetTimeScale(0.0f);
        if (resultsOpen) {
            ASSERT_NE(Master::UI->ShowDialog(UIController::Dialog::ListDialogs::PauseGame), nullptr);
        }
        GameObject* shown =
            Master::UI->ShowDialog(UIController::Dialog::ListDialogs::FillEnergyDialog, {FillEnergyDialog::kReplayScene});
        ASSERT_NE(shown, nullptr);
        StepSeconds(0.5);
        Ref<GameObject> obj(shown);
        shown->GetComponent<FillEnergyDialog>()->BuyOneEnergy_OnClick();
        StepSeconds(0.6);
        EXPECT_FALSE(obj);
        EXPECT_EQ(Master::Stats->Gem(), 5);
        EXPECT_EQ(world().time().TimeScale(), resultsOpen ? 0.0f : 1.0f);
        EXPECT_EQ(world().sceneName(), "ScreensTest");
        TearDown();
        SetUp();
    }
}

TEST_F(FillEnergyDialogTest, CloseWithoutABattleOnlyCloses) {
    FillEnergyDialog* d = Open(3, 500, {FillEnergyDialog::kReplayScene});
    Ref<GameObject> obj(d->gameObject());
    d->CloseButton_OnClick();
    StepSeconds(0.5);
    EXPECT_FALSE(obj);
    EXPECT_EQ(Master::Stats->Gem(), 500);
    EXPECT_EQ(world().FindObjectOfType<Transition>(), nullptr);
    // The scene name would not yet show a load that has been asked for but not carried out, so the
    // pending flag is checked as well.
    EXPECT_FALSE(world().sceneLoadPending());
}

}  // namespace
}  // namespace kv::testing
