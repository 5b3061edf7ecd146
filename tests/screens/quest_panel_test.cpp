// The quest panel in the real menu scene: its rows show the store's counters and steps, a
// touched complete row pays its step once and advances it, the reward dialog shows what was
// paid, and no stored value, however absurd, breaks a row.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "core/touch_controller.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/widget.hpp"
#include "menu_fixture.hpp"
#include "progression/quest_data_controller.hpp"
#include "screens/dialogs/dialog_controller.hpp"
#include "screens/panels/quest_item_controller.hpp"
#include "screens/panels/quest_panel_controller.hpp"
#include "screens/tutorial_controller.hpp"
#include "support/quest_rows.hpp"

namespace {

// The reward dialog as the tests see it: what it was opened with.
class RewardProbe : public DialogController {
    KV_COMPONENT(RewardProbe)
  public:
    std::vector<std::string> opened;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onClose) override {
        opened = agruments;
        DialogController::OnOpen(agruments, std::move(onClose));
    }
};

}  // namespace

KV_REGISTER_TYPE(RewardProbe, DialogController) {}

namespace {

using korvane_test::QuestRow;

class QuestPanelTest : public menu_test::MenuFixture {
  protected:
    // Quest "01": 100 needed, +5 % a step, paying 40 stars and 4 gems, +50 % a step; "02": 10
    // needed, paying 7 stars and no gems; then eight quests of 5 needed, so the list is taller
    // than the frame.
    void SetUp() override {
        MenuFixture::SetUp();
        std::string rows = QuestRow("01", 100, 5, 40, 4, 50) + QuestRow("02", 10, 10, 7, 0, 0);
        for (int i = 3; i <= 10; ++i)
            rows += QuestRow((i < 10 ? "0" : "") + std::to_string(i), 5, 20, 10, 1, 10);
        AddResource("Data/Quests/QuestData.xml",
                    "<QuestDataCollection><Quests>" + rows + "</Quests></QuestDataCollection>");
        AddResource("Prefabs/UI/Dialogs/GotRewardDialog.xml", R"(<Template format="1">
  <Object><Panel depth="100"/><RewardProbe/></Object>
</Template>)");
        WriteLevels(3);
    }
    // The menu on the quest panel, with these counters and steps stored first.
    void OpenQuests(const std::vector<std::pair<std::string, int>>& stored) {
        Boot();
        for (const auto& [key, value] : stored) world().Service<kv::PreferenceStore>()->SetInt(key, value);
        Master::defaultPanelMenu = UIControllerMenu::kPanelQuests;
        ASSERT_TRUE(LoadScene("Menu"));
        Step();
    }
    // The quest lesson's two steps as an overlay, the panel's store as `stored`, and the lesson
    // controller (made here when the scene has none).
    TutorialController* OpenQuestsWithTheLesson(const std::vector<std::pair<std::string, int>>& stored) {
        AddResource("Prefabs/Tutorials/Tutorial Root.xml", R"(<Template format="1">
  <Object layer="Overlay"><Object name="Tutorials"><Object name="Tutorial_11">
    <Object name="Step_0"><Object name="Arrows"/></Object>
    <Object name="Step_1"><Object name="Arrows"/></Object>
  </Object></Object></Object>
</Template>)");
        OpenQuests(stored);
        if (!Master::Tutorial.Get()) {
            world().CreateObject("Lessons")->AddComponent<TutorialController>();
            Step();
        }
        return Master::Tutorial.Get();
    }
    QuestItemController* Row(const std::string& id) {
        kv::GameObject* row = Find("QuestItem_" + id);
        return row ? row->GetComponent<QuestItemController>() : nullptr;
    }
    std::string LabelOf(QuestItemController* row, const std::string& child) {
        kv::GameObject* obj = Master::GetChildByName(row->gameObject(), child);
        const kv::Label* label = obj ? obj->GetComponent<kv::Label>() : nullptr;
        return label ? label->text() : "<none>";
    }
    bool Touchable(QuestItemController* row) {
        const auto* c = row->gameObject()->GetComponent<kv::Collider2D>();
        return c && c->enabled();
    }
    kv::Vec2 ScreenOf(kv::Vec2 world) { return Master::Touch->UICamera()->WorldToScreen(world); }
    void TapRow(const std::string& id) {
        script().Tap(ScreenOf(Row(id)->transform().position().xy()));
        RunScript();
    }
    RewardProbe* Reward() { return world().FindObjectOfType<RewardProbe>(true); }
    int Int(const std::string& key) { return world().Service<kv::PreferenceStore>()->GetInt(key, -1); }
};

TEST_F(QuestPanelTest, RowsShowTheCurrentStepAndOnlyCompleteOnesTakeTouches) {
    OpenQuests({{PrefKeys::CurrentProgressValueQuest("01"), 45},
                {PrefKeys::CurrentStepQuest("01"), 2},
                {PrefKeys::CurrentProgressValueQuest("02"), 12}});
    // Rows in catalogue order.
    kv::GameObject* grid = Find("ListQuests");
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> names;
    for (kv::GameObject* row : grid->children()) names.push_back(row->name());
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "QuestItem_01");
    EXPECT_EQ(names[1], "QuestItem_02");
    EXPECT_EQ(names.back(), "QuestItem_10");

