/*
 * Feeds hand-built SDL events to SdlEventTranslator and checks what arrives in the Input. Pointer
 * and key events are mapped through a Letterbox where they carry a position, queued on the Input
 * and turned into state by the next world.Step(). Window events take another path and reach the
 * registered handler during the call itself. The small builder functions fill in just the event
 * fields that matter to a test, and the result of Translate tells whether the event was accepted.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/sdl_event_translator.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {

// SDL_Event is a union, so clearing it first leaves every field not set here at zero. Passing
// SDL_TOUCH_MOUSEID as which marks the event as a mouse copy that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels. The default touch id
// differs from SDL_MOUSE_TOUCHID, so the event counts as a real touch.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1, SDL_TouchID touch = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The scancode stays zero, so a key can be recognised by its keycode alone.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event WindowEv(Uint8 which, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
}

class InputSdlTranslation : public ::testing::Test {
protected:
    World world;
    Input* input = Input::Install(world);
    Letterbox box{1920, 1200};  // bars of 60 above and below, scale 1.5

    bool Send(const SDL_Event& e) { return SdlEventTranslator::Translate(&e, box, *input); }
};

TEST_F(InputSdlTranslation, MouseMapsThroughTheLetterbox) {
    // With 60 px bars and scale 1.5, x is 960 / 1.5 = 640 and y is (600 - 60) / 1.5 = 360.
    EXPECT_TRUE(Send(MouseButton(SDL_MOUSEBUTTONDOWN, 960, 600)));
    world.Step();
    EXPECT_TRUE(input->PointerDown());
    EXPECT_EQ(input->PointerPosition(), (Vec2{640, 360}));
    // This move and the release below fall into one frame; the position read afterwards is that of
    // the release, the later of the two.
    EXPECT_TRUE(Send(MouseMotion(480, 60)));
    EXPECT_TRUE(Send(MouseButton(SDL_MOUSEBUTTONUP, 1920, 1140)));
    world.Step();
    EXPECT_TRUE(input->PointerUp());
    EXPECT_EQ(input->PointerPosition(), (Vec2{1280, 720}));
}

// SDL can report one action twice, as a touch and as a mouse event, so the copy must be dropped in
// both directions. Key repeats must not look like new presses. The queue is checked as well as the
// result, since an event could be refused and still leave something behind.
TEST_F(InputSdlTranslation, IgnoresSynthesizedAndOtherButtonEvents) {
    const std::vector<SDL_Event> ignored = {
        MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID),
        MouseMotion(10, 10, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
        Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
        KeyEvent(SDL_KEYDOWN, SDLK_a, 1),
        KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK),
        WindowEv(SDL_WINDOWEVENT_RESIZED, 800, 600),  // SIZE_CHANGED reports it
    };
    for (size_t i = 0; i < ignored.size(); ++i) EXPECT_FALSE(Send(ignored[i])) << "event " << i;
    EXPECT_EQ(input->queuedCount(), 0u);
}

TEST_F(InputSdlTranslation, TouchWithItsSynthesizedMouseIsOnePressMappedOnce) {
    // What SDL delivers for one tap: the finger and a mouse copy in window pixels.
    Send(Finger(SDL_FINGERDOWN, 0.25f, 0.05f));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 480, 60, SDL_TOUCH_MOUSEID));
    world.Step();
    EXPECT_TRUE(input->PointerDown());
    EXPECT_EQ(input->PointerPosition(), (Vec2{320, 0}));
    Send(Finger(SDL_FINGERMOTION, 0.5f, 0.5f));
    Send(MouseMotion(960, 600, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 960, 600, SDL_TOUCH_MOUSEID));
    world.Step();
    EXPECT_TRUE(input->PointerUp());
    EXPECT_EQ(input->PointerPosition(), (Vec2{640, 360}));
    EXPECT_EQ(input->queuedCount(), 0u);
}

struct FingerCase {
    int windowW, windowH;
    Vec2 normalized;
    Vec2 expected;
};

class InputSdlFingerMapping : public ::testing::TestWithParam<FingerCase> {};

// Each case needs its own window size, so the test builds its own world and box instead of using
// the fixture above. The comparison allows 1e-3 because fractions such as 0.219 have no exact
// float value. A finger in a bar keeps its outside position: y = 0 in a 1200 px high window gives
// (0 - 60) / 1.5 = -40.
TEST_P(InputSdlFingerMapping, FingerLandsOnTheVirtualPoint) {
    const FingerCase c = GetParam();
    World world;
    Input* input = Input::Install(world);
    const Letterbox box(c.windowW, c.windowH);
    const SDL_Event e = Finger(SDL_FINGERDOWN, c.normalized.x, c.normalized.y);
    ASSERT_TRUE(SdlEventTranslator::Translate(&e, box, *input));
    world.Step();
    EXPECT_NEAR(input->PointerPosition().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(input->PointerPosition().y, c.expected.y, 1e-3f);
}

// 1920x1200: viewport 0,60 1920x1080 (scale 1.5). 1000x1000: viewport 0,219 1000x562
// (scale 0.78125), so the window's middle row is 281 px into the picture: 359.68.
INSTANTIATE_TEST_SUITE_P(Windows, InputSdlFingerMapping,
                         ::testing::Values(FingerCase{1920, 1200, {0.5f, 0.5f}, {640, 360}},
                                           FingerCase{1920, 1200, {0.0f, 0.05f}, {0, 0}},
                                           FingerCase{1920, 1200, {1.0f, 0.95f}, {1280, 720}},
                                           FingerCase{1920, 1200, {0.5f, 0.0f}, {640, -40}},
                                           FingerCase{1000, 1000, {0.0f, 0.219f}, {0, 0}},
                                           FingerCase{1000, 1000, {0.5f, 0.5f}, {640, 359.68f}},
                                           FingerCase{1000, 1000, {1.0f, 0.781f}, {1280, 719.36f}},
                                           FingerCase{1280, 720, {0.75f, 0.25f}, {960, 180}}));

TEST_F(InputSdlTranslation, KeysByKeycode) {
    const std::vector<std::pair<SDL_Keycode, Key>> cases = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_SPACE, Key::Space},
        {SDLK_l, Key::L},           {SDLK_a, Key::A},            {SDLK_z, Key::Z},
        {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return}, {SDLK_0, Key::Num0},
        {SDLK_9, Key::Num9},        {SDLK_LEFT, Key::Left},      {SDLK_DOWN, Key::Down},
        {SDLK_F12, Key::F12},
    };
    for (auto [sym, key] : cases) {
        SCOPED_TRACE(std::string(KeyName(key)));
        ASSERT_TRUE(Send(KeyEvent(SDL_KEYDOWN, sym)));
        world.Step();
        EXPECT_TRUE(input->GetKeyDown(key));
        // The key has to be released before the next case, because two keycodes share Escape and
        // two share Return. A key still held would give no new down edge.
        ASSERT_TRUE(Send(KeyEvent(SDL_KEYUP, sym)));
        world.Step();
        EXPECT_TRUE(input->GetKeyUp(key));
    }
}

TEST_F(InputSdlTranslation, WindowEventsReachTheHandler) {
    std::vector<WindowEvent> got;
    // The handler holds a reference to the local list, so no window event may be sent to this
    // Input once the body has ended.
    input->SetWindowHandler([&](const WindowEvent& e) { got.push_back(e); });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL sends both a window close and a quit when the last window is closed, and both become
    // Close here. A handler therefore has to cope with getting it twice.
    EXPECT_TRUE(Send(WindowEv(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_TRUE(Send(quit));
    EXPECT_TRUE(Send(WindowEv(SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_TRUE(Send(WindowEv(SDL_WINDOWEVENT_RESTORED)));
    EXPECT_TRUE(Send(WindowEv(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)));
    EXPECT_FALSE(Send(WindowEv(SDL_WINDOWEVENT_MOVED, 5, 5)));
    using W = WindowEvent::Type;
    // No step has run, so all five events were delivered from within Translate. The move was
    // refused and adds no entry.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].type, W::Close);
    EXPECT_EQ(got[1].type, W::Close);
    EXPECT_EQ(got[2].type, W::Minimize);
    EXPECT_EQ(got[3].type, W::Restore);
    EXPECT_EQ(got[4].type, W::Resize);
    EXPECT_EQ(got[4].width, 800);
    EXPECT_EQ(got[4].height, 600);
    EXPECT_EQ(input->queuedCount(), 0u);
}

TEST_F(InputSdlTranslation, WindowEventWithoutHandlerAndNullEventAreHarmless) {
    // The result is true with no handler set: it says that the event was understood, not that
    // anyone received it.
    EXPECT_TRUE(Send(WindowEv(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_FALSE(SdlEventTranslator::Translate(nullptr, box, *input));
}

}  // namespace
}  // namespace kv
