// The battle background: the picture number by level, and the controller in a scene with and
// without its objects.
#include "battle/background_controller.hpp"

#include <string>

#include "battle/catalogue_text.hpp"
#include "battle/level_data_controller.hpp"
#include "core/master.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/texture_widget.hpp"
#include "support/game_fixture.hpp"

namespace {

TEST(BackgroundIndex, ByLevelBands) {
    struct Case {
        int level, index;
    };
    // Both edges of the bands are listed, because the bands are uneven (levels 1 to 7, then 8 to
    // 13, then 14 to 20) and no plain division gives them. Levels below 1 take the first picture,
    // and those from 49 up stay on the eighth.
    const Case cases[] = {{-3, 1}, {0, 1}, {1, 1},  {7, 1},  {8, 2},  {13, 2}, {14, 3}, {20, 3}, {21, 4},
                          {28, 4}, {29, 5}, {34, 5}, {35, 6}, {41, 6}, {42, 7}, {48, 7}, {49, 8}, {56, 8},
                          {200, 8}};
    for (Case k : cases) EXPECT_EQ(BackgroundController::GetBackgroundIndex(k.level), k.index) << k.level;
}

// The scenes are written inline and loaded into a booted world. The controller is then reached
// through the static Master::Background slot, which it fills itself, so no test looks it up by
// name.
class BackgroundControllerTest : public kv::testing::GameFixture {};

TEST_F(BackgroundControllerTest, ShowsThePictureOfTheCurrentLevel) {
    // One catalogue row serves all the levels below, since the picture follows from currentLevel
    // alone.
    AddResource("Data/Levels/LevelData.xml", battle_test::LevelXml({{1, 1, 3, 1, 100, {battle_test::Wave(1)}}}));
    AddScene("BattleBackground", R"(  <Object name="Background Root">
    <Object name="Camera"/>
    <Object name="BG"><TextureWidget/></Object>
  </Object>
  <Object name="Background"><BackgroundController/></Object>
)",
             false);
    // Four different bands: these levels give pictures 1, 2, 4 and 8.
    for (int level : {1, 9, 23, 49}) {
        SCOPED_TRACE(level);
        // Master's slots are static and outlive a world; without the reset, the slot checked below
        // could still come from the previous level's pass.
        Master::ResetStatics();
        Boot();
        auto* levels = world().CreateObject("Levels")->AddComponent<LevelDataController>();
        // The level is set before the scene loads, so it is already in place when the controller
        // starts.
        levels->currentLevel = level;
        ASSERT_TRUE(LoadScene("BattleBackground"));
        BackgroundController* c = Master::Background.Get();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->backgroundRoot.Get(), world().FindByName("Background Root"));
        EXPECT_EQ(c->cameraBackground.Get(), world().FindByName("Camera"));
        ASSERT_NE(c->BG.Get(), nullptr);
        // The object references are checked straight after loading, but the picture only after one
        // frame has run.
        Step();
        EXPECT_EQ(c->BG->texture(), "Textures/Background/bg_stage_" +
                                        std::to_string(BackgroundController::GetBackgroundIndex(level)));
    }
}

TEST_F(BackgroundControllerTest, WithoutItsObjectsOrTheLevelCatalogueItDoesNoHarm) {
    AddScene("BattleBare", R"(  <Object name="Background"><BackgroundController/></Object>
)",
             false);
    AddScene("BattleNoCatalogue", R"(  <Object name="Background Root"><Object name="BG"><TextureWidget/></Object></Object>
  <Object name="Background"><BackgroundController/></Object>
)",
             false);
    // No LevelDataController is created in this test, so neither scene has a current level to
    // read.
    Boot();
    ASSERT_TRUE(LoadScene("BattleBare"));
    BackgroundController* bare = Master::Background.Get();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->BG.Get(), nullptr);
    // Two frames run with no picture widget at all; the controller must get through them with BG
    // null.
    Step(2);

    ASSERT_TRUE(LoadScene("BattleNoCatalogue"));
    BackgroundController* c = Master::Background.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, bare);  // the old scene's controller has gone; the slot is refilled
    // The missing camera stays null while BG is still found: one absent object does not stop the
    // search for the others.
    EXPECT_EQ(c->cameraBackground.Get(), nullptr);
    Step();
    // With no level to go by, the picture falls back to the first.
    EXPECT_EQ(c->BG->texture(), "Textures/Background/bg_stage_1");
}

}  // namespace
