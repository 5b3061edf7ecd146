#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/offscreen_target.hpp"
#include "engine/resources/asset_cache.hpp"
#include "screens/transition.hpp"
#include "screens_fixture.hpp"

namespace kv::testing {
namespace {

class DialogDrawingTest : public ScreensFixture {
  protected:
    // Draws the world; with KORVANE_SHOTS set, also saves the picture there for a look.
    void Draw(OffscreenTarget& target, const std::string& name) {
        target.Draw(world());
        if (const char* dir = std::getenv("KORVANE_SHOTS")) target.SavePng(std::string(dir) + "/" + name + ".png");
    }
    static int Brightness(std::array<uint8_t, 4> p) { return p[0] + p[1] + p[2]; }
};

TEST_F(DialogDrawingTest, AnOpenDialogIsDrawnOverTheScreenBehindItsVeil) {
    BootScreen(KORVANE_TEST_DATA);
    OffscreenTarget target(*world().Service<AssetCache>());
    ASSERT_TRUE(target.ok());
    Draw(target, "screen");
    const int before = Brightness(target.Pixel(40, 40));

    Master::UI->ShowDialog(UIController::Dialog::ListDialogs::PauseGame);
    StepSeconds(0.5);
    Draw(target, "pause_dialog");
    EXPECT_LT(Brightness(target.Pixel(40, 40)), before);
    // The cream inside of the dialog's frame, left of its centre.
    const auto inside = target.Pixel(640 - 250, 360);
    EXPECT_GT(inside[0], 200);
    EXPECT_GT(inside[1], 200);
}

TEST_F(DialogDrawingTest, EverySmallDialogDrawsItsFrameAndTitleAtTheCentre) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {{"PauseGame", {}},          {"ExitGameDialog", {}},
                                     {"RatingDialog", {}},       {"NewUnitUnlockDialog", {"03-"}},
                                     {"NewSkillUnlockDialog", {"02-"}}, {"FillEnergyDialog", {}},
                                     {"CheckInternetConnection", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootScreen(KORVANE_TEST_DATA);
        OffscreenTarget target(*world().Service<AssetCache>());
        Master::UI->ShowDialog(c.name, c.args);
        StepSeconds(0.5);
        Draw(target, c.name);
        // The frame's brown rim left of the centre, and the red ribbon of the title above it.
        bool rim = false;
        for (int x = 300; x < 400 && !rim; x += 2) {
            const auto p = target.Pixel(x, 360);
            rim = p[0] > 100 && p[0] > p[2] + 60;
        }
        EXPECT_TRUE(rim);
        bool ribbon = false;
        for (int y = 100; y < 300 && !ribbon; y += 2) {
            const auto p = target.Pixel(520, y);
            ribbon = p[0] > 180 && p[1] < 120 && p[2] < 120;
        }
        EXPECT_TRUE(ribbon);
        TearDown();
        SetUp();
    }
}

TEST_F(DialogDrawingTest, ClosedDoorsCoverTheWholeScreen) {
    BootScreen(KORVANE_TEST_DATA);
    OffscreenTarget target(*world().Service<AssetCache>());
    Master::UI->Transition(nullptr, nullptr);
    StepSeconds(0.65);
    ASSERT_TRUE(world().FindObjectOfType<Transition>()->isClosed());
    Draw(target, "doors_closed");
    Master::UI->ShowDialog(UIController::Dialog::ListDialogs::ExitGameDialog);
    StepSeconds(0.1);
    Draw(target, "doors_over_dialog");
    // Doors above a dialog too: neither the light screen nor the cream frame shows through.
    for (int x : {10, 320, 400, 639, 641, 880, 960, 1270})
        for (int y : {30, 200, 360, 450, 700}) {
            const auto p = target.Pixel(x, y);
            EXPECT_FALSE(p[0] > 200 && p[1] > 200 && p[2] > 170) << x << "," << y;  // the frame's cream
            EXPECT_FALSE(p[2] > 150 && p[2] > p[0] + 30) << x << "," << y;         // the screen's blue
        }
}

}  // namespace
}  // namespace kv::testing
