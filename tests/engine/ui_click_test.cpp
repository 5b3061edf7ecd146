// Widget hits and clicks: press and release on the same hit, top-most choice, touch catchers,
// disabled buttons and click lists that change while they run.
#include <gtest/gtest.h>

#include "engine/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace ui_test {
namespace {

using kv::Vec2;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class UiClick : public UiFixture {};

struct GestureCase {
    const char* name;
    // Points are in the same units as the widget positions and go through Screen() before they
    // become input.
    Vec2 press;
    std::vector<Vec2> path;  // moves while held; the release is at the last point (or the press)
    int clicksOnA;
    int clicksOnB;
};

TEST_F(UiClick, ClickNeedsPressAndReleaseOnTheSameHit) {
    // A stands at x 0 and B at x 300, both 100 wide, so they do not overlap and -400 touches
    // neither. Leaving A while held does not cancel the click as long as the release is on A
    // again.
    const GestureCase cases[] = {
        {"tap on A", {0, 0}, {}, 1, 0},
        {"press A, release on B", {0, 0}, {{300, 0}}, 0, 0},
        {"press B, release on A", {300, 0}, {{0, 0}}, 0, 0},
        {"press on nothing, release on A", {-400, 0}, {{0, 0}}, 0, 0},
        {"press A, wander off and back", {0, 0}, {{300, 0}, {10, 5}}, 1, 0},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        kv::GameObject* panel = PanelObject("Panel", uiRoot, 1);
        kv::GameObject* a = Clickable("A", panel, {0, 0}, {100, 100});
        kv::GameObject* b = Clickable("B", panel, {300, 0}, {100, 100});
        kv::ScriptedInput s(world);
        s.Press(Screen(c.press));
        for (Vec2 p : c.path) s.MoveTo(Screen(p));
        s.Release();
        Run(s);
        EXPECT_EQ(Probe(a).clicks, c.clicksOnA);
        EXPECT_EQ(Probe(b).clicks, c.clicksOnB);
        // The buttons go with their panel, so the next case's pair at the same points has no older
        // ones in its way.
        world.Destroy(panel);
        world.Step();
    }
}

TEST_F(UiClick, PressSendsDownThenUpAndTheButtonShowsPressedMeanwhile) {
    kv::GameObject* a = Clickable("A", PanelObject("Panel", uiRoot, 1), {0, 0}, {100, 100});
    kv::ScriptedInput s(world);
    s.Press(Screen({0, 0}));
    // Played without a release, so the checks below see the button while it is held.
    Run(s);
    EXPECT_EQ(widgets->pressedObject(), a);
    EXPECT_TRUE(widgets->widgetHasPress());
    EXPECT_EQ(ButtonOf(a).state(), kv::Button::State::Pressed);
    EXPECT_EQ(Probe(a).presses, std::vector<float>{1.0f});
    s.Release();
    Run(s);
    EXPECT_EQ(widgets->pressedObject(), nullptr);
    EXPECT_FALSE(widgets->widgetHasPress());
    // The probe records 1 for the press and 0 for its end.
    EXPECT_EQ(Probe(a).presses, (std::vector<float>{1.0f, 0.0f}));
    // Which state follows is left open, because the pointer is still over the button after the
    // release.
    EXPECT_NE(ButtonOf(a).state(), kv::Button::State::Pressed);
    // The end of the press is sent before the click.
    EXPECT_EQ(UiProbe::Log(), (std::vector<std::string>{"press A", "unpress A", "click A"}));
}

TEST_F(UiClick, AnObjectDestroyedWhilePressedGetsNoClick) {
    kv::GameObject* a = Clickable("A", PanelObject("Panel", uiRoot, 1), {0, 0}, {100, 100});
    kv::ScriptedInput s(world);
    s.Press(Screen({0, 0}));
    Run(s);
    // The object goes between press and release, so the release finds nothing to send the end of
    // the press or the click to.
    world.Destroy(a);
    s.Release();
    Run(s);
    EXPECT_EQ(UiProbe::Log(), std::vector<std::string>{"press A"});
}

// The three sort keys, strongest first: camera, panel depth, widget depth.
struct Layer {
    bool dialogCamera;  // depth 2 rather than 1
    int panelDepth;
    int widgetDepth;
};
struct TopCase {
    const char* name;
    Layer first;  // created first
    Layer second;
    const char* winner;
};

TEST_F(UiClick, TopMostIsByCameraDepthThenPanelDepthThenWidgetDepthThenNewer) {
    // In the first two cases the stronger key disagrees with the weaker ones: the dialog camera
    // wins with depths 0 against 90, and panel depth 10 wins over widget depth 50. Creation order
    // decides only when all three are equal, which is why the newer one loses the last case.
    const TopCase cases[] = {
        {"higher camera beats deeper panel and widget", {true, 0, 0}, {false, 90, 90}, "First"},
        {"deeper panel beats deeper widget", {false, 10, 0}, {false, 5, 50}, "First"},
        {"deeper widget in one panel depth", {false, 5, 3}, {false, 5, 2}, "First"},
        {"all equal: the newer", {false, 5, 2}, {false, 5, 2}, "Second"},
        {"lower camera loses though newer", {true, 1, 1}, {false, 1, 1}, "First"},
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each widget gets a panel of its own, also when the depths are equal, so equal depth is
        // tested across two panels.
        auto make = [&](const char* name, const Layer& l) {
            kv::GameObject* root = l.dialogCamera ? dialogRoot : uiRoot;
            return Clickable(name, PanelObject(std::string(name) + " Panel", root, l.panelDepth), {0, 0},
                             {200, 200}, l.widgetDepth);
        };
        kv::GameObject* first = make("First", c.first);
        kv::GameObject* second = make("Second", c.second);
        // The query and the tap that follows must agree on the winner.
        EXPECT_EQ(widgets->TopHitAt(Screen({10, 10})).object->name(), c.winner);
        Tap({10, 10});
        // A sum of one shows that the click does not also reach the widget below.
        EXPECT_EQ(Probe(first).clicks + Probe(second).clicks, 1);
        EXPECT_EQ(Probe(std::string(c.winner) == "First" ? first : second).clicks, 1);
        // The returned object is the widget; destroying its parent removes the panel made for it
        // too.
        world.Destroy(first->parent());
        world.Destroy(second->parent());
        world.Step();
    }
}

TEST_F(UiClick, AChildPictureLiftsItsButtonToThePictureDepth) {
    kv::GameObject* panel = PanelObject("Panel", uiRoot, 1);
    kv::GameObject* low = Clickable("Low", panel, {0, 0}, {200, 200}, 5);
    // A collider-only button whose picture is a child widget at depth 8.
    kv::GameObject* high = Object("High", panel);
    high->AddComponent<kv::BoxCollider>()->SetSize({200, 200});
    high->AddComponent<UiProbe>();
    // High has no widget itself, so its rank has to come from this child: 8 against Low's 5.
    Object("Picture", high)->AddComponent<kv::SpriteWidget>()->SetDepth(8);
    world.Step();
    EXPECT_EQ(widgets->TopHitAt(Screen({0, 0})).object, high);
    (void)low;
}

TEST_F(UiClick, BlockTouchCatcherSwallowsWhatLiesUnderIt) {
    kv::GameObject* hud = PanelObject("HUD", uiRoot, 1);
    // Widget depth 10 does not help this button, because the dialog camera is compared first.
    kv::GameObject* under = Clickable("UnderButton", hud, {0, 0}, {100, 100}, 10);
    kv::GameObject* dialogs = PanelObject("Dialog", dialogRoot, 0);
    kv::GameObject* catcher = Object("BlockTouch", dialogs);
    catcher->AddComponent<kv::BoxCollider>()->SetSize({1280, 720});
    // Under the same camera as the catcher, but panel depth 50 against 0 puts this button above
    // it.
    kv::GameObject* over = Clickable("DialogButton", PanelObject("Dialog Panel", dialogRoot, 50), {300, 0},
                                     {100, 100});

    Tap({0, 0});
    EXPECT_EQ(Probe(under).clicks, 0);
    // Not even the press arrives, so the button underneath cannot light up.
    EXPECT_TRUE(Probe(under).presses.empty());
    EXPECT_EQ(widgets->lastClicked(), catcher);  // the catcher itself is the hit
    // Two colliders lie at this point, yet the list has one entry: the catcher also removes what
    // is below it.
    auto hits = widgets->HitsAt(Screen({0, 0}));
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, catcher);