    struct Case {
        const char* id;
        const char* progress;
        const char* star;
        const char* gem;
        float bar;
        bool complete;
    };
    for (const Case& c :
         {Case{"01", "45/110", "90", "9", 45.0f / 110.0f, false}, Case{"02", "12/10", "7", "0", 1.2f, true},
          Case{"03", "0/5", "10", "1", 0.0f, false}}) {
        QuestItemController* row = Row(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(LabelOf(row, "ProgressValue"), c.progress) << c.id;
        EXPECT_EQ(LabelOf(row, "StarValueLabel"), c.star) << c.id;
        EXPECT_EQ(LabelOf(row, "GemValueLabel"), c.gem) << c.id;
        EXPECT_EQ(LabelOf(row, "QuestName"), std::string("Quest ") + c.id);
        EXPECT_FLOAT_EQ(row->progressBar->value(), c.bar) << c.id;
        EXPECT_EQ(Touchable(row), c.complete) << c.id;
        const kv::Widget* bg = Master::GetChildByName(row->gameObject(), "BG")->GetComponent<kv::Widget>();
        EXPECT_EQ(bg->color(),
                  c.complete ? QuestItemController::kCompleteColor : QuestItemController::kIncompleteColor)
            << c.id;
    }
}

// 250 against 100: the claim pays step 0 (40 stars, 4 gems) and the dialog says so; step 1
// needs 105, which 250 still meets, so the row is complete again and pays step 1's 60 and 6.
TEST_F(QuestPanelTest, AClaimPaysTheStepShownOnceAndTheCounterStays) {
    OpenQuests({{PrefKeys::CurrentProgressValueQuest("01"), 250}});
    TapRow("01");
    EXPECT_EQ(stats().Star(), 40);
    EXPECT_EQ(stats().Gem(), 4);
    EXPECT_EQ(Int(PrefKeys::CurrentStepQuest("01")), 1);
    EXPECT_EQ(Int(PrefKeys::CurrentProgressValueQuest("01")), 250);
    ASSERT_NE(Reward(), nullptr);
    EXPECT_EQ(Reward()->opened, (std::vector<std::string>{"4", "40"}));
    // The wallet's increases feed the gem and star quests.
    EXPECT_EQ(Int(PrefKeys::CurrentProgressValueQuest("08")), 4);
    EXPECT_EQ(Int(PrefKeys::CurrentProgressValueQuest("09")), 40);

    QuestItemController* row = Row("01");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isComplete);
    EXPECT_EQ(LabelOf(row, "ProgressValue"), "250/105");
    Reward()->Close();
    StepSeconds(1.0);
    ASSERT_EQ(Reward(), nullptr);
    TapRow("01");
    EXPECT_EQ(stats().Star(), 100);
    EXPECT_EQ(stats().Gem(), 10);
    EXPECT_EQ(Reward()->opened, (std::vector<std::string>{"6", "60"}));
    EXPECT_EQ(Int(PrefKeys::CurrentStepQuest("01")), 2);
}

