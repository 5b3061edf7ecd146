// The four-page world strip: a released drag snaps to the nearest page and shows that page's
// start marker, or the locked-world marker for a closed world.
#include "screens/world_scroll.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/scroll_view.hpp"
#include "support/game_fixture.hpp"

namespace {

TEST(WorldScrollPages, NearestPageWinsAndATieGoesToTheLowerPage) {
    WorldScroll w;
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.16f, 0}, {0.3f, 1},  {0.5f, 2},
                                           {0.9f, 3}, {1.2f, 3},  {-0.4f, 0}, {0.166665f, 0}};
    for (auto [p, page] : cases) EXPECT_EQ(w.NearestPage(p), page) << p;
    // These stops are exact in binary, so 0.25 and 0.75 are true ties with no rounding to tip
    // them.
    w.pageArray = {0.0f, 0.5f, 1.0f};
    EXPECT_EQ(w.NearestPage(0.25f), 0);
    EXPECT_EQ(w.NearestPage(0.75f), 1);
}

class WorldScrollTest : public kv::testing::GameFixture {
  protected:
    // A 1280-wide view over a 3980-wide strip with the default world keys.
    WorldScroll& Strip() {
        std::string markers;
        for (int i = 1; i <= 4; ++i)
            markers += "<Item value=\"UI Root/Strip/Start_" + std::to_string(i) + "\"/>";
        // The strip can travel 3980 - 1280 = 2700 units, and Content starts at half of that, 1350.
        // The final false leaves the registry template out of the scene.
        AddScene("WorldScrollTest", R"(
  <Object name="UI Root" layer="UI" scale="0.0027777778,0.0027777778">
    <Object name="Strip">
      <Panel clipping="1" clipSize="1280,720"/>
      <ScrollView movement="0"/>
      <WorldScroll scrollRect="UI Root/Strip" Start_off="UI Root/Strip/Start_off"><WorldStart>)" +
                                      markers + R"(</WorldStart></WorldScroll>
      <Object name="Content" position="1350,0"><Widget size="3980,720"/></Object>
      <Object name="Start_1"/><Object name="Start_2"/><Object name="Start_3"/><Object name="Start_4"/>
      <Object name="Start_off"/>
    </Object>
  </Object>
)",
                 false);
        // Boot creates the world that LoadScene and Step work on, so it has to come first.
        Boot();
        EXPECT_TRUE(LoadScene("WorldScrollTest"));
        Step();
        return *world().FindObjectOfType<WorldScroll>();
    }
    // Reads the object's own flag. The name must exist in the scene, hidden or not, because the
    // result is dereferenced.
    bool Active(const std::string& name) { return world().FindByName(name)->activeSelf(); }
};

TEST_F(WorldScrollTest, ReleasedStripSnapsToThePageAndShowsItsMarker) {
    WorldScroll& w = Strip();
    kv::ScrollView* view = w.scrollRect.Get();
    ASSERT_NE(view, nullptr);
    struct Case {
        float released, snapped;
        const char* shown;
    };
    // Pages 2 and 3 are closed under the default keys, so both show Start_off. The last case
    // returns to an open page, which proves that Start_off is hidden again.
    const Case cases[] = {{0.3f, 0.33333f, "Start_2"}, {0.5f, 0.66666f, "Start_off"}, {0.9f, 1.0f, "Start_off"},
                          {0.1f, 0.0f, "Start_1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.released);
        view->SetHorizontalNormalized(k.released);
        // Confirms that the view took the released position, so the snap below starts from there
        // and not from the previous case's page.
        ASSERT_NEAR(view->NormalizedPosition().x, k.released, 1e-4f);
        // No frame is stepped after this call, so the snap and the marker change must both be
        // complete when it returns.
        w.OnEndDrag();
        EXPECT_NEAR(view->NormalizedPosition().x, k.snapped, 1e-4f);
        for (const char* name : {"Start_1", "Start_2", "Start_3", "Start_4", "Start_off"})
            EXPECT_EQ(Active(name), std::string(name) == k.shown) << name;
    }
}

}  // namespace
