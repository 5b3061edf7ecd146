// The touch dispatcher driven by scripted pointer input through the real engine: who receives
// the messages, in which order, blocking by a "BlockTouch" layer, handler lists and positions.
#include "core/touch_controller.hpp"

#include <string>
#include <vector>

#include "core/master.hpp"
#include "engine/physics/box_collider.hpp"
#include "support/game_fixture.hpp"

// Receives touches by both routes: the OnTouch methods as messages sent to objects under the
// pointer, the Handle methods as handlers that a test adds by name. Each call leaves an
// "object:method" entry in the log.
class CoreTouchProbe : public kv::Behaviour {
    KV_COMPONENT(CoreTouchProbe)
  public:
    // Shared by all probes, so the order of calls between different objects can be compared. It
    // outlives a test and has to be cleared around each one.
    inline static std::vector<std::string> log;
    void Note(const char* what) { log.push_back(gameObject()->name() + ":" + what); }

    void OnTouchIn() { Note("OnTouchIn"); }
    void OnTouching() { Note("OnTouching"); }
    void OnTouchUp() { Note("OnTouchUp"); }
    void HandleTouchIn() {
        Note("HandleTouchIn");
        // Keeps the pointer position as the dispatcher holds it during the call, which a test
        // cannot read afterwards because it has moved on by then.
        if (auto* touch = Master::Touch.Get()) seenUI = touch->mousePositionUI;
    }
    void HandleTouching() { Note("HandleTouching"); }
    void HandleTouchUp() { Note("HandleTouchUp"); }
    // Takes itself out of the list that is running.
    void RemoveSelf() {
        Note("RemoveSelf");
        // Called while RunEvent is going through this same list, so the removal must not make the
        // run skip the next handler.
        Master::Touch->RemoveTouchEvent(TouchType::TouchUp, this, "RemoveSelf");
    }

    kv::Vec3 seenUI;
};

// Messages and handlers are looked up by these strings. A method left out here could not be
// reached by name, as "NoSuchMethod" shows in the handler list test.
KV_REGISTER_TYPE(CoreTouchProbe, kv::Behaviour) {
    t.Method("OnTouchIn", &CoreTouchProbe::OnTouchIn)
        .Method("OnTouching", &CoreTouchProbe::OnTouching)
        .Method("OnTouchUp", &CoreTouchProbe::OnTouchUp)
        .Method("HandleTouchIn", &CoreTouchProbe::HandleTouchIn)
        .Method("HandleTouching", &CoreTouchProbe::HandleTouching)
        .Method("HandleTouchUp", &CoreTouchProbe::HandleTouchUp)
        .Method("RemoveSelf", &CoreTouchProbe::RemoveSelf);
}

class CoreTouchDestroyer : public kv::Behaviour {
    KV_COMPONENT(CoreTouchDestroyer)
  public:
    void OnTouchIn() {
        // The lookup gives null once the card is gone, so a later press does nothing.
        if (kv::GameObject* card = world().FindByName("Card")) world().Destroy(card);
    }
};

KV_REGISTER_TYPE(CoreTouchDestroyer, kv::Behaviour) {
    t.Method("OnTouchIn", &CoreTouchDestroyer::OnTouchIn);
}

namespace {

// Screen (200, 360) is Unit in the battle field, Card and Coin in the HUD. The dialog catcher
// covers the whole screen once shown.
constexpr const char* kBattle = R"(
  <Object name="Gameplay Root" layer="Gameplay" position="-1.7777778,-1" scale="0.0027777778,0.0027777778">
    <Object name="Camera" position="640,360"><Camera depth="0"/></Object>
    <Object name="Unit" tag="Unit" position="200,360">
      <BoxCollider size="100,100"/>
      <CoreTouchProbe/>
    </Object>
  </Object>
  <Object name="UI Root" layer="UI" scale="0.0027777778,0.0027777778">
    <Object name="Camera"><Camera depth="1"/></Object>
    <Object name="Card" position="-440,0">
      <BoxCollider size="100,100"/>
      <BoxCollider size="60,60"/>
      <CoreTouchProbe/>
    </Object>
    <Object name="Coin" tag="CanNotBeBlockTouch" position="-440,0">
      <CircleCollider radius="30"/>
      <CoreTouchProbe/>
    </Object>
    <Object name="Far" position="400,0">
      <BoxCollider size="100,100"/>
      <CoreTouchProbe/>
    </Object>
  </Object>
  <Object name="Dialog Root" layer="Dialog" scale="0.0027777778,0.0027777778">
    <Object name="Camera"><Camera depth="2"/></Object>
    <Object name="Panel_BlockTouch" active="false">
      <BoxCollider size="1280,720"/>
    </Object>
  </Object>
)";

