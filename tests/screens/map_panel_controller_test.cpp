// The map panel: which level buttons show, their stars and hard-mode look, the glide to the next
// level once a dozen are won, and the strip kept within its bounds.
#include "screens/panels/map_panel_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider2d.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/texture_widget.hpp"
#include "menu_fixture.hpp"
#include "screens/panels/level_button.hpp"
#include "screens/tutorial_controller.hpp"

namespace {

using menu_test::Progress;

// Drives the map panel on the real menu scene over a made-up catalogue and saved progress, then
// reads back buttons, stars, strip position and tutorial pointer. OpenMap writes the catalogue
// before the menu is booted and opened on panel 0, because the panel builds its buttons from both.
// The remaining helpers look objects up by name on each call, so they still find the right button
// after a rebuild. Tests that run several cases restart the fixture for each one.
class MapPanelTest : public menu_test::MenuFixture {
  protected:
    MapPanelController& OpenMap(int levelCount, const Progress& progress) {
        WriteLevels(levelCount);
        OpenMenu(progress, 0);
        // The true argument includes inactive objects in the search.
        MapPanelController* map = world().FindObjectOfType<MapPanelController>(true);
        EXPECT_NE(map, nullptr);
        return *map;
    }
    LevelButton* ButtonOf(int level) {
        kv::GameObject* b = Find("LevelSelect_" + std::to_string(level));
        return b ? b->GetComponent<LevelButton>() : nullptr;
    }
    // Scans the 56 slots in ascending order, so the result compares directly with Range. It reads
    // each button's own active flag, not its parents'.
    std::vector<int> VisibleLevels() {
        std::vector<int> shown;
        for (int n = 1; n <= 56; ++n)
            if (LevelButton* b = ButtonOf(n); b && b->gameObject()->activeSelf()) shown.push_back(n);
        return shown;
    }
    // Both ends are included: Range(1, 4) is 1, 2, 3, 4.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> v;
        for (int n = from; n <= to; ++n) v.push_back(n);
        return v;
    }
    // A missing object counts as hidden. Only the object's own flag is read, so a star can be
    // shown here while its group is hidden; the group is checked separately.
    static bool Shown(const kv::Ref<kv::GameObject>& obj) { return obj && obj->activeSelf(); }
    kv::GameObject* Strip() { return Find("LevelSelect"); }
};

TEST_F(MapPanelTest, EverySlotGetsAButtonButOnlyReachableLevelsOfTheCatalogueShow) {
    struct Case {
        int levels, lastLevel;
        std::vector<int> shown;
    };
    // The last visible level is the smaller of lastLevel + 1 and the catalogue size: 8 levels with
    // 3 won show 1 to 4, while 8 won would give 9 and is cut to 8.
    const std::vector<Case> cases = {
        {8, 0, {1}}, {8, 3, Range(1, 4)}, {8, 7, Range(1, 8)},
        // Beyond the catalogue there is no level to open, however far the player is.
        {8, 8, Range(1, 8)}, {20, 11, Range(1, 12)}, {56, 56, Range(1, 56)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.levels) + " levels, last " + std::to_string(k.lastLevel));
        // The framework runs SetUp once per test, so each case tears the world down and builds a
        // new one; otherwise it would inherit the previous catalogue and progress.
        TearDown();
        SetUp();
        OpenMap(k.levels, Progress(k.lastLevel));
        // Buttons exist for all 56 slots even when the catalogue has only 8 levels; the extra ones
        // are merely hidden.
        for (int n = 1; n <= 56; ++n) ASSERT_NE(ButtonOf(n), nullptr) << n;
        EXPECT_EQ(VisibleLevels(), k.shown);
        // A hidden button cannot be tapped either.
        LevelButton* locked = ButtonOf(static_cast<int>(k.shown.size()) + 1);
        // With all 56 shown there is no 57th button, and locked is null. For 8 levels with 3 won,
        // the button examined is level 5.
        if (k.shown.size() < 56) {
            // Inactive children are searched too, so the collider and button components must be
            // absent, not just switched off with their object.
            EXPECT_TRUE(locked->gameObject()->GetComponentsInChildren<kv::Collider2D>(true).empty());
            EXPECT_TRUE(locked->gameObject()->GetComponentsInChildren<kv::Button>(true).empty());
        }
    }
}