// Touching a row that is not complete, or the part of a complete row that is scrolled out of
// the frame's clipping, pays nothing.
TEST_F(QuestPanelTest, IncompleteAndHiddenRowsPayNothing) {
    OpenQuests(
        {{PrefKeys::CurrentProgressValueQuest("01"), 99}, {PrefKeys::CurrentProgressValueQuest("05"), 5}});
    TapRow("01");
    QuestItemController* row = Row("05");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->isComplete);
    // Row 5 straddles the bottom of the clip: touch its lower edge, below the visible region.
    const kv::GameObject* view = Find("QuestScroll");
    ASSERT_NE(view, nullptr);
    const kv::Vec2 hidden = row->transform().position().xy() - kv::Vec2{0, 45.0f / 360.0f};
    const kv::Panel* clip = view->GetComponent<kv::Panel>();
    ASSERT_FALSE(kv::Panel::IsPointVisible(row->gameObject(), hidden))
        << "the list no longer runs past the frame";
    ASSERT_NE(clip, nullptr);
    script().Tap(ScreenOf(hidden));
    RunScript();
    EXPECT_EQ(stats().Star(), 0);
    EXPECT_EQ(stats().Gem(), 0);
    EXPECT_EQ(Int(PrefKeys::CurrentStepQuest("01")), -1);
    EXPECT_EQ(Int(PrefKeys::CurrentStepQuest("05")), -1);
    EXPECT_EQ(Reward(), nullptr);
}

// Ten rows are taller than the frame: a drag that starts on a row (complete or not) scrolls the
// list until the last row shows, and pays nothing on the way.
TEST_F(QuestPanelTest, TheListScrollsFromAnyRowToItsLastOne) {
    OpenQuests({});
    QuestItemController* last = Row("10");
    ASSERT_NE(last, nullptr);
    ASSERT_FALSE(kv::Panel::IsPointVisible(last->gameObject(), last->transform().position().xy()));
    const kv::Vec2 from = ScreenOf(Row("05")->transform().position().xy());
    script().Press(from).MoveAlong({from, {from.x, from.y - 540}}, 20).Release().Wait(90);
    RunScript();
    EXPECT_TRUE(kv::Panel::IsPointVisible(last->gameObject(), last->transform().position().xy()));
    EXPECT_EQ(stats().Star(), 0);
}

// Hand-edited or damaged counters and steps: every row still shows finite bars and whole
// numbers, and a claim of a reward at the top of the int range fills the wallet without wrapping.
TEST_F(QuestPanelTest, AbsurdStoredValuesKeepEveryRowFinite) {
    const std::vector<int> absurd = {-5, 0, 1000, 1000000, INT_MAX, INT_MIN};
    std::vector<std::pair<std::string, int>> stored;
    for (size_t i = 0; i < absurd.size(); ++i) {
        const std::string id = "0" + std::to_string(i + 2);
        stored.push_back({PrefKeys::CurrentProgressValueQuest(id), absurd[i]});
        stored.push_back({PrefKeys::CurrentStepQuest(id), absurd[absurd.size() - 1 - i]});
    }
    stored.push_back({PrefKeys::CurrentStepQuest("01"), 1000});
    stored.push_back({PrefKeys::CurrentProgressValueQuest("01"), INT_MAX});
    stored.push_back({"Star", INT_MAX - 10});
    OpenQuests(stored);
    for (kv::GameObject* obj : Find("ListQuests")->children()) {
        QuestItemController* row = obj->GetComponent<QuestItemController>();
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(std::isfinite(row->progressBar->value())) << obj->name();
        for (const char* child : {"ProgressValue", "StarValueLabel", "GemValueLabel"})
            EXPECT_EQ(LabelOf(row, child).find_first_not_of("-0123456789/.MB"), std::string::npos)
                << obj->name() << " " << child << ": " << LabelOf(row, child);
    }
    // Quest 01 at step 1000 asks for and pays the largest int, and its counter meets it.
    QuestItemController* row = Row("01");
    ASSERT_TRUE(row->isComplete);
    // Shown with a unit so that it stays inside the row.
    EXPECT_EQ(LabelOf(row, "StarValueLabel"), "2.1B");
    TapRow("01");
    EXPECT_EQ(stats().Star(), INT_MAX);
    EXPECT_EQ(Int(PrefKeys::CurrentStepQuest("01")), 1001);
}