    // A widget above the catcher still works.
    Tap({300, 0});
    EXPECT_EQ(Probe(over).clicks, 1);

    // A hidden catcher catches nothing.
    catcher->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(Probe(under).clicks, 1);
}

TEST_F(UiClick, PressOnACatcherCountsAsAWidgetPress) {
    // Neither this catcher nor the unit below has a widget, yet a press on the catcher counts as
    // taken by the interface and one on the unit does not.
    kv::GameObject* catcher = Object("Dialog BlockTouch", PanelObject("Dialog", dialogRoot, 0));
    catcher->AddComponent<kv::BoxCollider>()->SetSize({1280, 720});
    kv::GameObject* unit = Object("Unit", uiRoot, {-300, 0});  // a plain collider, no widget
    unit->AddComponent<kv::BoxCollider>()->SetSize({100, 100});
    kv::ScriptedInput s(world);
    s.Press(Screen({-300, 0}));
    Run(s);
    EXPECT_TRUE(widgets->widgetTookPressThisFrame());
    s.Release();
    // Hidden before the second press, so the same point now reaches the unit.
    catcher->SetActive(false);
    s.Press(Screen({-300, 0}));
    Run(s);
    // The unit is still recorded as the pressed object; only widgetHasPress tells it apart from a
    // press on the interface.
    EXPECT_EQ(widgets->pressedObject(), unit);
    EXPECT_FALSE(widgets->widgetHasPress());
}

