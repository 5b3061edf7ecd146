// The skill panel on the real menu scene and skill catalogue: the upgrade rule, each skill's
// locked, affordable, unaffordable and full looks, upgrades bought by tapping (a dimmed button
// takes no tap), one purchase refreshing the other skills, and a store edited to absurd values.
#include "screens/panels/skill_panel_controller.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "core/pref_keys.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_widget.hpp"
#include "menu_fixture.hpp"
#include "progression/skill_data_controller.hpp"
#include "screens/panels/skill_01_assign.hpp"
#include "screens/panels/skill_02_assign.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/tutorial_controller.hpp"

namespace {

TEST(SkillUpgradeRule, EnabledOnlyWhenUnlockedUnderTheCapAndPaidFor) {
    struct Case {
        int gem, price, upgrades;
        bool unlocked, enabled;
    };
    const Case cases[] = {
        {10, 10, 0, true, true},           // exactly the price
        {9, 10, 0, true, false},           // one gem short
        {100000, 16837, 14, true, true},   // the fifteenth upgrade
        {100000, 28622, 15, true, false},  // all fifteen bought
        {100000, 10, 0, false, false},     // locked
        {-5, 10, -2, true, false},         // a negative balance never pays
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkillPanelController::CanUpgrade(c.gem, c.price, c.upgrades, c.unlocked), c.enabled)
            << c.gem << " gems, price " << c.price << ", " << c.upgrades << " upgrades";
    // The level about to be played counts.
    EXPECT_TRUE(SkillPanelController::IsUnlocked(1, 2));
    EXPECT_FALSE(SkillPanelController::IsUnlocked(0, 2));
}

class SkillPanelTest : public menu_test::MenuFixture {
  protected:
    using Stored = std::map<std::string, int>;

