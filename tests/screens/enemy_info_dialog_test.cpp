// The enemy details dialog with the game's own template: bars against the strongest enemy of the
// catalogue (a catalogue of the test's own, odd values included), and the opening from a battle,
// whose paused time the dialog's movements ignore and whose close resumes the battle.
#include "screens/dialogs/enemy_info_dialog.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/catalogue_text.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/texture_widget.hpp"
#include "menu_fixture.hpp"
#include "screens/battle_screens_fixture.hpp"
#include "screens/ui_controller_gameplay.hpp"

namespace {

using battle_test::EnemyRow;

class EnemyInfoMenuTest : public menu_test::MenuFixture {
  protected:
    EnemyInfoDialog* Show(const std::vector<std::string>& arguments) {
        Master::UI->ShowDialog(UIController::Dialog::ListDialogs::EnemyInfoDialog, arguments);
        Step();
        return world().FindObjectOfType<EnemyInfoDialog>();
    }
    struct Bars {
        float health, damage, moveSpeed, attackSpeed;
    };
    static Bars BarsOf(const EnemyInfoDialog& d) {
        return {d.healthValueSlider->value(), d.damageValueSlider->value(), d.moveSpeedValueSlider->value(),
                d.attackSpeedValueSlider->value()};
    }
};

// The strongest fills its bar, half the strongest half of it. A catalogue whose move speeds are
// all 0 and a negative damage still draw plain bars.
TEST_F(EnemyInfoMenuTest, BarsCompareWithTheStrongestEnemy) {
    std::vector<EnemyRow> rows = {{"01", 200, 10, 0, 40}, {"02", 100, 40, 0, 80}, {"03", 50, -5, 0, 0}};
    rows[1].name = "Runner";
    rows[1].ability = "quick on its feet";
    AddResource("Data/Characters/EnemyData.xml", battle_test::EnemyXml(rows));
    OpenMenu();
    struct Case {
        const char* id;
        Bars bars;
    };
    for (const Case& k : {Case{"01", {1.0f, 0.25f, 0.0f, 0.5f}}, Case{"02", {0.5f, 1.0f, 0.0f, 1.0f}},
                          Case{"03", {0.25f, 0.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(k.id);
        EnemyInfoDialog* d = Show({k.id});
        ASSERT_NE(d, nullptr);
        const Bars b = BarsOf(*d);
        EXPECT_FLOAT_EQ(b.health, k.bars.health);
        EXPECT_FLOAT_EQ(b.damage, k.bars.damage);
        EXPECT_FLOAT_EQ(b.moveSpeed, k.bars.moveSpeed);
        EXPECT_FLOAT_EQ(b.attackSpeed, k.bars.attackSpeed);
        if (std::string(k.id) == "02") {
            EXPECT_EQ(d->enemyName->text(), "Runner");
            EXPECT_EQ(d->ability->text(), "quick on its feet");
        }
        d->SetStatsSlider(StatsType::Range);
        EXPECT_FLOAT_EQ(d->healthValueSlider->value(), 0.0f);
        StepSeconds(1.0);
        d->Close();
        StepSeconds(1.0);
        ASSERT_EQ(TopDialog(), "");
    }
}

// No id, or one the catalogue does not know: an empty dialog that still closes.
TEST_F(EnemyInfoMenuTest, AnUnknownEnemyShowsAnEmptyCard) {
    OpenMenu();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"99"}}) {
        EnemyInfoDialog* d = Show(arguments);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->enemyName->text(), "");
        EXPECT_FALSE(d->card->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(d->healthValueSlider->value(), 0.0f);
        StepSeconds(1.0);
        d->CloseButton_OnClick();
        StepSeconds(1.0);
        EXPECT_EQ(TopDialog(), "");
    }
}

class EnemyInfoBattleTest : public battle_screens_test::BattleScreensFixture {};

// The HUD's new-enemy notice pauses the battle and opens the dialog; the card and text blocks
// still reach their places on real time, and the close resumes the battle.
TEST_F(EnemyInfoBattleTest, OpenedFromABattleItMovesWhilePausedAndResumesOnClose) {
    WriteScreens({{1, 3, 5, 5, 150, {{battle_test::SequenceRow{1000, {{"01", 1}}}}}}});
    // The game's own dialog instead of the fixture's bare one.
    std::filesystem::remove(dataDir().parent_path() / "resources/Prefabs/UI/Dialogs/EnemyInfoDialog.xml");
    StartBattle(1);
    Run(2.0);
    hud().SetNewEnemy("01");
    hud().NewEnemyButton_OnClick();
    Step();
    ASSERT_EQ(OpenDialogs(), std::vector<std::string>{"EnemyInfoDialog"});
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 0.0f);
    auto* d = world().FindObjectOfType<EnemyInfoDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isOpenInGameplay);
    EXPECT_FALSE(d->enemyInfo->activeSelf());

    // 0.4 s to slide in, 0.4 s for the blocks.
    Run(1.0);
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 0.0f);
    ASSERT_TRUE(d->enemyInfo->activeSelf());
    for (int i = 0; i < 2; ++i) {
        const kv::GameObject* block = i == 0 ? d->enemyCard.Get() : d->enemyInfo.Get();
        const kv::Vec3 at = block->transform().position();
        const kv::Vec3 to = d->pos[i]->transform().position();
        EXPECT_NEAR(at.x, to.x, 1e-4) << block->name();
        EXPECT_NEAR(at.y, to.y, 1e-4) << block->name();
    }
    EXPECT_FLOAT_EQ(d->enemyInfo->GetComponent<kv::Panel>()->GetAlpha(), 1.0f);

    d->CloseButton_OnClick();
    Run(1.0);
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f);
}

}  // namespace