TEST_F(UiClick, DisabledButtonDoesNotClickAndShowsItsDisabledLook) {
    kv::GameObject* a = Clickable("A", PanelObject("Panel", uiRoot, 1), {0, 0}, {100, 100});
    auto* picture = a->GetComponent<kv::SpriteWidget>();
    picture->SetSprite("Textures/UI/btn");
    picture->SetColor({1, 0.5f, 1, 1});
    kv::Button& b = ButtonOf(a);
    b.disabledSprite_ = "Textures/UI/btn_off";
    // Comes after the picture has its sprite and colour, so that these are the look the button
    // returns to when enabled again.
    b.CaptureDefaults();
    b.onClick_.Add(kv::Handler::Make(&Probe(a), "Handle"));

    b.SetIsEnabled(false);
    EXPECT_EQ(b.state(), kv::Button::State::Disabled);
    EXPECT_EQ(picture->sprite(), "Textures/UI/btn_off");
    // The disabled tint multiplies the resting colour: 0.6 times (1, 0.5, 1) gives (0.6, 0.3,
    // 0.6), with alpha left at 1.
    EXPECT_EQ(picture->color(), (kv::Color{0.6f, 0.3f, 0.6f, 1}));
    Tap({0, 0});
    // The click list and the click message are separate ways out, and a disabled button must use
    // neither.
    EXPECT_EQ(Probe(a).handled, 0);
    EXPECT_EQ(Probe(a).clicks, 0);

    b.SetIsEnabled(true);
    EXPECT_EQ(picture->sprite(), "Textures/UI/btn");
    EXPECT_EQ(picture->color(), (kv::Color{1, 0.5f, 1, 1}));
    Tap({0, 0});
    EXPECT_EQ(Probe(a).handled, 1);
    EXPECT_EQ(Probe(a).clicks, 1);
}

TEST_F(UiClick, SwitchingTheColliderOffDisablesTheButton) {
    kv::GameObject* a = Clickable("A", PanelObject("Panel", uiRoot, 1), {0, 0}, {100, 100});
    a->GetComponent<kv::SpriteWidget>()->SetSprite("Textures/UI/btn");
    ButtonOf(a).disabledSprite_ = "Textures/UI/btn_off";
    world.Step();
    a->GetComponent<kv::BoxCollider>()->SetEnabled(false);
    // The answer follows the collider at once, while the picture is checked after the next step.
    EXPECT_FALSE(ButtonOf(a).isEnabled());
    world.Step();
    EXPECT_EQ(a->GetComponent<kv::SpriteWidget>()->sprite(), "Textures/UI/btn_off");
    Tap({0, 0});
    EXPECT_EQ(Probe(a).clicks, 0);
}

TEST_F(UiClick, GameTintWhileNormalBecomesTheRestingColour) {
    kv::GameObject* a = Clickable("A", PanelObject("Panel", uiRoot, 1), {0, 0}, {100, 100});
    world.Step();
    const kv::Color grey{146 / 255.0f, 146 / 255.0f, 146 / 255.0f, 1};
    // Set on the picture directly, without telling the button. The tap then takes the button
    // through its pressed look and back, and it must return to this grey, not to the colour from
    // before.
    a->GetComponent<kv::SpriteWidget>()->SetColor(grey);
    Tap({0, 0});
    world.Step();
    EXPECT_EQ(a->GetComponent<kv::SpriteWidget>()->color(), grey);
}

TEST_F(UiClick, ClickListRunsBeforeTheMessageAndToleratesRemovalDuringTheClick) {
    kv::GameObject* a = Clickable("A", PanelObject("Panel", uiRoot, 1), {0, 0}, {100, 100});
    kv::GameObject* listener = Object("Listener", uiRoot);
    UiProbe& l = *listener->AddComponent<UiProbe>();
    kv::Button& b = ButtonOf(a);
    const kv::Handler first = kv::Handler::Make(&l, "Handle");
    const kv::Handler second = kv::Handler::Make(&l, "Other");
    b.onClick_.Add(first);
    b.onClick_.Add(second);
    // Removes a later entry while the list is being run. The second handler must be skipped in
    // this same click, not just from the next one on.
    l.onHandle = [&](UiProbe&) { b.onClick_.Remove(second); };

    Tap({0, 0});
    // The handler in the list runs before the button's own click message goes out.
    EXPECT_EQ(UiProbe::Log(),
              (std::vector<std::string>{"press A", "unpress A", "handle Listener", "click A"}));
    EXPECT_EQ(l.others, 0);
    Tap({0, 0});
    // The second tap removes a handler that is already gone, which has to be harmless.
    EXPECT_EQ(l.handled, 2);
    EXPECT_EQ(l.others, 0);
}

