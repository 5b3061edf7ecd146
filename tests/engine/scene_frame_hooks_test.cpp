// Engine-side hooks of the world: phase hooks that come and go, the component-attached hook,
// quit order and pause hooks, and the preference store riding on the last two.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.hpp"
#include "scene_probe.hpp"

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ScenePhaseHooks = SceneFixture;

// Three hooks a, b, c in one phase; `during` runs inside a's first call.
struct RemovalCase {
    const char* what;
    // Gets the ids of all three hooks, so a row can remove the running hook, a later one or the
    // whole set.
    std::function<void(World&, HookId a, HookId b, HookId c)> during;
    std::vector<std::string> firstPass;
    std::vector<std::string> secondPass;
};

TEST_F(ScenePhaseHooks, RemovedHooksStopAtOnceEvenInsideTheirPass) {
    const RemovalCase cases[] = {
        {"nothing removed", [](World&, HookId, HookId, HookId) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"a later hook", [](World& w, HookId, HookId b, HookId) { w.RemovePhaseHook(b); }, {"a", "c"}, {"a", "c"}},
        {"the running hook itself", [](World& w, HookId a, HookId, HookId) { w.RemovePhaseHook(a); },
         {"a", "b", "c"}, {"b", "c"}},
        {"every hook", [](World& w, HookId a, HookId b, HookId c) {
             for (HookId id : {a, b, c}) w.RemovePhaseHook(id);
         },
         {"a"}, {}},
    };
    for (const RemovalCase& rc : cases) {
        SCOPED_TRACE(rc.what);
        // A new world per row keeps hooks of earlier rows from running in later ones.
        World w;
        std::vector<std::string> ran;
        // The first hook captures this array by reference and reads it during Step, when all three
        // ids have been filled in.
        HookId ids[3];
        bool first = true;
        ids[0] = w.AddPhaseHook(Phase::Animators, [&] {
            ran.push_back("a");
            // When a removes itself, its lambda still has to return here and clear the flag, so
            // the world must keep the callable alive until the call ends.
            if (first) rc.during(w, ids[0], ids[1], ids[2]);
            first = false;
        });
        ids[1] = w.AddPhaseHook(Phase::Animators, [&] { ran.push_back("b"); });
        ids[2] = w.AddPhaseHook(Phase::Animators, [&] { ran.push_back("c"); });
        w.Step();
        // In the last row a removes all three hooks: a has already run, b and c are dropped before
        // their turn, and the second pass is empty.
        EXPECT_EQ(ran, rc.firstPass);
        ran.clear();
        w.Step();
        EXPECT_EQ(ran, rc.secondPass);
    }
}

TEST_F(ScenePhaseHooks, IdsAreDistinctAndRemoveOnlyOnce) {
    int calls = 0;
    HookId a = world.AddPhaseHook(Phase::Render, [&] { ++calls; });
    HookId b = world.AddPhaseHook(Phase::Tweens, [&] { calls += 10; });
    EXPECT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_TRUE(world.RemovePhaseHook(a));
    EXPECT_FALSE(world.RemovePhaseHook(a));
    // A default-made id stands for no hook, so removing it is refused and not an error.
    EXPECT_FALSE(world.RemovePhaseHook(HookId{}));
    world.Step();
    // The removed Render hook would have added 1, giving 11; the Tweens hook alone gives 10.
    EXPECT_EQ(calls, 10) << "removing one hook leaves the other phase alone";
}

TEST_F(ScenePhaseHooks, AHookAddedDuringItsPhaseRunsInThatPass) {
    std::vector<std::string> ran;
    bool added = false;
    world.AddPhaseHook(Phase::Physics, [&] {
        ran.push_back("first");
        if (added) return;
        // Without this flag a further pass would add another late hook.
        added = true;
        world.AddPhaseHook(Phase::Physics, [&] { ran.push_back("late"); });
    });
    world.Step();
    EXPECT_THAT(ran, ElementsAre("first", "late"));
}

using SceneComponentHooks = SceneFixture;