TEST_F(MapPanelTest, ButtonsShowTheirNumberAndTheStarsWon) {
    // Three normal levels are won and no hard one, yet level 1 has two hard stars stored, which
    // must not show yet. Level 4 has no star entry and must read as zero.
    OpenMap(8, Progress(3, 0, {{1, 3}, {2, 1}, {3, 0}}, {{1, 2}}));
    const std::pair<int, int> normal[] = {{1, 3}, {2, 1}, {3, 0}, {4, 0}};
    for (auto [level, stars] : normal) {
        SCOPED_TRACE(level);
        LevelButton* b = ButtonOf(level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->levelIndexLabel->text(), std::to_string(level));
        // Stars fill from index 0: one star won shows index 0 and hides 1 and 2.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(b->starsNormal[static_cast<size_t>(i)]), i < stars) << i;
        // Hard stars stay hidden with their group until every normal level is won.
        EXPECT_FALSE(Shown(b->starsHardMain));
        EXPECT_FALSE(b->isHardLevel);
        EXPECT_EQ(b->bgTexture->texture(), LevelButton::kBackgroundNormal);
    }
}

TEST_F(MapPanelTest, OnceEveryNormalLevelIsWonTheNextHardLevelLooksHard) {
    // All 8 normal levels are won and no hard one, so level 1 is the next hard level; its two
    // stored stars fill indices 0 and 1.
    OpenMap(8, Progress(8, 0, {}, {{1, 2}}));
    LevelButton* first = ButtonOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isHardLevel);
    EXPECT_EQ(first->bgTexture->texture(), LevelButton::kBackgroundHard);
    EXPECT_TRUE(Shown(first->starsHardMain));
    EXPECT_TRUE(Shown(first->starsHard[0]));
    EXPECT_TRUE(Shown(first->starsHard[1]));
    EXPECT_FALSE(Shown(first->starsHard[2]));
    // Levels past the next hard one keep the normal look, checked near the start, in the middle
    // and at the end.
    for (int level : {2, 5, 8}) {
        LevelButton* b = ButtonOf(level);
        EXPECT_FALSE(b->isHardLevel) << level;
        EXPECT_EQ(b->bgTexture->texture(), LevelButton::kBackgroundNormal) << level;
        EXPECT_FALSE(Shown(b->starsHardMain)) << level;
    }
}

TEST_F(MapPanelTest, TheStripGlidesToTheNextLevelOnlyOnceADozenAreWon) {
    struct Case {
        int lastLevel;
        bool glides;
    };
    // 11 and 12 sit on either side of the threshold. The catalogue has 40 levels, so even the last
    // case has a next level, 31, to glide to.
    for (const Case& k : {Case{0, false}, Case{11, false}, Case{12, true}, Case{30, true}}) {
        SCOPED_TRACE(k.lastLevel);
        TearDown();
        SetUp();
        OpenMap(40, Progress(k.lastLevel));
        kv::ScrollView* view = Strip()->GetComponent<kv::ScrollView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->IsSpringing(), k.glides);
        if (!k.glides) continue;
        // Slots are named by level number, so 12 levels won looks up slot "13".
        const float slotX = Find("LevelButtons")->FindChild(std::to_string(k.lastLevel + 1))->transform().localPosition().x;
        // Moving the strip by minus the slot's x brings that slot to the centre of the view.
        EXPECT_FLOAT_EQ(view->springTarget().x, -slotX);
        StepSeconds(1.0);
        EXPECT_NEAR(Strip()->transform().localPosition().x, -slotX, 1.0f);
    }
}

TEST_F(MapPanelTest, TheStripIsHeldWithinItsBounds) {
    OpenMap(8, Progress());
    kv::GameObject* strip = Strip();
    struct Case {
        float x, heldX;
    };
    // The strip may lie between -2700 and 0: 150 is pulled back to 0, -3000 to -2700, and -1200 is
    // inside and stays.
    for (const Case& k : {Case{150, 0}, Case{-3000, -2700}, Case{-1200, -1200}}) {
        SCOPED_TRACE(k.x);
        strip->transform().SetLocalPosition({k.x, 0, 0});
        // A spring towards the same place would keep pulling the strip out of bounds, so holding
        // it must also stop the spring.
        strip->GetComponent<kv::ScrollView>()->SpringTo({k.x, 0, 0}, 100);
        Step();
        EXPECT_FLOAT_EQ(strip->transform().localPosition().x, k.heldX);
        if (k.heldX != k.x) {
            EXPECT_FALSE(strip->GetComponent<kv::ScrollView>()->IsSpringing());
            // The clip offset runs opposite to the strip's position, which keeps the visible
            // window still while the strip moves beneath it.
            EXPECT_FLOAT_EQ(strip->GetComponent<kv::Panel>()->clipOffset().x, -k.heldX);
        }
    }
}