TEST_F(UiClick, AClickThatDestroysItsButtonSendsNoMessage) {
    kv::GameObject* a = Clickable("A", PanelObject("Panel", uiRoot, 1), {0, 0}, {100, 100});
    // The button is destroyed from inside its own click list, so the code after the list must
    // check that it still exists before it sends the message.
    Probe(a).onHandle = [&](UiProbe& p) { world.Destroy(p.gameObject()); };
    ButtonOf(a).onClick_.Add(kv::Handler::Make(&Probe(a), "Handle"));
    Tap({0, 0});
    // The log ends with the handler; there is no "click A".
    EXPECT_EQ(UiProbe::Log(), (std::vector<std::string>{"press A", "unpress A", "handle A"}));
}

TEST_F(UiClick, ClippedAwayButtonsCannotBeTouched) {
    kv::GameObject* panel = PanelObject("Clip", uiRoot, 1);
    auto* p = panel->GetComponent<kv::Panel>();
    p->SetClipping(kv::Panel::ClipRect);
    // The region reaches 200 to each side of the panel's origin, while Outside begins at x 350.
    // Shifted by 400 it spans 200 to 600 and takes the whole button in.
    p->SetClipSize({400, 400});
    kv::GameObject* inside = Clickable("Inside", panel, {0, 0}, {100, 100});
    kv::GameObject* outside = Clickable("Outside", panel, {400, 0}, {100, 100});
    Tap({0, 0});
    Tap({400, 0});
    EXPECT_EQ(Probe(inside).clicks, 1);
    EXPECT_EQ(Probe(outside).clicks, 0);
    // Shifting the clip region over it makes it reachable.
    p->SetClipOffset({400, 0});
    Tap({400, 0});
    EXPECT_EQ(Probe(outside).clicks, 1);
}

TEST_F(UiClick, TogglesInAGroupAreExclusive) {
    kv::GameObject* panel = PanelObject("Panel", uiRoot, 1);
    kv::GameObject* a = Clickable("A", panel, {-200, 0}, {100, 100}, 0, false);
    kv::GameObject* b = Clickable("B", panel, {200, 0}, {100, 100}, 0, false);
    kv::GameObject* mark = Object("Mark", a);
    auto* ta = a->AddComponent<kv::Toggle>();
    auto* tb = b->AddComponent<kv::Toggle>();
    ta->checkmark_ = mark;
    // Sharing group number 1 is what links the two toggles.
    ta->SetGroup(1);
    tb->SetGroup(1);
    int changes = 0;
    // The counter sits on an object of its own, so B's click messages do not mix with its change
    // events.
    UiProbe& counter = *Object("Counter", uiRoot)->AddComponent<UiProbe>();
    counter.onHandle = [&](UiProbe&) { ++changes; };
    tb->onChange_.Add(kv::Handler::Make(&counter, "Handle"));

    Tap({-200, 0});
    EXPECT_TRUE(ta->value());
    EXPECT_TRUE(mark->activeSelf());
    Tap({200, 0});
    // A was not tapped; switching B on turned it off and hid its mark.
    EXPECT_FALSE(ta->value());
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(tb->value());
    Tap({200, 0});  // the one that is on stays on
    EXPECT_TRUE(tb->value());
    // B was tapped twice but changed once, so a tap that leaves the value as it is raises no
    // change event.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Probe(b).clicks, 2);  // the message still goes
}

TEST_F(UiClick, ScaleBounceGrowsWhilePressedAndSettlesBack) {
    kv::GameObject* a = Clickable("A", PanelObject("Panel", uiRoot, 1), {0, 0}, {100, 100});
    ButtonOf(a).scaleBounce_ = true;
    world.time().SetTimeScale(0);  // real time drives it
    kv::ScriptedInput s(world);
    s.Press(Screen({0, 0}));
    // Thirty frames are half a second, enough for the growth to finish, so the full factor of 1.1
    // can be compared.
    Run(s, 30);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.1f);
    s.Release();
    Run(s, 30);
    // The button returns to its original scale and not a little above it, so repeated taps cannot
    // make it grow.
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace ui_test
