// The headquarters on the real menu scene, catalogues and lesson overlay: the lessons it starts
// on opening and their priority, the living unit figures, a tap on a figure opening that unit,
// the free-reward, quest, boost and sound indicators, and a store edited to absurd values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/audio_controller.hpp"
#include "core/pref_keys.hpp"
#include "engine/animation/animator.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "menu_fixture.hpp"
#include "progression/boost_exp_controller.hpp"
#include "progression/free_reward_controller.hpp"
#include "progression/quest_data_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "screens/panels/lab_panel_controller.hpp"
#include "screens/panels/unit_in_lab_controller.hpp"
#include "screens/panels/unit_panel_controller.hpp"
#include "screens/tutorial_controller.hpp"

namespace {

using Lesson = TutorialController::TutorialsIndex;

// The tests fill this by position, so the order of the fields matters: {{0}, 149, 10, 1, 0} means
// lesson 0 done, 149 stars, 10 gems, last level 1 and no kills. A new field belongs at the end, or
// the existing rows change their meaning.
struct Store {
    std::set<int> done;  // lessons already finished
    int stars = 0;
    int gems = 0;
    // The lab shows the units available at the level after this one: 7 here gives the units of
    // level 8.
    int lastLevel = 0;
    int killed = 0;  // zombies counted by quest "01" (30 completes its first step)
};

class HeadquartersTest : public menu_test::MenuFixture {
  protected:
    // The menu opened on the headquarters over `store`.
    LabPanelController& OpenLab(const Store& store, const std::map<std::string, int>& more = {}) {
        // The order counts: booting provides the preference store, the values go into it next, and
        // only then is the menu loaded, so the headquarters already finds them when it first
        // opens.
        Boot();
        kv::PreferenceStore& prefs = *world().Service<kv::PreferenceStore>();
        for (int lesson : store.done) prefs.SetInt("isTutorialDone_" + std::to_string(lesson), 1);
        prefs.SetInt(PrefKeys::Star, store.stars);
        prefs.SetInt(PrefKeys::Gem, store.gems);
        prefs.SetInt(PrefKeys::LastLevel, store.lastLevel);
        prefs.SetInt(PrefKeys::CurrentProgressValueQuest("01"), store.killed);
        // Written last, so an entry here replaces a value set from the store above.
        for (const auto& [key, value] : more) prefs.SetInt(key, value);
        // Makes the menu scene come up on the headquarters instead of another panel.
        Master::defaultPanelMenu = UIControllerMenu::kPanelHeadquarters;
        EXPECT_TRUE(LoadScene("Menu"));
        Step(2);
        LabPanelController* lab = Master::UIMenu.Get()
                                      ->Panel(UIControllerMenu::kPanelHeadquarters)
                                      ->GetComponent<LabPanelController>();
        EXPECT_NE(lab, nullptr);
        return *lab;
    }
    TutorialController& lessons() { return *Master::Tutorial.Get(); }
    // Gives -1 when no lesson is running, whatever index is still stored; the case table uses the
    // same -1 for "nothing starts".
    int Running() { return lessons().isDoingTutorial ? lessons().currentTutorialIndex : -1; }

