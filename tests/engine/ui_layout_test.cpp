// Widget models without input: grid layout, sliders, panel alpha and the shared draw order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sort_key.hpp"
#include "engine/ui/texture_widget.hpp"
#include "ui_fixture.hpp"

namespace ui_test {
namespace {

using kv::Vec2;

// Gives these tests a suite name of their own. GoogleTest builds a new fixture for each test, so
// no world, panel or widget carries over from one to the next.
class UiLayout : public UiFixture {};

// One grid setup and its outcome. The name goes into the failure trace, and expected needs five
// entries because one of the six children is destroyed before the layout.
struct GridCase {
    const char* name;
    kv::Grid::Arrangement arrangement;
    int maxPerLine;
    bool hideInactive;
    // Expected local positions of the surviving children, in hierarchy order.
    std::vector<Vec2> expected;
};

// Cells are 100 by 50 and rows grow downwards, so with three per line the fourth survivor lands at
// (0, -50). In the last case the inactive c1 takes no cell and stays at (77, 77), while c3 moves
// up into the second cell at (100, 0).
TEST_F(UiLayout, GridLaysOutChildrenInHierarchyOrderKeepingInactiveAndSkippingDestroyed) {
    // Children: c0, c1 (inactive), c2 (destroyed), c3, c4, c5.
    const GridCase cases[] = {
        {"one row", kv::Grid::Horizontal, 0, false, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
        {"rows of three", kv::Grid::Horizontal, 3, false, {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}}},
        {"columns of two", kv::Grid::Vertical, 2, false, {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        {"inactive hidden", kv::Grid::Horizontal, 3, true, {{0, 0}, {77, 77}, {100, 0}, {200, 0}, {0, -50}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        kv::GameObject* g = Object("Grid", uiRoot);
        std::vector<kv::GameObject*> kids;
        for (int i = 0; i < 6; ++i) {
            kids.push_back(Object("c" + std::to_string(i), g, {77, 77}));
            // Sets the position again to give each child its own z, which later shows that the
            // layout changes only x and y.
            kids.back()->transform().SetLocalPosition({77, 77, static_cast<float>(i)});
        }
        kids[1]->SetActive(false);
        world.Destroy(kids[2]);
        // Drops the destroyed child from the local list too, so that index i matches expected[i]
        // and no destroyed object is read below.
        kids.erase(kids.begin() + 2);
        auto* grid = g->AddComponent<kv::Grid>();
        grid->SetArrangement(c.arrangement);
        grid->SetCellWidth(100);
        grid->SetCellHeight(50);
        grid->SetMaxPerLine(c.maxPerLine);
        grid->hideInactive_ = c.hideInactive;
        grid->Reposition();
        for (size_t i = 0; i < kids.size(); ++i) {
            SCOPED_TRACE(kids[i]->name());
            const kv::Vec3 p = kids[i]->transform().localPosition();
            EXPECT_EQ(p.xy(), c.expected[i]);
            // Removing c2 shifted the later children down by one: kids[2] is c3, whose z is 3,
            // hence i + 1 from there on.
            EXPECT_EQ(p.z, static_cast<float>(i < 2 ? i : i + 1));  // z is kept
        }
        world.Destroy(g);
        world.Step();
    }
}

// No frame is stepped between Destroy and the second Reposition, so the gap must close within the
// same frame: Replay moves from the third cell, 2 * 120 = 240, to the second, 120.
TEST_F(UiLayout, GridRelaysAtOnceAfterARemoval) {
    kv::GameObject* g = Object("Buttons", uiRoot);
    auto* grid = g->AddComponent<kv::Grid>();
    grid->SetCellWidth(120);
    kv::GameObject* menu = Object("Menu", g);
    kv::GameObject* next = Object("Next", g);
    kv::GameObject* replay = Object("Replay", g);
    grid->Reposition();
    EXPECT_EQ(replay->transform().localPosition().x, 240);
    world.Destroy(next);  // leaves the child list at once
    grid->Reposition();
    EXPECT_EQ(menu->transform().localPosition().x, 0);
    EXPECT_EQ(replay->transform().localPosition().x, 120);
}

// Both children start at (5, 5), so b at (10, 0) proves a layout ran during the first step without
// a call to Reposition. Moving b away again and setting the flag shows that a later step repeats
// it.
TEST_F(UiLayout, GridLaysOutOnStartAndWhenAskedToRepositionNow) {
    kv::GameObject* g = Object("Grid", uiRoot);
    auto* grid = g->AddComponent<kv::Grid>();
    grid->SetCellWidth(10);
    Object("a", g, {5, 5});
    kv::GameObject* b = Object("b", g, {5, 5});
    world.Step();
    EXPECT_EQ(b->transform().localPosition().xy(), (Vec2{10, 0}));
    b->transform().SetLocalPosition({5, 5, 0});
    grid->repositionNow_ = true;
    world.Step();
    EXPECT_EQ(b->transform().localPosition().xy(), (Vec2{10, 0}));
}

TEST_F(UiLayout, SliderValueIsNotClampedButItsBarIs) {
    kv::GameObject* bar = Object("ProgressBar", uiRoot);
    kv::GameObject* fg = Object("Foreground", bar);
    auto* fill = fg->AddComponent<kv::SpriteWidget>();
    fill->SetFillType(kv::ImageWidget::HorizontalBar);
    auto* slider = bar->AddComponent<kv::Slider>();
    slider->SetForeground(fg);
    int changes = 0;
    UiProbe& counter = *Object("Counter", uiRoot)->AddComponent<UiProbe>();
    counter.onHandle = [&](UiProbe&) { ++changes; };
    // The change list calls the probe's Handle by name, and Handle runs the lambda that counts.
    slider->onChange_.Add(kv::Handler::Make(&counter, "Handle"));

    const struct {
        float value;
        float fill;
    } cases[] = {{0.25f, 0.25f}, {1.4f, 1.0f}, {-0.5f, 0.0f}, {0.0f, 0.0f}};
    for (auto c : cases) {
        slider->SetValue(c.value);
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(fill->fillAmount(), c.fill);
    }
    // Each of the four values differs from the one before, so each one notifies. Going from -0.5
    // to 0 counts as well, although the fill is 0 both times: the raw value decides, not the
    // clamped bar.
    EXPECT_EQ(changes, 4);
    slider->SetValue(0.0f);  // no change, no call
    EXPECT_EQ(changes, 4);
    // A quest counter past its goal accumulates past 1.
    slider->SetValue(slider->value() + 0.8f);
    // Starting from 0, this gives 0.8 and then 1.6. Had the stored value been clamped, the sum
    // would have stopped at 1.
    slider->SetValue(slider->value() + 0.8f);
    EXPECT_FLOAT_EQ(slider->value(), 1.6f);
}

// The widget's size before Refresh is the full bar. A value of 0.25 scales one side only, 200 to
// 50 or 20 to 5, and 2.0 brings back the full size rather than doubling it. SetForeground is not
// called here, so the slider has to find its child by itself.
TEST_F(UiLayout, SliderWithoutFillResizesItsForegroundAlongItsDirection) {
    for (auto dir : {kv::Slider::Horizontal, kv::Slider::Vertical}) {
        kv::GameObject* bar = Object("HealthBar", uiRoot);
        auto* w = Object("Fg", bar)->AddComponent<kv::TextureWidget>();
        w->SetSize({200, 20});
        auto* slider = bar->AddComponent<kv::Slider>();
        slider->SetDirection(dir);
        slider->Refresh();
        slider->SetValue(0.25f);
        EXPECT_EQ(w->size(), dir == kv::Slider::Horizontal ? (Vec2{50, 20}) : (Vec2{200, 5}));
        slider->SetValue(2.0f);
        EXPECT_EQ(w->size(), (Vec2{200, 20}));
    }
}

// The label sits under a plain Group object, so its panel is the nearest one above, Inner. Its
// final alpha is 0.8 * 0.5 * 0.5 = 0.2, while red stays 1 because the colour is not multiplied by
// alpha.
TEST_F(UiLayout, PanelAlphaMultipliesIntoNestedPanelsAndWidgets) {
    kv::GameObject* outer = PanelObject("Dialog", uiRoot, 10);
    kv::GameObject* inner = PanelObject("Inner", outer, 11);
    auto* label = Object("Title", Object("Group", inner))->AddComponent<kv::Label>();
    label->SetColor({1, 0, 0, 0.8f});
    outer->GetComponent<kv::Panel>()->SetAlpha(0.5f);
    inner->GetComponent<kv::Panel>()->SetAlpha(0.5f);
    EXPECT_EQ(label->panel(), inner->GetComponent<kv::Panel>());
    EXPECT_FLOAT_EQ(label->FinalAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(label->GetAlpha(), 0.8f);  // its own alpha is untouched
    EXPECT_EQ(label->FinalColor().r, 1.0f);
    outer->GetComponent<kv::Panel>()->SetAlpha(0);
    EXPECT_EQ(label->FinalAlpha(), 0.0f);
    // Out-of-range fades are kept within 0..1.
    outer->GetComponent<kv::Panel>()->SetAlpha(1.5f);
    EXPECT_EQ(outer->GetComponent<kv::Panel>()->GetAlpha(), 1.0f);
}

TEST_F(UiLayout, FillAmountStaysWithinZeroAndOne) {
    auto* w = Object("Dial", uiRoot)->AddComponent<kv::SpriteWidget>();
    w->SetFillType(kv::ImageWidget::Radial360);
    // NaN is listed because every ordered comparison with it is false, so a clamp built on
    // comparisons can let it through; here it must end as 0.
    for (auto [in, out] : {std::pair{0.3f, 0.3f}, {1.2f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}}) {
        w->SetFillAmount(in);
        EXPECT_EQ(w->fillAmount(), out);
    }
}

// Camera depth outranks panel depth: Dialog comes last although its panel has depth 0 and HUD has
// 5. Figure's sorting order of 6 is compared with panel depths, which puts it after everything in
// HUD.
TEST_F(UiLayout, SortKeyOrdersSpritesAndWidgetsByCameraPanelWidgetAndAge) {
    kv::GameObject* hud = PanelObject("HUD", uiRoot, 5);
    kv::GameObject* back = Object("Back", hud);
    back->AddComponent<kv::SpriteWidget>()->SetDepth(1);
    kv::GameObject* front = Object("Front", hud);
    front->AddComponent<kv::SpriteWidget>()->SetDepth(2);
    kv::GameObject* figure = Object("Figure", hud);  // a sprite renderer on the UI layer
    figure->AddComponent<kv::SpriteRenderer>()->SetSortingOrder(6);
    kv::GameObject* dialog = Object("Dialog", PanelObject("Dialog Panel", dialogRoot, 0));
    dialog->AddComponent<kv::SpriteWidget>();
    kv::GameObject* twin = Object("Twin", hud);
    twin->AddComponent<kv::SpriteWidget>()->SetDepth(2);

    // Front and Twin share panel and widget depth, and Twin is listed first here. Only the key's
    // age part can put the older Front ahead, since std::sort keeps no order between equal
    // elements.
    std::vector<kv::GameObject*> objs{dialog, twin, figure, front, back};
    std::sort(objs.begin(), objs.end(), [](kv::GameObject* a, kv::GameObject* b) {
        return kv::SortKey::For(*a) < kv::SortKey::For(*b);
    });
    std::vector<std::string> names;
    for (auto* o : objs) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Front", "Twin", "Figure", "Dialog"}));
    EXPECT_EQ(kv::SortKey::For(*dialog).cameraDepth, 2);
    EXPECT_EQ(kv::SortKey::For(*figure).panelOrder, 6);
}

}  // namespace
}  // namespace ui_test