// The quest lesson: opening the list moves it to its next step with the pointer at the first
// row that can be claimed; claiming ends it for good.
TEST_F(QuestPanelTest, TheQuestLessonPointsAtTheFirstRowToClaimAndEndsWithTheClaim) {
    TutorialController* lessons =
        OpenQuestsWithTheLesson({{PrefKeys::CurrentProgressValueQuest("02"), 10}, {PrefKeys::CurrentProgressValueQuest("03"), 5}});
    ASSERT_NE(lessons, nullptr);
    constexpr int kLesson = TutorialController::TutorialsIndex::GetRewardOfQuest;
    lessons->StartTutorial(kLesson);
    Master::UIMenu->OpenPanel(UIControllerMenu::kPanelQuests, "", false);
    EXPECT_EQ(lessons->currentStepIndex, 1);
    kv::GameObject* arrow = lessons->GetArrow();
    ASSERT_NE(arrow, nullptr);
    const kv::Vec3 row = Row("02")->transform().position();
    EXPECT_NEAR(arrow->transform().position().x, row.x + QuestPanelController::kArrowOffset.x, 1e-4f);
    EXPECT_NEAR(arrow->transform().position().y, row.y + QuestPanelController::kArrowOffset.y, 1e-4f);

    TapRow("02");
    EXPECT_EQ(stats().Star(), 7);
    EXPECT_FALSE(lessons->isDoingTutorial);
    EXPECT_TRUE(lessons->IsTutorialDone(kLesson));
}

// A row to claim below the first screenful: the list scrolls it into the view for the lesson,
// and the pointer rides along when the player scrolls, hidden while the row is out of the view.
TEST_F(QuestPanelTest, TheQuestLessonBringsALowRowIntoViewAndItsPointerFollowsTheScroll) {
    TutorialController* lessons = OpenQuestsWithTheLesson({{PrefKeys::CurrentProgressValueQuest("09"), 5}});
    ASSERT_NE(lessons, nullptr);
    lessons->StartTutorial(TutorialController::TutorialsIndex::GetRewardOfQuest);
    Master::UIMenu->OpenPanel(UIControllerMenu::kPanelQuests, "", false);
    Step();
    kv::GameObject* arrow = lessons->GetArrow();
    ASSERT_NE(arrow, nullptr);
    QuestItemController* row = Row("09");
    const auto pointsAtRow = [&] {
        const kv::Vec3 at = row->transform().position();
        EXPECT_NEAR(arrow->transform().position().x, at.x + QuestPanelController::kArrowOffset.x, 1e-4f);
        EXPECT_NEAR(arrow->transform().position().y, at.y + QuestPanelController::kArrowOffset.y, 1e-4f);
    };
    EXPECT_TRUE(kv::Panel::IsPointVisible(row->gameObject(), row->transform().position().xy()));
    EXPECT_TRUE(arrow->activeSelf());
    pointsAtRow();

    // Back to the top: the row leaves the view, the pointer goes with it and hides.
    const kv::Vec2 from = ScreenOf(Row("08")->transform().position().xy());
    script().Press(from).MoveAlong({from, {from.x, from.y + 540}}, 20).Release().Wait(90);
    RunScript();
    ASSERT_FALSE(kv::Panel::IsPointVisible(row->gameObject(), row->transform().position().xy()));
    pointsAtRow();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(lessons->IsDoing(TutorialController::TutorialsIndex::GetRewardOfQuest));
}

}  // namespace