// Has no battle camera and no colliders, so after loading it there is nothing to pick and nothing
// to compute a gameplay position from.
constexpr const char* kMenu = R"(
  <Object name="UI Root" layer="UI" scale="0.0027777778,0.0027777778">
    <Object name="Camera"><Camera depth="1"/></Object>
  </Object>
)";

// Roots are scaled by 1/360, so this pixel is world x (200 - 640) / 360 = -1.2222, y 0. Unit gets
// there from its root's corner, -1.7777778 + 200 / 360, and Card and Coin from the centre, -440 /
// 360.
constexpr kv::Vec2 kOnUnit{200, 360};

// Starts each test in the battle scene after one step, with an empty log and the dispatcher at
// hand. The menu scene is added as well but loaded only by the test that changes scenes.
class TouchControllerTest : public kv::testing::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        CoreTouchProbe::log.clear();
        AddScene("CoreBattle", kBattle);
        AddScene("CoreMenu", kMenu);
        Boot();
        ASSERT_TRUE(LoadScene("CoreBattle"));
        Step();
        touch = Master::Touch.Get();
        ASSERT_NE(touch, nullptr);
    }
    void TearDown() override {
        CoreTouchProbe::log.clear();
        GameFixture::TearDown();
    }

    CoreTouchProbe* Probe(const char* name) {
        // The name must belong to an object in the scene, since the lookup result is used
        // unchecked. The pointer must not be used after that object is destroyed.
        return world().FindByName(name)->GetComponent<CoreTouchProbe>();
    }
    // The entries of one object, in order.
    static std::vector<std::string> LogOf(const std::string& name) {
        std::vector<std::string> out;
        // The colon is part of the prefix, so an object whose name merely begins with the same
        // letters does not match. "Card:OnTouchIn" is returned as "OnTouchIn".
        for (auto& e : CoreTouchProbe::log)
            if (e.rfind(name + ":", 0) == 0) out.push_back(e.substr(name.size() + 1));
        return out;
    }
    // Presses and releases with no wait between, starting on the next frame. The object under the
    // pointer then gets OnTouching once, where a held press gives it again.
    void Tap(kv::Vec2 p) {
        script().At(world().FrameCount() + 1).Press(p).Release();
        RunScript();
    }

    TouchController* touch = nullptr;
};

TEST_F(TouchControllerTest, TheRegistryTemplatesDispatcherTakesTheSlot) {
    // Neither test scene contains a dispatcher, so the one found must sit on the object that
    // carries Master.
    EXPECT_EQ(touch->gameObject(), Master::instance->gameObject());
}

TEST_F(TouchControllerTest, PressHoldReleaseDeliverInTheFrameOrder) {
    script().At(world().FrameCount() + 1).Press(kOnUnit).Wait(1).Release();
    RunScript();
    // The press frame sends OnTouching before OnTouchIn; the held frame OnTouching only.
    const std::vector<std::string> expected{"OnTouching", "OnTouchIn", "OnTouching", "OnTouchUp"};
    EXPECT_EQ(LogOf("Unit"), expected);
    // Two colliders on one object: one message each time.
    EXPECT_EQ(LogOf("Card"), expected);
    EXPECT_EQ(LogOf("Coin"), expected);
    // Far is 840 pixels to the right of the pointer and its box reaches 50 to each side.
    EXPECT_TRUE(LogOf("Far").empty());
    EXPECT_FALSE(touch->isTouching);
}

TEST_F(TouchControllerTest, ObjectsUnderThePointerComeTopMostFirstEachOnce) {
    // Every camera shows the same world window and picks ignore layers, so the battle camera's
    // pick already finds the HUD's objects; the HUD camera's adds nothing new.
    script().At(world().FrameCount() + 1).MoveTo(kOnUnit);
    RunScript();
    std::vector<std::string> names;
    for (kv::GameObject* o : touch->GetObjectsAtMousePosition()) names.push_back(o->name());
    // Three cameras and the card's two colliders could each report an object again, yet each name
    // appears once.
    EXPECT_EQ(names, (std::vector<std::string>{"Coin", "Card", "Unit"}));
    EXPECT_EQ(touch->listObjectsAtMousePosition.size(), 3u);
}