    // The menu opened on the skill panel over a store holding `ints`.
    SkillPanelController& OpenSkills(const Stored& ints) {
        Boot();
        kv::PreferenceStore& prefs = *world().Service<kv::PreferenceStore>();
        for (const auto& [key, value] : ints) prefs.SetInt(key, value);
        Master::defaultPanelMenu = UIControllerMenu::kPanelSkills;
        EXPECT_TRUE(LoadScene("Menu"));
        Step(2);
        SkillPanelController* panel =
            Master::UIMenu.Get()->Panel(UIControllerMenu::kPanelSkills)->GetComponent<SkillPanelController>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    SkillDataController& skills() { return *Master::SkillData.Get(); }
    static const Skill_Assign& Skill(const SkillPanelController& panel, int i) {
        return *panel.listSkillAssign.at(i);
    }
    static std::string Text(const kv::Ref<kv::Label>& label) { return label ? label->text() : "<none>"; }
    static bool ButtonEnabled(const Skill_Assign& s) {
        const kv::Collider2D* c = s.upgradeSkillButtonPanel->gameObject()->GetComponent<kv::Collider2D>();
        return c && c->enabled() && s.upgradeSkillButtonPanel->GetAlpha() == 1.0f;
    }
    static int DoneSteps(const Skill_Assign& s) {
        int done = 0;
        for (kv::TextureWidget* icon : s.ProgressIcons())
            done += icon->texture() == SkillPanelController::kProgressDone;
        return done;
    }
    int StoredCount(const std::string& id) {
        return world().Service<kv::PreferenceStore>()->GetInt(PrefKeys::UpgradeSkill(id), 0);
    }
    // A finger tap on the skill's upgrade button, through the menu camera.
    void TapUpgrade(const Skill_Assign& s) {
        kv::GameObject* cameraObj = Find("Camera");
        ASSERT_TRUE(cameraObj && s.upgradeSkillButtonPanel);
        script().Tap(cameraObj->GetComponent<kv::Camera>()->WorldToScreen(
            s.upgradeSkillButtonPanel->gameObject()->transform().position()));
        RunScript();
    }
};

TEST_F(SkillPanelTest, EachSkillShowsItsStateValuesAndPrice) {
    // Level 1 won: the mine (level 2) is unlocked, the freeze (6) and air strike (12) are not.
    SkillPanelController& panel =
        OpenSkills({{PrefKeys::LastLevel, 1}, {"Gem", 27}, {PrefKeys::UpgradeSkill("01"), 1}});
    ASSERT_EQ(panel.listSkillAssign.size(), 3u);
    const Skill_Assign& mine = Skill(panel, 0);
    EXPECT_EQ(mine.iconTexture->texture(), "Textures/Skills/Skill_01/Skill_01_Icon");
    EXPECT_TRUE(mine.skillInfo->activeSelf());
    EXPECT_FALSE(mine.unlockAtLevelLabel->gameObject()->activeSelf());
    EXPECT_EQ(Text(mine.gemRequireLabel), "17");
    EXPECT_EQ(Text(Skill_01_Assign::damageLabel), "600");
    EXPECT_EQ(Text(mine.timeCountdownLabel),
              UnitPanelController::FormatNumber(skills().listSkillsData[0].TimeCountdown));
    EXPECT_EQ(DoneSteps(mine), 1);
    EXPECT_GE(mine.ProgressIcons().size(), 15u);
    EXPECT_TRUE(ButtonEnabled(mine));

    for (int i : {1, 2}) {
        const Skill_Assign& locked = Skill(panel, i);
        SCOPED_TRACE(locked.skillID);
        EXPECT_EQ(locked.iconTexture->texture(), SkillPanelController::kSkillLockedIcon);
        EXPECT_FALSE(locked.skillInfo->activeSelf());
        EXPECT_TRUE(locked.unlockAtLevelLabel->gameObject()->activeSelf());
        EXPECT_EQ(Text(locked.unlockAtLevelLabel),
                  "Unlock at level " + std::to_string(skills().listSkillsData[i].UnlockAtLevel));
        // A locked skill's price reads 0 and its button is dimmed, though the gems would cover it.
        EXPECT_EQ(Text(locked.gemRequireLabel), "0");
        EXPECT_FALSE(ButtonEnabled(locked));
        EXPECT_FALSE(Text(locked.timeCountdownLabel).empty());
    }
}

TEST_F(SkillPanelTest, ATapBuysOneUpgradeAndADimmedButtonTakesNone) {
    SkillPanelController& panel = OpenSkills({{PrefKeys::LastLevel, 1}, {"Gem", 30}});
    const Skill_Assign& mine = Skill(panel, 0);
    TapUpgrade(mine);
    EXPECT_EQ(StoredCount("01"), 1);
    EXPECT_EQ(stats().Gem(), 20);
    EXPECT_EQ(Text(mine.gemRequireLabel), "17");
    EXPECT_EQ(Text(Skill_01_Assign::damageLabel), "600");
    EXPECT_EQ(DoneSteps(mine), 1);
    EXPECT_TRUE(Played(SkillPanelController::kBuySound));

    TapUpgrade(mine);  // 17 of 20
    EXPECT_EQ(stats().Gem(), 3);
    EXPECT_FALSE(ButtonEnabled(mine));
    TapUpgrade(mine);  // 28 asked, 3 held: the tap finds no collider
    EXPECT_EQ(StoredCount("01"), 2);
    EXPECT_EQ(stats().Gem(), 3);

    // A locked skill's button takes no tap either.
    stats().Gem(1000);
    panel.SetInfo();
    TapUpgrade(Skill(panel, 2));
    EXPECT_EQ(StoredCount("03"), 0);
    EXPECT_EQ(stats().Gem(), 1000);
}

TEST_F(SkillPanelTest, OneUpgradeRefreshesEverySkill) {
    // Two skills for 10 gems each, 15 gems held: buying one leaves too little for the other.
    SkillPanelController& panel = OpenSkills({{PrefKeys::LastLevel, 7}, {"Gem", 15}});
    ASSERT_TRUE(ButtonEnabled(Skill(panel, 0)));
    ASSERT_TRUE(ButtonEnabled(Skill(panel, 1)));
    TapUpgrade(Skill(panel, 1));
    EXPECT_EQ(StoredCount("02"), 1);
    EXPECT_EQ(StoredCount("01"), 0);
    EXPECT_FALSE(ButtonEnabled(Skill(panel, 0)));
    EXPECT_EQ(Text(Skill_02_Assign::freezeTimeLabel), "2.4");
    EXPECT_EQ(Text(Skill_02_Assign::radiusEffectLabel), "30");
    EXPECT_EQ(Text(Skill_01_Assign::damageLabel), "500");
}

TEST_F(SkillPanelTest, AllFifteenBoughtStaysDimmedWithTheNextPriceShown) {
    SkillPanelController& panel =
        OpenSkills({{PrefKeys::LastLevel, 20}, {"Gem", 1000000}, {PrefKeys::UpgradeSkill("03"), 15}});
    const Skill_Assign& strike = Skill(panel, 2);
    EXPECT_FALSE(ButtonEnabled(strike));
    EXPECT_EQ(Text(strike.gemRequireLabel), std::to_string(skills().GetGemRequireUpgrade("03")));
    EXPECT_EQ(Text(strike.upgradeCaptionLabel), SkillPanelController::kMaxCaption);
    EXPECT_EQ(DoneSteps(strike), 15);
    EXPECT_EQ(Text(Skill(panel, 0).upgradeCaptionLabel), SkillPanelController::kUpgradeCaption);
}

TEST_F(SkillPanelTest, TheSkillLessonMovesOnWhenThePanelFirstShowsAndEndsOnTheUpgrade) {
    using Lesson = TutorialController::TutorialsIndex;
    Stored store{{PrefKeys::LastLevel, 1}, {"Gem", 10}};
    for (int done : {Lesson::BuildUnitInGameplay, Lesson::UpgradeStatsOfUnit})
        store["isTutorialDone_" + std::to_string(done)] = 1;
    Boot();
    for (const auto& [key, value] : store) world().Service<kv::PreferenceStore>()->SetInt(key, value);
    ASSERT_TRUE(LoadScene("Menu"));
    Step(2);
    TutorialController& lessons = *Master::Tutorial.Get();
    ASSERT_TRUE(lessons.IsDoing(Lesson::UpgradeSkill));
    ASSERT_EQ(lessons.currentStepIndex, 0);

    UIControllerMenu& hub = *Master::UIMenu.Get();
    hub.OpenPanel(UIControllerMenu::kPanelSkills, "", true);
    StepTransition();
    EXPECT_EQ(lessons.currentStepIndex, 1);

    auto* panel = hub.Panel(UIControllerMenu::kPanelSkills)->GetComponent<SkillPanelController>();
    TapUpgrade(Skill(*panel, 0));
    EXPECT_EQ(StoredCount("01"), 1);
    EXPECT_FALSE(lessons.isDoingTutorial);
    EXPECT_TRUE(lessons.IsTutorialDone(Lesson::UpgradeSkill));
}

TEST_F(SkillPanelTest, AnAbsurdStoreNeverBreaksThePanel) {
    SkillPanelController& panel = OpenSkills({{PrefKeys::LastLevel, 50},
                                              {"Gem", -40},
                                              {PrefKeys::UpgradeSkill("01"), 1000},
                                              {PrefKeys::UpgradeSkill("02"), -3},
                                              {PrefKeys::UpgradeSkill("03"), 40}});
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ButtonEnabled(Skill(panel, i))) << i;
    EXPECT_EQ(DoneSteps(Skill(panel, 0)), 15);
    EXPECT_EQ(DoneSteps(Skill(panel, 1)), 0);
    // Prices past the largest int are held there instead of wrapping to a negative number, and
    // read with a unit so that they stay on the button.
    EXPECT_EQ(Text(Skill(panel, 0).gemRequireLabel), "2.1B");
    EXPECT_EQ(Text(Skill(panel, 2).gemRequireLabel), "2.1B");
    EXPECT_EQ(Text(Skill(panel, 1).gemRequireLabel), "10");
    panel.OnOpen();
}

}  // namespace