TEST_F(MapPanelTest, EachVisitRebuildsTheButtonsFromTheSavedProgress) {
    OpenMap(8, Progress(1));
    UIControllerMenu& hub = *Master::UIMenu.Get();
    EXPECT_EQ(VisibleLevels(), Range(1, 2));
    // Progress changes while the map is open; going to panel 6 and back to 0 makes a new visit
    // that has to pick it up.
    levels().SetLastLevel(4);
    levels().SetStarAtLevel(2, 3);
    hub.OpenPanel(6, "", false);
    hub.OpenPanel(0, "", false);
    Step();
    EXPECT_EQ(VisibleLevels(), Range(1, 5));
    EXPECT_TRUE(Shown(ButtonOf(2)->starsNormal[2]));
    // One button per slot: the old ones are gone.
    EXPECT_EQ(Find("LevelButtons")->FindChild("3")->children().size(), 1u);
}

// The first-battle lesson points at the first level's button; a player who drags the strip
// sees the pointer ride along with that button and hide while it is out of view, and a strip
// left dragged on an earlier visit gets the pointer beside the button all the same.
TEST_F(MapPanelTest, TheFirstBattleLessonsPointerFollowsTheFirstLevelAsTheStripMoves) {
    // Added before the menu opens, so the lesson finds this layout. The arrow of Step_1 has its
    // own position, which tells it apart from that of Step_0, and the scale is 1/360.
    AddResource("Prefabs/Tutorials/Tutorial Root.xml", R"(<Template format="1">
  <Object layer="Overlay" scale="0.0027777778,0.0027777778"><Object name="Tutorials"><Object name="Tutorial_0">
    <Object name="Step_0"><Object name="Arrows"/></Object>
    <Object name="Step_1"><Object name="Arrows" position="-560,-60"/></Object>
  </Object></Object></Object>
</Template>)");
    MapPanelController& map = OpenMap(8, Progress());
    // A controller is created only if the scene brought none, and the frame after it lets it start
    // up.
    if (!Master::Tutorial.Get()) {
        world().CreateObject("Lessons")->AddComponent<TutorialController>();
        Step();
    }
    TutorialController* lessons = Master::Tutorial.Get();
    ASSERT_NE(lessons, nullptr);
    auto* view = Strip()->GetComponent<kv::ScrollView>();
    ASSERT_NE(view, nullptr);
    // The strip is moved before the lesson starts and the panel's open handler runs, so the
    // pointer is placed against a strip already in that position. The lesson must then be on step
    // 1, whose arrow is returned.
    const auto open = [&](float stripX) {
        view->MoveTo({stripX, 0});
        lessons->StartTutorial(TutorialController::TutorialsIndex::BuildUnitInGameplay);
        map.OnOpen();
        Step();
        EXPECT_EQ(lessons->currentStepIndex, 1);
        return lessons->GetArrow();
    };
    kv::GameObject* arrow = open(0);
    ASSERT_NE(arrow, nullptr);
    const kv::Vec3 placed = arrow->transform().position();
    const kv::Vec3 button = ButtonOf(1)->transform().position();
    // Compares the pointer's offset from the button with the offset at first placement, not
    // absolute positions, so it holds wherever the strip is. The arrow is captured by reference
    // and follows the later reassignment.
    const auto besideButton = [&] {
        const kv::Vec3 now = ButtonOf(1)->transform().position();
        EXPECT_NEAR(arrow->transform().position().x - now.x, placed.x - button.x, 1e-4f);
        EXPECT_NEAR(arrow->transform().position().y - now.y, placed.y - button.y, 1e-4f);
    };
    EXPECT_NEAR(placed.x, -560.0f / 360.0f, 1e-3f) << "where the content puts it";
    EXPECT_TRUE(arrow->activeSelf());

    view->MoveTo({-1200, 0});
    Step();
    besideButton();
    // The pointer goes on tracking while hidden, so it is already in the right place when the
    // button returns.
    EXPECT_FALSE(arrow->activeSelf());
    view->MoveTo({0, 0});
    Step();
    besideButton();
    EXPECT_TRUE(arrow->activeSelf());

    // The running lesson is ended so that open can start it afresh, this time with the strip
    // already dragged by 60.
    lessons->CheckAndStopTutorial();
    arrow = open(-60);
    ASSERT_NE(arrow, nullptr);
    besideButton();
}

}  // namespace