TEST_F(TouchControllerTest, CardGetsTheReleaseAsMessageAndThenAsHandler) {
    CoreTouchProbe* card = Probe("Card");
    // The card is now reached twice on release, once as an object under the pointer and once as a
    // registered handler. Neither replaces the other.
    touch->AddTouchEvent(TouchType::TouchUp, card, "HandleTouchUp");
    Tap(kOnUnit);
    EXPECT_EQ(LogOf("Card"),
              (std::vector<std::string>{"OnTouching", "OnTouchIn", "OnTouchUp", "HandleTouchUp"}));
    // All messages of the frame go out before its handlers.
    EXPECT_EQ(CoreTouchProbe::log.back(), "Card:HandleTouchUp");
}

// Position and size are in the dialog root's units, which equal screen pixels measured from the
// centre. The blocked flag concerns messages to objects; registered handlers are expected to run
// in either case.
struct BlockCase {
    const char* name;
    bool catcherShown;
    kv::Vec2 catcherPosition;  // local to Dialog Root
    kv::Vec2 catcherSize;
    bool blocked;
};

// The fixture is already a googletest Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class TouchBlocking : public TouchControllerTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TouchBlocking, BlockTouchLayerStopsAllButCanNotBeBlockTouch) {
    const BlockCase& c = GetParam();
    kv::GameObject* catcher = world().FindByName("Panel_BlockTouch");
    ASSERT_NE(catcher, nullptr);
    catcher->transform().SetLocalPosition(kv::Vec3(c.catcherPosition));
    catcher->GetComponent<kv::BoxCollider>()->SetSize(c.catcherSize);
    catcher->SetActive(c.catcherShown);
    // One handler for each of the three lists, so a block that also stopped handlers would be seen
    // in any phase.
    touch->AddTouchEvent(TouchType::TouchIn, Probe("Unit"), "HandleTouchIn");
    touch->AddTouchEvent(TouchType::Touching, Probe("Card"), "HandleTouching");
    touch->AddTouchEvent(TouchType::TouchUp, Probe("Card"), "HandleTouchUp");
    Tap(kOnUnit);

    const std::vector<std::string> all{"OnTouching", "OnTouchIn", "OnTouchUp"};
    // Coin carries the exempt tag, so its log is the same whether the catcher blocks or not.
    EXPECT_EQ(LogOf("Coin"), all);
    if (c.blocked) {
        EXPECT_EQ(LogOf("Unit"), (std::vector<std::string>{"HandleTouchIn"}));
        EXPECT_EQ(LogOf("Card"), (std::vector<std::string>{"HandleTouching", "HandleTouchUp"}));
    } else {
        EXPECT_EQ(LogOf("Unit"),
                  (std::vector<std::string>{"OnTouching", "OnTouchIn", "HandleTouchIn", "OnTouchUp"}));
        // Handlers follow the messages of their own phase: HandleTouching comes before OnTouchIn,
        // although both belong to the same press.
        EXPECT_EQ(LogOf("Card"), (std::vector<std::string>{"OnTouching", "HandleTouching", "OnTouchIn",
                                                           "OnTouchUp", "HandleTouchUp"}));
    }
}