    // The figures standing in the lab, spot by spot.
    std::vector<kv::GameObject*> Figures(const LabPanelController& lab) {
        std::vector<kv::GameObject*> out;
        // The result follows the order of the spots, which lets a test pair figure i with unit i
        // of the unlock list. An empty spot adds nothing, and two figures on one spot would both
        // be counted.
        for (const auto& spot : lab.listPositionsOfUnit)
            for (kv::GameObject* child : spot->children()) out.push_back(child);
        return out;
    }
    // Taps through the real input path, at the centre of the object's collider. The collider's
    // offset is in local units, so it is multiplied by the world scale: at x = 1, an offset of 10
    // under a scale of 0.01 gives 1.1. An object without a collider is tapped at its own position.
    void TapOn(kv::GameObject* obj) {
        kv::GameObject* cameraObj = Find("Camera");
        ASSERT_TRUE(obj && cameraObj);
        const kv::Collider2D* c = obj->GetComponent<kv::Collider2D>();
        const kv::Vec3 at = obj->transform().position();
        script().Tap(cameraObj->GetComponent<kv::Camera>()->WorldToScreen(
            c ? kv::Vec3(at.x + c->offset().x * obj->transform().lossyScale().x,
                         at.y + c->offset().y * obj->transform().lossyScale().y, at.z)
              : at));
        // The tap is only queued until the script runs.
        RunScript();
    }
};

TEST_F(HeadquartersTest, OpeningStartsTheFirstLessonDueInPriorityOrder) {
    struct Case {
        const char* what;
        Store store;
        int expected;
    };
    // Thresholds are tested from both sides: 150 and 149 stars, 10 and 9 gems, last level 1 and 0
    // for the mine, 3 and 2 for the free reward. The finished lessons clear the way for those of
    // lower priority: with {0, 4, 12} done, even 500 stars and 500 gems start nothing of their
    // own, and the complete quest gets its turn.
    const Case cases[] = {
        {"a new player", {{}, 500, 500, 5, 30}, Lesson::BuildUnitInGameplay},
        {"150 stars", {{0}, 150, 0, 0, 0}, Lesson::UpgradeStatsOfUnit},
        {"149 stars, 10 gems, mine unlocked", {{0}, 149, 10, 1, 0}, Lesson::UpgradeSkill},
        {"9 gems", {{0}, 149, 9, 1, 0}, -1},
        {"10 gems, mine still locked", {{0}, 0, 10, 0, 0}, -1},
        {"stars and gems beat a quest", {{0}, 150, 10, 5, 30}, Lesson::UpgradeStatsOfUnit},
        {"a complete quest", {{0, 4, 12}, 500, 500, 1, 30}, Lesson::GetRewardOfQuest},
        {"the free reward's level", {{0, 4, 12, 11}, 0, 0, 3, 0}, Lesson::GetFreeReward},
        {"one level short of it", {{0, 4, 12, 11}, 0, 0, 2, 0}, -1},
        {"every lesson done", {{0, 4, 5, 11, 12}, 500, 500, 5, 30}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLab(c.store);
        EXPECT_EQ(Running(), c.expected);
        // A fresh world for each row, so a lesson started in one cannot still be running in the
        // next.
        TearDown();
        SetUp();
    }
}

TEST_F(HeadquartersTest, TheNextLessonWaitsForTheNextOpening) {
    // Stars, gems, last level and quest are all high enough for a lesson at once, so what starts
    // is decided by priority alone.
    LabPanelController& lab = OpenLab({{0}, 150, 10, 3, 30});
    ASSERT_EQ(Running(), Lesson::UpgradeStatsOfUnit);
    // The unit lesson points just below unit "01".
    kv::GameObject* figure = lab.UnitFigure("01");
    kv::GameObject* arrows = lessons().GetArrow();
    ASSERT_TRUE(figure && arrows);
    EXPECT_NEAR(arrows->transform().position().x, figure->transform().position().x, 1e-4);
    EXPECT_NEAR(arrows->transform().position().y, figure->transform().position().y - 0.1f, 1e-4);
    EXPECT_FALSE(lessons().IsTutorialDone(Lesson::UpgradeSkill));

    lab.OnOpen();  // still running: nothing else starts
    EXPECT_EQ(Running(), Lesson::UpgradeStatsOfUnit);
    lessons().CheckAndFinishTutorial(Lesson::UpgradeStatsOfUnit);
    // With the first lesson finished, the next opening goes one step down the priorities: the
    // skill lesson, due through the 10 gems and a last level past the mine's.
    lab.OnOpen();
    EXPECT_EQ(Running(), Lesson::UpgradeSkill);
}

TEST_F(HeadquartersTest, EveryUnitOfTheNextLevelStandsIdleOnItsSpot) {
    // All the lessons the headquarters can start are marked done, so no lesson overlay gets in the
    // way of the figures.
    LabPanelController& lab = OpenLab({{0, 4, 5, 11, 12}, 0, 0, 7, 0});
    const auto available = Master::UnitData.Get()->GetUnlockUnitsAtLevel(8);
    ASSERT_TRUE(available);
    const std::vector<kv::GameObject*> figures = Figures(lab);
    ASSERT_EQ(figures.size(), available->size());
    // There has to be a spot for every unit of the catalogue, not just for those unlocked so far,
    // or a later unlock would have nowhere to stand.
    ASSERT_GE(lab.listPositionsOfUnit.size(), Master::UnitData.Get()->listUnitData.size());
    std::map<kv::GameObject*, std::string> before;
    // The zombie and the scientist play their frames too.
    for (kv::GameObject* extra : {lab.zombie.Get(), lab.scientist.Get()}) {
        ASSERT_NE(extra, nullptr);
        before[extra] = extra->GetComponent<kv::TextureWidget>()->texture();
    }
    for (size_t i = 0; i < figures.size(); ++i) {
        kv::GameObject* figure = figures[i];
        const std::string& id = (*available)[i].UnitID;
        EXPECT_EQ(figure->parent(), lab.listPositionsOfUnit[i].Get());
        EXPECT_EQ(figure->name(), "UnitInLab_" + id);
        EXPECT_EQ(figure->GetComponent<UnitInLabController>()->unitID, id);
        const auto* picture = figure->FindChild("Sprite")->GetComponent<kv::TextureWidget>();
        // The depth comes from the height of the spot, with the fraction cut off: a local y of
        // 35.7 gives 100 - 35 = 65, and -20.5 gives 120. The lower a figure stands, the greater
        // its depth.
        EXPECT_EQ(picture->depth(), 100 - static_cast<int>(figure->parent()->transform().localPosition().y));
        before[figure] = picture->texture();
    }
    // The wait has to end on a different frame from the one noted above; after a whole loop of an
    // animation the pictures would be equal and the figure would seem to stand still.
    StepSeconds(0.35);
    for (kv::GameObject* extra : {lab.zombie.Get(), lab.scientist.Get()})
        EXPECT_NE(extra->GetComponent<kv::TextureWidget>()->texture(), before[extra])
            << extra->name() << " stands still";
    for (kv::GameObject* figure : figures) {
        const std::string now = figure->FindChild("Sprite")->GetComponent<kv::TextureWidget>()->texture();
        EXPECT_NE(now, before[figure]) << figure->name() << " stands still";
        EXPECT_NE(now.find("/Normal/Idle/"), std::string::npos) << now;
    }

    // A unit unlocked meanwhile stands there on the next opening, once.
    levels().lastLevel = 40;
    lab.OnOpen();
    // Figures from the first opening are still counted here, so an opening that added them again
    // would exceed the number of unlocked units.
    EXPECT_EQ(Figures(lab).size(), Master::UnitData.Get()->GetUnlockUnitsAtLevel(41)->size());
    std::set<std::string> names;
    for (kv::GameObject* f : Figures(lab)) names.insert(f->name());
    // The names carry the unit id and a set drops duplicates, so equal sizes mean that no unit
    // stands there twice.
    EXPECT_EQ(names.size(), Figures(lab).size());
}

TEST_F(HeadquartersTest, TappingAFigureOpensThatUnitInTheUnitPanel) {
    // Last level 20 is meant to be far enough for unit "03" to have a figure; the check below
    // stops the test if it has none.
    LabPanelController& lab = OpenLab({{0, 4, 5, 11, 12}, 0, 0, 20, 0});
    UIControllerMenu& hub = *Master::UIMenu.Get();
    kv::GameObject* figure = lab.UnitFigure("03");
    ASSERT_NE(figure, nullptr);
    TapOn(figure);
    // The panels change over time, so the transition is played out before looking at which one is
    // visible.
    StepTransition();
    EXPECT_EQ(VisiblePanels(hub), std::vector<int>{UIControllerMenu::kPanelUnits});
    const auto* units = hub.Panel(UIControllerMenu::kPanelUnits)->GetComponent<UnitPanelController>();
    EXPECT_EQ(units->unitSelectedID, "03");
    // The selected id and the loaded unit data are separate fields, and both must have moved to
    // the tapped unit.
    EXPECT_EQ(units->unitData.UnitID, "03");
}

TEST_F(HeadquartersTest, IndicatorsFollowTheFreeRewardQuestsAndBoost) {
    // Last level 2 is one short of the free reward, and no quest progress or boost is stored, so
    // every indicator starts in its off state.
    LabPanelController& lab = OpenLab({{0, 4, 5, 11, 12}, 0, 0, 2, 0});
    EXPECT_FALSE(lab.freeReward->activeSelf());
    EXPECT_FALSE(lab.alertQuestCompleteIcon->activeSelf());
    EXPECT_FALSE(lab.timeRemainingBoostingEXP->activeSelf());
    EXPECT_EQ(lab.expBoostIcon->texture(), LabPanelController::kNoBoostIcon);
    EXPECT_TRUE(lab.boostEXPButton->GetComponent<kv::Collider2D>()->enabled());

    // The next level reaches the free reward; the caption bobs while it can be taken.
    levels().lastLevel = 3;
    // OnOpen is not called here: the panel has to notice the new level by itself as time passes,
    // within these 2.1 seconds.
    StepSeconds(2.1);
    EXPECT_TRUE(lab.freeReward->activeSelf());
    EXPECT_TRUE(lab.freeRewardTitle->GetComponent<kv::Animator>()->enabled());
    FreeRewardController::TakeWatchVideoReward();
    StepSeconds(2.1);
    EXPECT_TRUE(lab.freeReward->activeSelf());
    // Once the reward is taken the gift stays visible; only the stopped animation tells that there
    // is nothing to collect.
    EXPECT_FALSE(lab.freeRewardTitle->GetComponent<kv::Animator>()->enabled());

    // A boost shows its countdown and factor and cannot be bought again.
    ASSERT_NE(BoostEXPController::Instance(), nullptr);
    BoostEXPController::Instance()->SetBoosting(2, 1);
    StepSeconds(1.1);
    EXPECT_TRUE(lab.timeRemainingBoostingEXP->activeSelf());
    // A boost set with 2 and 1 shows the x3 picture, so the number in the name is not simply the
    // first argument.
    EXPECT_EQ(lab.expBoostIcon->texture(), "Textures/UI/x3EXP");
    EXPECT_FALSE(lab.timeCountdownBoostingEXP->text().empty());
    // The purchase is blocked by switching off the button's collider, which leaves a tap nothing
    // to hit.
    EXPECT_FALSE(lab.boostEXPButton->GetComponent<kv::Collider2D>()->enabled());

    // 30 is the count that completes the first step of quest "01". The icon is then read after
    // another opening, not after a wait.
    Master::QuestData.Get()->SetProgressValue("01", 30);
    lab.OnOpen();
    EXPECT_TRUE(lab.alertQuestCompleteIcon->activeSelf());
}

TEST_F(HeadquartersTest, TheMapButtonHidesTheLessonStepAndOpensTheMap) {
    LabPanelController& lab = OpenLab({});
    ASSERT_EQ(Running(), Lesson::BuildUnitInGameplay);
    // Kept before the tap, because the lesson may move on to another step and currentStepGO would
    // then name a different object.
    kv::GameObject* step = lessons().currentStepGO.Get();
    ASSERT_TRUE(step && step->activeSelf());
    TapOn(Master::GetChildByName(lab.gameObject(), "Map"));
    // Checked before the transition is played, so the hint must go at the tap itself and not when
    // the map arrives.
    EXPECT_FALSE(step->activeSelf());
    EXPECT_TRUE(Played(Master::kClickSound));
    StepTransition();
    EXPECT_EQ(VisiblePanels(*Master::UIMenu.Get()), std::vector<int>{UIControllerMenu::kPanelMap});
    // Hiding the step does not end the lesson; it carries on over the map.
    EXPECT_EQ(Running(), Lesson::BuildUnitInGameplay);
}

TEST_F(HeadquartersTest, ALessonHintShowsOnlyOnThePanelItBelongsTo) {
    OpenLab({});
    ASSERT_EQ(Running(), Lesson::BuildUnitInGameplay);
    UIControllerMenu& hub = *Master::UIMenu.Get();
    // This is the object of the whole lesson, not of one step, so it stays the right one to watch
    // while the step index changes below.
    kv::GameObject* lesson = lessons().currentTutorialGO.Get();
    ASSERT_TRUE(lesson && lesson->activeInHierarchy());
    // A panel the lesson does not lead to: the hint would point at buttons that are not there.
    hub.OpenPanel(UIControllerMenu::kPanelUnits, "", true);
    StepTransition();
    EXPECT_FALSE(lesson->activeInHierarchy());
    // The hint is hidden but the lesson is neither finished nor given up, which is what lets it
    // return on the headquarters.
    EXPECT_EQ(Running(), Lesson::BuildUnitInGameplay);
    // Home again: the hint is back on its first step.
    hub.OpenPanel(UIControllerMenu::kPanelHeadquarters, "", true);
    StepTransition();
    EXPECT_TRUE(lesson->activeInHierarchy());
    EXPECT_EQ(lessons().currentStepIndex, 0);
    // The map is where the lesson goes on: its next step shows there, and going back home
    // starts it over instead of leaving the map's hint over the headquarters.
    hub.OpenPanel(UIControllerMenu::kPanelMap, "", true);
    StepTransition();
    EXPECT_TRUE(lesson->activeInHierarchy());
    EXPECT_EQ(lessons().currentStepIndex, 1);
    hub.OpenPanel(UIControllerMenu::kPanelHeadquarters, "", true);
    StepTransition();
    EXPECT_TRUE(lesson->activeInHierarchy());
    EXPECT_EQ(lessons().currentStepIndex, 0);
}

TEST_F(HeadquartersTest, TheGiftAndBoostButtonsOpenTheirDialogs) {
    // Lesson 5 is left out of the finished ones and last level 3 reaches the free reward, so its
    // lesson starts and the gift button is there to be tapped.
    LabPanelController& lab = OpenLab({{0, 4, 11, 12}, 0, 0, 3, 0});
    ASSERT_EQ(Running(), Lesson::GetFreeReward);
    kv::GameObject* step = lessons().currentStepGO.Get();
    ASSERT_TRUE(lab.freeReward->activeSelf());
    TapOn(lab.freeReward.Get());
    StepSeconds(0.6);
    EXPECT_EQ(TopDialog(), LabPanelController::kFreeRewardDialog);
    // Opening the dialog also puts away the lesson's hint, which would otherwise still point at
    // the button behind it.
    EXPECT_FALSE(step->activeSelf());
    // The dialog opened last is at the back of the list.
    kv::GameObject* gift = UIController::DialogsShowing().back().Get();
    Master::UI.Get()->CloseDialog(gift, 0.2f, nullptr, DialogController::CloseDialogType::ToTop);
    StepSeconds(0.6);
    // The 0.2 second close must be over before the next tap; a gift dialog still open would make
    // the check of the top dialog below unreliable.
    ASSERT_TRUE(UIController::DialogsShowing().empty());
    TapOn(lab.boostEXPButton.Get());
    StepSeconds(0.6);
    EXPECT_EQ(TopDialog(), LabPanelController::kBuyBoostEXPDialog);
}

TEST_F(HeadquartersTest, SoundAndMusicSwitchesAreSharedWithTheTitle) {
    LabPanelController& lab = OpenLab({{0, 4, 5, 11, 12}, 0, 0, 0, 0});
    AudioController& audio = *Master::Audio.Get();
    ASSERT_TRUE(audio.isSoundOn && audio.isBackgroundMusicOn);
    // Each switch is tapped on its own and the other one is read as well, so a tap that turned off
    // both would be noticed. The "X" child is the mark for off.
    TapOn(lab.musicTexture.Get());
    EXPECT_FALSE(audio.isBackgroundMusicOn);
    EXPECT_TRUE(audio.isSoundOn);
    EXPECT_TRUE(Master::GetChildByName(lab.musicTexture.Get(), "X")->activeSelf());
    EXPECT_FALSE(Master::GetChildByName(lab.soundTexture.Get(), "X")->activeSelf());
    TapOn(lab.soundTexture.Get());
    EXPECT_FALSE(audio.isSoundOn);
    EXPECT_TRUE(Master::GetChildByName(lab.soundTexture.Get(), "X")->activeSelf());

    ASSERT_TRUE(LoadScene("FirstMenu"));
    Step(2);
    kv::GameObject* music = Find("Music");
    ASSERT_NE(music, nullptr);
    // Nothing was tapped in this scene: the mark comes from the setting made in the headquarters,
    // which has to outlive the change of scene.
    EXPECT_TRUE(Master::GetChildByName(music, "X")->activeSelf());
}

TEST_F(HeadquartersTest, AnAbsurdStoreNeverBreaksTheLab) {
    for (int lastLevel : {-50, 100000}) {
        SCOPED_TRACE(lastLevel);
        // Negative stars, gems and kills go with a last level far below the first or far beyond
        // the catalogue. No lesson is marked done, so the choice of a lesson runs on these values
        // too.
        LabPanelController& lab = OpenLab({{}, -300, -40, lastLevel, -7});
        // Units are limited by the spots, however high the level; a level below every unlock may
        // leave the lab empty, which also passes.
        EXPECT_LE(Figures(lab).size(), lab.listPositionsOfUnit.size());
        lab.OnOpen();
        // A second opening and a wait long enough for the timed refresh run both update paths on
        // the odd values; getting through them without a crash is the whole test.
        StepSeconds(2.1);
        TearDown();
        SetUp();
    }
}

}  // namespace