TEST_F(SceneComponentHooks, ReportsLiveComponentsAtOnceThenEachNewOne) {
    SceneProbe* a = Make("a");
    GameObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    SceneProbe* b = AddProbe(hidden, "b");
    SceneProbe* gone = Make("gone");
    // No frame runs after this, so the hook is installed while gone is destroyed but its
    // end-of-frame hooks are still due.
    world.Destroy(gone->gameObject());
    SceneProbe* removed = AddProbe(a->gameObject(), "removed");
    a->gameObject()->RemoveComponent(removed);

    std::vector<Component*> seen;
    // Components that already exist are reported inside this call, so the list must be ready
    // before it.
    HookId id = world.AddComponentHook([&](Component* c) { seen.push_back(c); });
    EXPECT_THAT(seen, ElementsAre(a, b)) << "creation order, inactive ones included, dead ones never";

    seen.clear();
    SceneProbe* c = Make("c");
    // The report comes during creation, without waiting for a frame.
    EXPECT_THAT(seen, ElementsAre(c));

    EXPECT_TRUE(world.RemoveComponentHook(id));
    seen.clear();
    Make("d");
    EXPECT_THAT(seen, IsEmpty());
}

TEST_F(SceneComponentHooks, AComponentMadeFromTheHookIsReportedOnce) {
    GameObject* host = world.CreateObject("host");
    AddProbe(host, "first");
    int reports = 0;
    bool spawned = false;
    world.AddComponentHook([&](Component*) {
        ++reports;
        if (spawned) return;
        // Set before AddProbe, because the new probe is reported to this same hook and would
        // otherwise spawn another without end.
        spawned = true;
        AddProbe(host, "spawned");
    });
    // The probe is spawned while existing components are still being reported. Meeting it both as
    // new and as existing would make three reports.
    EXPECT_EQ(reports, 2) << "the existing probe and the one it spawned";
    EXPECT_EQ(host->components().size(), 2u);
}

using SceneLifeCycleHooks = SceneFixture;

TEST_F(SceneLifeCycleHooks, LastQuitHooksFollowEveryOtherWhateverTheInstallOrder) {
    Make("p");
    world.Step();
    Take();
    world.AddQuitHook([] { SceneProbe::Record("last1"); }, QuitOrder::Last);
    // Leaving out the order means Normal, as the result shows: both normal hooks run in install
    // order, then both last ones in theirs.
    world.AddQuitHook([] { SceneProbe::Record("normal1"); });
    world.AddQuitHook([] { SceneProbe::Record("last2"); }, QuitOrder::Last);
    world.AddQuitHook([] { SceneProbe::Record("normal2"); }, QuitOrder::Normal);
    world.SendApplicationQuit();
    EXPECT_THAT(Take(), ElementsAre("p.Quit", "normal1", "normal2", "last1", "last2"));
}

TEST_F(SceneLifeCycleHooks, PauseHooksRunAfterTheBehavioursWithTheFlag) {
    Make("p");
    world.Step();
    Take();
    world.AddPauseHook([](bool paused) { SceneProbe::Record(paused ? "hook.Pause" : "hook.Resume"); });
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    EXPECT_THAT(Take(), ElementsAre("p.Pause", "hook.Pause", "p.Resume", "hook.Resume"));
}

class PrefsLifeCycle : public ::testing::Test {
protected:
    PrefsLifeCycle() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string tmpl = (std::filesystem::temp_directory_path() / "korvane-hooks-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    ~PrefsLifeCycle() override {
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec, where the other
        // would throw out of a destructor.
        std::filesystem::remove_all(dir, ec);
    }
    // What the next start would read.
    int32_t OnDisk(const char* key) { return PreferenceStore(dir).GetInt(key, -1); }

    std::string dir;
};

TEST_F(PrefsLifeCycle, TheQuitWriteFollowsQuitHooksInstalledAfterTheStore) {
    World world;
    PreferenceStore* prefs = PreferenceStore::Install(world, dir);
    // This hook is added after the store's own. With plain install order the store would write
    // first and the 7 would be lost.
    world.AddQuitHook([prefs] { prefs->SetInt("WrittenAtQuit", 7); });
    world.SendApplicationQuit();
    EXPECT_EQ(OnDisk("WrittenAtQuit"), 7);
}

TEST_F(PrefsLifeCycle, GoingToTheBackgroundWritesUnsavedChangesComingBackDoesNot) {
    World world;
    PreferenceStore* prefs = PreferenceStore::Install(world, dir);
    prefs->SetInt("Gem", 3);  // never followed by Save()
    // Resuming leaves the change in memory, so the key is still absent on disk; the pause that
    // follows writes it.
    world.SendApplicationPause(false);
    EXPECT_EQ(OnDisk("Gem"), -1);
    world.SendApplicationPause(true);
    EXPECT_EQ(OnDisk("Gem"), 3);
    const int writes = prefs->writeCount();
    world.SendApplicationPause(true);
    EXPECT_EQ(prefs->writeCount(), writes) << "nothing new, nothing written";
}

}  // namespace
}  // namespace kv::test