// The pointer is at x -440. The small catcher spans -445 to -435 and blocks, so size does not
// matter. The one at 400 spans 350 to 450 and does not, so being shown is not enough.
INSTANTIATE_TEST_SUITE_P(Catchers, TouchBlocking,
                         ::testing::Values(BlockCase{"FullScreenDialog", true, {0, 0}, {1280, 720}, true},
                                           BlockCase{"Hidden", false, {0, 0}, {1280, 720}, false},
                                           BlockCase{"ElsewhereOnScreen", true, {400, 0}, {100, 100}, false},
                                           BlockCase{
                                               "SmallUnderThePointer", true, {-440, 0}, {10, 10}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControllerTest, HandlersReadThePreviousFramesPosition) {
    CoreTouchProbe* unit = Probe("Unit");
    touch->AddTouchEvent(TouchType::TouchIn, unit, "HandleTouchIn");
    // The pointer rests at the screen centre first, so the old position (0) and the pressed one
    // (-440 / 360) are easy to tell apart.
    script().At(world().FrameCount() + 1).MoveTo({640, 360}).Press(kOnUnit).Release();
    RunScript();
    // The handler still sees the centre, so positions are refreshed after the handlers have run.
    // Code in a handler must not take them for the place of the current press.
    EXPECT_NEAR(unit->seenUI.x, 0.0f, 1e-5f);
    EXPECT_NEAR(touch->mousePositionUI.x, -440.0f / 360.0f, 1e-5f);
    EXPECT_NEAR(touch->mousePositionGameplay.x, -440.0f / 360.0f, 1e-5f);
    EXPECT_NEAR(touch->mousePositionGameplay.y, 0.0f, 1e-5f);
}

TEST_F(TouchControllerTest, WithoutABattleCameraTheGameplayPositionKeepsItsLastValue) {
    Tap({100, 100});
    // A copy, because the member is compared with it after the scene change. The tap gives x -540
    // / 360 = -1.5 and y 260 / 360 = 0.7222; screen y grows downward, world y upward.
    const kv::Vec3 gameplay = touch->mousePositionGameplay;
    EXPECT_NEAR(gameplay.x, (100.0f - 640.0f) / 360.0f, 1e-5f);
    EXPECT_NEAR(gameplay.y, (360.0f - 100.0f) / 360.0f, 1e-5f);

    ASSERT_TRUE(LoadScene("CoreMenu"));
    ASSERT_EQ(Master::Touch.Get(), touch);  // it lives on the surviving registry object
    Tap({640, 360});
    // The UI position moves to the new tap while this one is left alone, not reset to zero.
    EXPECT_EQ(touch->mousePositionGameplay, gameplay);
    EXPECT_NEAR(touch->mousePositionUI.x, 0.0f, 1e-5f);
    EXPECT_NEAR(touch->mousePositionUI.y, 0.0f, 1e-5f);
    EXPECT_TRUE(touch->GetObjectsAtMousePosition().empty());
}

TEST_F(TouchControllerTest, HandlerListsHoldEachHandlerOnceAndSurviveChangesWhileRunning) {
    CoreTouchProbe* unit = Probe("Unit");
    CoreTouchProbe* card = Probe("Card");
    // The handler that removes itself is put first on purpose: erasing it in the middle of a plain
    // indexed loop would skip the card's.
    touch->AddTouchEvent(TouchType::TouchUp, unit, "RemoveSelf");
    touch->AddTouchEvent(TouchType::TouchUp, card, "HandleTouchUp");
    touch->AddTouchEvent(TouchType::TouchUp, card, "HandleTouchUp");         // already there
    touch->AddTouchEvent(TouchType::TouchUp, unit, "NoSuchMethod");          // nothing to call
    touch->AddTouchEvent(static_cast<TouchType>(7), card, "HandleTouchIn");  // no such list
    // Two of the five calls add an entry; the repeated, unknown and out-of-range ones are ignored
    // without failing.
    EXPECT_EQ(touch->TouchUpEvents.size(), 2u);

    // Runs the list directly, with no pointer input, so no OnTouch message mixes into the log.
    touch->RunEvent(TouchType::TouchUp);
    EXPECT_EQ(CoreTouchProbe::log, (std::vector<std::string>{"Unit:RemoveSelf", "Card:HandleTouchUp"}));
    EXPECT_EQ(touch->TouchUpEvents.size(), 1u);

    CoreTouchProbe::log.clear();
    // The list type is part of what identifies a handler, so naming the wrong list removes
    // nothing.
    touch->RemoveTouchEvent(TouchType::TouchIn, card, "HandleTouchUp");  // not in that list
    EXPECT_EQ(touch->TouchUpEvents.size(), 1u);
    world().Destroy(card->gameObject());
    touch->RunEvent(TouchType::TouchUp);  // its object is gone: skipped
    EXPECT_TRUE(CoreTouchProbe::log.empty());

    // Fills the other two lists, so that the sum below proves all three are emptied.
    touch->AddTouchEvent(TouchType::TouchIn, unit, "HandleTouchIn");
    touch->AddTouchEvent(TouchType::Touching, unit, "HandleTouching");
    touch->RemoveAllEvent();
    EXPECT_EQ(touch->TouchInEvents.size() + touch->TouchUpEvents.size() + touch->TouchingEvents.size(), 0u);
}

TEST_F(TouchControllerTest, ReceiverDestroyedByAnEarlierOneGetsNothingMore) {
    // The coin is top-most and is sent to first; on the press it destroys the card under it.
    world().FindByName("Coin")->AddComponent<CoreTouchDestroyer>();
    Tap(kOnUnit);
    // OnTouching had reached everyone before the press message began. The coin's OnTouchIn then
    // destroys the card, which misses the rest of that round and the release.
    EXPECT_EQ(LogOf("Card"), (std::vector<std::string>{"OnTouching"}));
    // The round continues past the destroyed object to the one below it.
    EXPECT_EQ(LogOf("Unit"), (std::vector<std::string>{"OnTouching", "OnTouchIn", "OnTouchUp"}));
    EXPECT_EQ(LogOf("Coin"), (std::vector<std::string>{"OnTouching", "OnTouchIn", "OnTouchUp"}));
}

}  // namespace
