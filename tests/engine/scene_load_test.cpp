// Scene loads: deferred to the end of the frame, old objects torn down, survivors untouched.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene_probe.hpp"

namespace kv::test {
namespace {

using ::testing::ElementsAre;

// Matches a whole entry, so "One.Update" is not found in "OneChild.Update".
bool Has(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// "One" and "Two" each build a root with a probe and a child probe; "Broken" fails.
class SceneLoad : public SceneFixture {
protected:
    // Leaves the world in scene "One" with frame 1 already run and the log emptied. The Start
    // hooks are behind it, and the first Step of a test is frame 2.
    SceneLoad() {
        world.SetSceneBuilder([this](World& w, const std::string& name) {
            // Fails before creating anything, so a broken load adds no objects of its own.
            if (name == "Broken") return false;
            SceneProbe* root = AddProbe(w.CreateObject(name + "Root"), name);
            AddProbe(w.CreateObject(name + "Child", root->gameObject()), name + "Child");
            built.push_back(root);
            return true;
        });
        // The survivor is created and marked before the first load. It therefore also lives
        // through the load of "One", and precedes every scene object in creation order.
        GameObject* survivorObj = world.CreateObject("Survivor");
        survivor = AddProbe(survivorObj, "survivor");
        world.DontDestroyOnLoad(survivorObj);
        EXPECT_TRUE(world.LoadSceneNow("One"));
        world.Step();
        Take();
    }
    // Root probe of each successful build, newest last. Entries stay after their scene is torn
    // down, so only back() is good to use, and only until the next load.
    std::vector<SceneProbe*> built;
    SceneProbe* survivor = nullptr;
};

TEST_F(SceneLoad, TakesEffectAtTheEndOfTheFrame) {
    survivor->onUpdate = [&](SceneProbe&) {
        // The constructor used up frame 1, so this asks during the first Step of the test. The
        // check on the frame number keeps the second Step from asking again.
        if (world.FrameCount() == 2) world.LoadScene("Two");
    };
    EXPECT_EQ(world.sceneName(), "One");
    world.Step();
    // One Step yields the whole handover. The survivor shows up in Update and LateUpdate but in
    // none of the teardown or wake hooks.
    std::vector<std::string> frame = Take();
    // The old scene finishes its frame, then goes down, then the new one wakes.
    EXPECT_THAT(frame, ElementsAre("survivor.Update", "One.Update", "OneChild.Update", "survivor.LateUpdate",
                                   "One.LateUpdate", "OneChild.LateUpdate", "One.OnDisable", "One.OnDestroy",
                                   "OneChild.OnDisable", "OneChild.OnDestroy", "Two.Awake", "Two.OnEnable",
                                   "TwoChild.Awake", "TwoChild.OnEnable"));
    EXPECT_EQ(world.sceneName(), "Two");
    EXPECT_FALSE(world.sceneLoadPending());
    EXPECT_EQ(world.FindByName("OneRoot"), nullptr);
    // The new objects woke at the end of the last frame. Their Start is due in this one, ahead of
    // every Update, including the survivor's.
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("Two.Start", "TwoChild.Start", "survivor.Update", "Two.Update",
                                    "TwoChild.Update", "survivor.LateUpdate", "Two.LateUpdate",
                                    "TwoChild.LateUpdate"));
}

TEST_F(SceneLoad, SurvivorsKeepWaitsRepeatingTimersAndCreationOrder) {
    // Fetched before the load, because built.back() becomes the probe of "Two" afterwards. The
    // pointer is not used once the old scene is gone.
    SceneProbe* old = built.back();
    bool oldWait = false, survivorWait = false, survivorRealWait = false;
    old->WaitAndDo(0.5, [&] { oldWait = true; });
    old->InvokeRepeating("Tick", 0, 0.1);
    survivor->WaitAndDo(0.5, [&] { survivorWait = true; });
    survivor->WaitAndDo(0.5, [&] { survivorRealWait = true; }, true);
    survivor->InvokeRepeating("Tick", 0.2, 0.1);
    world.LoadScene("Two");
    world.Step();
    // Drops what the old scene logged in its last frame, where its timer with delay 0 may still
    // fire. The count of "One.Tick" below covers only the frames after the load.
    Take();
    // 60 frames of 1/60 s make one second. Both 0.5 s waits come due, and a tick from 0.2 s on
    // every 0.1 s fires about nine times, well above the limit of 5.
    Steps(60);
    EXPECT_FALSE(oldWait);
    EXPECT_EQ(std::count(log.begin(), log.end(), "One.Tick"), 0);
    EXPECT_TRUE(survivorWait);
    EXPECT_TRUE(survivorRealWait);
    EXPECT_GT(std::count(log.begin(), log.end(), "survivor.Tick"), 5);

    SceneProbe* fresh = built.back();
    // The ids of the survivor must stay below those of the new scene, for the object and for the
    // behaviour alike. A load that recreated or renumbered it would break this.
    EXPECT_LT(survivor->gameObject()->CreationId(), fresh->gameObject()->CreationId());
    EXPECT_LT(survivor->CreationId(), fresh->CreationId());
}

TEST_F(SceneLoad, SurvivorsTreeStaysWholeAndActive) {
    SceneProbe* child = AddProbe(world.CreateObject("SurvivorChild", survivor->gameObject()), "survivorChild");
    world.DontDestroyOnLoad(child->gameObject());  // marks its root
    world.LoadScene("Two");
    // Discards the entries from adding the child, so that `frame` holds just the frame that loads.
    Take();
    world.Step();
    std::vector<std::string> frame = Take();
    EXPECT_FALSE(Has(frame, "survivor.OnDisable") || Has(frame, "survivorChild.OnDisable"));
    EXPECT_EQ(world.FindByName("SurvivorChild"), child->gameObject());
    EXPECT_TRUE(child->gameObject()->activeInHierarchy());
}

TEST_F(SceneLoad, LastRequestOfAFrameWins) {
    world.LoadScene("Two");
    // A single request is kept pending, and this one replaces the first. No root of "Two" may be
    // left after the frame.
    world.LoadScene("One");
    world.Step();
    EXPECT_EQ(world.sceneName(), "One");
    EXPECT_NE(world.FindByName("OneRoot"), nullptr);
    EXPECT_EQ(world.FindByName("TwoRoot"), nullptr);
}

TEST_F(SceneLoad, LoadRequestedDuringTheLoadWaitsForTheNextFrame) {
    SceneProbe* fresh = nullptr;
    world.SetSceneBuilder([&](World& w, const std::string& name) {
        fresh = AddProbe(w.CreateObject(name + "Root"), name);
        // The hook is set after AddProbe has returned, which works because Awake runs later, when
        // the new scene wakes. The request for "Three" thus arrives in the middle of the load of
        // "Two".
        if (name == "Two") fresh->onAwake = [&](SceneProbe&) { w.LoadScene("Three"); };
        return true;
    });
    world.LoadScene("Two");
    world.Step();
    EXPECT_EQ(world.sceneName(), "Two");
    // The nested request must neither run at once nor be cleared when the running load finishes.
    EXPECT_TRUE(world.sceneLoadPending());
    world.Step();
    EXPECT_EQ(world.sceneName(), "Three");
}

TEST_F(SceneLoad, FailedBuildReportsFalse) {
    // Called between frames, so the load runs at once and the builder's result comes back as the
    // return value.
    EXPECT_FALSE(world.LoadSceneNow("Broken"));
    EXPECT_NE(world.FindByName("Survivor"), nullptr);
}

TEST_F(SceneLoad, LoadSceneNowDuringAFrameIsDeferredToItsEnd) {
    // A behaviour of the old scene asking for an immediate load must not free itself mid-hook.
    SceneProbe* old = built.back();
    old->onUpdate = [&](SceneProbe& self) {
        world.LoadSceneNow("Two");
        // Writes to the probe after the request. If the load ran inside the call, this would touch
        // a destroyed object.
        self.value = 1;  // still alive here
    };
    Take();
    world.Step();
    // LateUpdate comes after the Update that asked for the load, so its entry shows that the
    // teardown waited.
    EXPECT_TRUE(Has(log, "One.LateUpdate")) << "the old scene finishes its frame";
    EXPECT_TRUE(Has(log, "Two.Awake"));
    EXPECT_EQ(world.sceneName(), "Two");
    EXPECT_EQ(world.FindByName("OneRoot"), nullptr);
}

}  // namespace
}  // namespace kv::test
