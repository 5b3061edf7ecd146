// Creation, start, activation, destruction and component rules of the object model.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene_probe.hpp"

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Matches a whole entry, for tests that care whether a hook ran and not exactly when.
bool Has(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

using SceneCreation = SceneFixture;

TEST_F(SceneCreation, BuildRunsAwakeThenOnEnableInFileOrderOnlyWhenTheTreeIsWhole) {
    world.BeginBuild();
    SceneProbe* a = Make("a");
    SceneProbe* b = Make("b", a->gameObject());
    SceneProbe* c = Make("c");
    EXPECT_THAT(log, IsEmpty()) << "no hook may run while the tree is being built";
    world.EndBuild();
    // Awake and OnEnable run as a pair per behaviour, so a.OnEnable happens before b.Awake. Code
    // in OnEnable cannot count on later objects being awake, although they already exist.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                                    "c.OnEnable"));
    EXPECT_FALSE(a->started() || b->started() || c->started());
}

TEST_F(SceneCreation, NestedBuildsWaitForTheOutermost) {
    world.BeginBuild();
    Make("outer");
    world.BeginBuild();
    Make("inner");
    // Closing the inner build wakes nothing. The outer one then handles both objects in creation
    // order.
    world.EndBuild();
    EXPECT_THAT(log, IsEmpty());
    world.EndBuild();
    EXPECT_THAT(Take(), ElementsAre("outer.Awake", "outer.OnEnable", "inner.Awake", "inner.OnEnable"));
}

TEST_F(SceneCreation, TreeDestroyedBeforeItsBuildEndsRunsNoHookAtAll) {
    world.BeginBuild();
    SceneProbe* checked = Make("checked");
    Make("checkedChild", checked->gameObject());
    // The child goes with its parent. As neither was ever awoken, the build's end and the
    // following frame bring no OnDestroy either.
    world.Destroy(checked->gameObject());
    world.EndBuild();
    world.Step();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SceneCreation, InstantiatingInsideAwakeWakesTheNewTreeAtOnce) {
    world.BeginBuild();
    SceneProbe* spawner = Make("spawner");
    Make("sibling");
    spawner->onAwake = [&](SceneProbe&) {
        // The outer build is already waking its objects at this point, so this pair counts as
        // outermost again. The spawned tree is therefore usable before spawner's Awake returns,
        // and its hooks land between spawner.Awake and spawner.OnEnable.
        world.BeginBuild();
        Make("spawned");
        world.EndBuild();
    };
    world.EndBuild();
    EXPECT_THAT(Take(), ElementsAre("spawner.Awake", "spawned.Awake", "spawned.OnEnable", "spawner.OnEnable",
                                    "sibling.Awake", "sibling.OnEnable"));
}

TEST_F(SceneCreation, StartRunsInTheNextFrameInCreationOrderAndSeesFieldsSetAfterCreation) {
    SceneProbe* a = Make("a");
    SceneProbe* b = Make("b");
    // Awake has already run by now and cannot see this value. Start is the first hook that can,
    // which is why it waits for the next frame.
    a->value = 7;  // what a caller does right after instantiating
    b->value = 9;
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    world.Step();
    // The frame goes phase by phase over all behaviours: both Starts, then both Updates, then both
    // LateUpdates. The second frame has no Start, since it runs once.
    EXPECT_THAT(Take(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                    "b.LateUpdate"));
    EXPECT_EQ(a->seenValueAtStart, 7);
    EXPECT_EQ(b->seenValueAtStart, 9);
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// Wherever in a frame an object is created, its Start waits for the next frame's start phase.
struct CreatedDuring {
    const char* name;
    Phase phase;  // Phase::Count: from a behaviour's Update instead
};

class SceneCreationDuring : public SceneFixture, public ::testing::WithParamInterface<CreatedDuring> {};

TEST_P(SceneCreationDuring, StartWaitsForTheNextFrame) {
    SceneProbe* spawner = Make("spawner");
    SceneProbe* spawned = nullptr;
    auto spawn = [&] {
        // The object is made in frame 2, when spawner has already had its Start, and the null
        // check keeps it to one.
        if (!spawned && world.FrameCount() == 2) {
            spawned = Make("new");
            spawned->value = 3;
        }
    };
    // Phase::Count is no real phase to hook into, so it selects the Update route.
    if (GetParam().phase == Phase::Count)
        spawner->onUpdate = [&](SceneProbe&) { spawn(); };
    else
        world.AddPhaseHook(GetParam().phase, spawn);
    Steps(2);
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->awoken());
    // Widgets is the hardest case: that phase comes before the start phase of the same frame, so a
    // simple scan for unstarted behaviours would start the object too early.
    EXPECT_FALSE(spawned->started()) << "Start ran in the frame of creation";
    Take();
    world.Step();
    std::vector<std::string> frame3 = Take();
    ASSERT_TRUE(Has(frame3, "new.Start"));
    // Spawner started in frame 1, so the new object's Start is the sole one left and has to open
    // the log.
    EXPECT_EQ(frame3.front(), "new.Start") << "Start belongs to the start phase, before any Update";
    EXPECT_EQ(spawned->seenValueAtStart, 3);
}

// The last argument turns the name field into the test suffix, which GoogleTest requires to be
// unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Phases, SceneCreationDuring,
                         ::testing::Values(CreatedDuring{"Widgets", Phase::Widgets},
                                           CreatedDuring{"Update", Phase::Count},
                                           CreatedDuring{"Physics", Phase::Physics},
                                           CreatedDuring{"Render", Phase::Render}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneCreation, BehaviourAddedDuringStartStartsNextFrame) {
    SceneProbe* a = Make("a");
    SceneProbe* late = nullptr;
    // The new behaviour joins while the start phase is running, and that pass must not pick it up.
    a->onStart = [&](SceneProbe& self) { late = AddProbe(self.gameObject(), "late"); };
    world.Step();
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->started());
    world.Step();
    EXPECT_TRUE(late->started());
}

TEST_F(SceneCreation, InactiveObjectAwakesAtItsFirstActivation) {
    world.BeginBuild();
    SceneProbe* root = Make("root");
    SceneProbe* hidden = Make("hidden", root->gameObject());
    SceneProbe* below = Make("below", hidden->gameObject());
    // Switched off before the build ends, so hidden never gets the Awake that root gets. below is
    // active by its own flag but is held back by its parent.
    hidden->gameObject()->SetActive(false);
    world.EndBuild();
    EXPECT_THAT(Take(), ElementsAre("root.Awake", "root.OnEnable"));
    Steps(3);
    EXPECT_FALSE(hidden->awoken() || hidden->started() || below->awoken());
    Take();

    hidden->gameObject()->SetActive(true);
    // Activation walks down from the parent and completes Awake and OnEnable on hidden before it
    // reaches below.
    EXPECT_THAT(Take(), ElementsAre("hidden.Awake", "hidden.OnEnable", "below.Awake", "below.OnEnable"));
    world.Step();
    EXPECT_TRUE(hidden->started() && below->started());
    Take();

    hidden->gameObject()->SetActive(false);
    hidden->gameObject()->SetActive(true);
    // The second round sends OnDisable and OnEnable through the whole subtree without another
    // Awake.
    EXPECT_THAT(Take(), ElementsAre("hidden.OnDisable", "below.OnDisable", "hidden.OnEnable",
                                    "below.OnEnable"))
        << "Awake runs once in a lifetime";
}

TEST_F(SceneCreation, ObjectCreatedUnderAnInactiveParentWaitsForIt) {
    GameObject* parent = world.CreateObject("parent");
    parent->SetActive(false);
    SceneProbe* child = Make("child", parent);
    EXPECT_FALSE(child->awoken());
    // The child's own flag was never cleared; it is inactive through its parent, whose activation
    // is enough to wake it.
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child.Awake", "child.OnEnable"));
}

TEST_F(SceneCreation, ObjectCreatedUnderADestroyedParentIsAUsableRoot) {
    // Chosen over handing back a destroyed object, on which AddComponent would return null.
    GameObject* parent = world.CreateObject("parent");
    world.Destroy(parent);
    SceneProbe* p = Make("orphan", parent);
    ASSERT_NE(p, nullptr);
    GameObject* orphan = p->gameObject();
    EXPECT_FALSE(orphan->IsDestroyed());
    // The destroyed parent is dropped and the object becomes a root, so searches by name reach it.
    EXPECT_EQ(orphan->parent(), nullptr);
    EXPECT_EQ(world.FindByName("orphan"), orphan);
    EXPECT_THAT(Take(), ElementsAre("orphan.Awake", "orphan.OnEnable"));
}

TEST_F(SceneCreation, DestroySelfInAwakeFinishesTheHookAndSkipsUnawokenSiblings) {
    world.BeginBuild();
    GameObject* obj = world.CreateObject("obj");
    SceneProbe* first = AddProbe(obj, "first");
    SceneProbe* killer = AddProbe(obj, "killer");
    SceneProbe* last = AddProbe(obj, "last");
    SceneProbe* child = Make("child", obj);
    SceneProbe* other = Make("other");
    killer->onAwake = [&](SceneProbe& self) {
        // The object is destroyed in the middle of waking it. The running hook continues to its
        // end, as the next record shows, but nothing further on that object is woken.
        world.Destroy(self.gameObject());
        SceneProbe::Record("killer.afterDestroy");
    };
    Ref<GameObject> ref(obj);
    world.EndBuild();
    // killer gets no OnEnable, while last and child get nothing at all. other is a separate root
    // and wakes normally.
    EXPECT_THAT(Take(), ElementsAre("first.Awake", "first.OnEnable", "killer.Awake", "killer.afterDestroy",
                                    "other.Awake", "other.OnEnable"));
    EXPECT_FALSE(ref);
    // last is read before the next Step, which is what completes the destruction; the handle above
    // is already empty by then.
    EXPECT_FALSE(last->awoken());
    world.Step();
    std::vector<std::string> frame = Take();
    // Closing hooks mirror the opening ones: first had Awake and OnEnable and gets both OnDestroy
    // and OnDisable, killer had Awake alone and gets just OnDestroy.
    EXPECT_TRUE(Has(frame, "first.OnDisable"));
    EXPECT_TRUE(Has(frame, "first.OnDestroy"));
    EXPECT_TRUE(Has(frame, "killer.OnDestroy"));
    EXPECT_FALSE(Has(frame, "killer.OnDisable")) << "killer never got OnEnable";
    EXPECT_FALSE(Has(frame, "last.OnDestroy")) << "a behaviour never awoken gets no OnDestroy";
    EXPECT_FALSE(Has(frame, "child.OnDestroy"));
    EXPECT_FALSE(Has(frame, "first.Start"));
    EXPECT_TRUE(Has(frame, "other.Start"));
    (void)first;
    (void)child;
    (void)other;
}

using SceneDestruction = SceneFixture;

TEST_F(SceneDestruction, ObjectLeavesAtOnceHandlesEmptyAndFindsSkipIt) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* a = world.CreateObject("a", parent);
    SceneProbe* b = Make("b", parent);
    GameObject* c = world.CreateObject("c", parent);
    SceneProbe* below = Make("below", b->gameObject());
    b->gameObject()->SetTag("Enemy");
    below->gameObject()->SetTag("Enemy");
    Ref<GameObject> objRef(b->gameObject());
    Ref<SceneProbe> probeRef(b);
    Ref<SceneProbe> belowRef(below);
    // A full frame runs first, so that the Start and Update entries are out of the way and the log
    // below holds nothing but effects of the destruction.
    world.Step();
    Take();

    world.Destroy(b->gameObject());
    // The remaining siblings keep their order. This and the checks up to the log run without a
    // frame, so the object is gone from the tree, handles and finds right after Destroy.
    EXPECT_THAT(parent->children(), ElementsAre(a, c));
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(belowRef) << "children are destroyed with their parent";
    EXPECT_EQ(world.FindByName("b"), nullptr);
    EXPECT_EQ(world.FindByName("below"), nullptr);
    EXPECT_EQ(parent->FindInDescendants("below"), nullptr);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    EXPECT_THAT(world.FindObjectsOfType<SceneProbe>(true), IsEmpty());
    EXPECT_THAT(log, IsEmpty()) << "hooks wait for the end of the frame";

    world.Step();
    // The hooks come behaviour by behaviour, parent before child, with no Update in between. The
    // following frame stays silent because they are delivered once.
    EXPECT_THAT(Take(), ElementsAre("b.OnDisable", "b.OnDestroy", "below.OnDisable", "below.OnDestroy"));
    world.Step();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SceneDestruction, RemainingHooksOfTheFrameAreSkipped) {
    SceneProbe* killer = Make("killer");
    SceneProbe* victim = Make("victim");
    bool waitRan = false;
    // A wait of zero would be due in this very frame, after the Updates, so it shows that waiting
    // actions are dropped as well.
    victim->WaitAndDo(0, [&] { waitRan = true; });
    // killer was created first and so updates first. With the order reversed, victim.Update would
    // already have run.
    killer->onUpdate = [&](SceneProbe&) { world.Destroy(victim->gameObject()); };
    world.Step();
    std::vector<std::string> frame = Take();
    EXPECT_TRUE(Has(frame, "victim.Start")) << "Start ran before the destruction";
    EXPECT_FALSE(Has(frame, "victim.Update"));
    EXPECT_FALSE(Has(frame, "victim.LateUpdate"));
    EXPECT_FALSE(waitRan);
    EXPECT_TRUE(Has(frame, "victim.OnDestroy"));
}

TEST_F(SceneDestruction, DestroyedInAPhaseHookSkipsLateUpdate) {
    SceneProbe* victim = Make("victim");
    world.AddPhaseHook(Phase::Physics, [&] {
        // Waiting for frame 2 gets Start out of the way. Physics lies between Update and
        // LateUpdate, so the victim has the former but misses the latter.
        if (world.FrameCount() == 2) world.Destroy(victim->gameObject());
    });
    world.Step();
    Take();
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("victim.Update", "victim.OnDisable", "victim.OnDestroy"));
}

TEST_F(SceneDestruction, HooksThatDestroyMoreAreFollowedThrough) {
    SceneProbe* first = Make("first");
    SceneProbe* second = Make("second");
    // The second destruction is requested while end-of-frame hooks are already running. It is
    // completed in the same frame and not put off to the next.
    first->onDestroy = [&](SceneProbe&) { world.Destroy(second->gameObject()); };
    world.Destroy(first->gameObject());
    Take();
    world.Step();
    // first was destroyed before the frame began, so it never starts. second lives through its
    // whole frame and is destroyed only at the end.
    EXPECT_THAT(Take(), ElementsAre("second.Start", "second.Update", "second.LateUpdate", "first.OnDisable",
                                    "first.OnDestroy", "second.OnDisable", "second.OnDestroy"));
    EXPECT_TRUE(world.roots().empty());
}

// Delayed destruction counts game time.
struct DelayedDestroy {
    double seconds;
    // A scale of 2 halves the number of frames a delay takes, and 0 stops it from running out.
    float scale;
    int aliveAfter;     // frames after which the object still lives
    int destroyedAfter;  // frames after which it is gone (0: never within 600)
};

class SceneDelayedDestroy : public SceneFixture, public ::testing::WithParamInterface<DelayedDestroy> {};

TEST_P(SceneDelayedDestroy, DestroysOnGameTime) {
    const DelayedDestroy& p = GetParam();
    world.time().SetTimeScale(p.scale);
    SceneProbe* doomed = Make("doomed");
    Ref<GameObject> ref(doomed->gameObject());
    // The rows imply 60 frames per second: 0.5 s takes 30 frames at scale 1 and 15 at scale 2, and
    // 0.3 s takes 18.
    world.Destroy(doomed->gameObject(), p.seconds);
    Steps(p.aliveAfter);
    EXPECT_TRUE(ref) << "destroyed too early";
    if (p.destroyedAfter == 0) {
        // Tops the run up to 600 frames. The row with scale 0 has used them all already, so
        // nothing is added there.
        Steps(600 - p.aliveAfter);
        EXPECT_TRUE(ref);
        return;
    }
    // In the remaining rows the difference is 1, so the object must vanish in exactly that frame.
    Steps(p.destroyedAfter - p.aliveAfter);
    EXPECT_FALSE(ref) << "not destroyed on time";
    EXPECT_TRUE(Has(log, "doomed.OnDestroy"));
}

INSTANTIATE_TEST_SUITE_P(Delays, SceneDelayedDestroy,
                         ::testing::Values(DelayedDestroy{0.5, 1, 29, 30}, DelayedDestroy{0.5, 2, 14, 15},
                                           DelayedDestroy{0.5, 0, 600, 0},
                                           DelayedDestroy{0.3, 1, 17, 18}));

TEST_F(SceneDestruction, DelayedDestroyOfAnInactiveObjectStillHappens) {
    SceneProbe* doomed = Make("doomed");
    Ref<GameObject> ref(doomed->gameObject());
    world.Destroy(doomed->gameObject(), 0.1);
    // The countdown must not depend on the object being active. At 60 frames per second 0.1 s is 6
    // frames, so ten are enough.
    doomed->gameObject()->SetActive(false);
    Steps(10);
    EXPECT_FALSE(ref);
}

using SceneComponents = SceneFixture;

TEST_F(SceneComponents, RemovedAtRunTimeWhileTheObjectLives) {
    GameObject* obj = world.CreateObject("obj");
    SceneProbe* gone = AddProbe(obj, "gone");
    SceneProbe* stays = AddProbe(obj, "stays");
    Ref<SceneProbe> ref(gone);
    world.Step();
    Take();
    // Given a component, Destroy takes just that one off. The handle and the component list change
    // at once, while OnDisable and OnDestroy wait for the end of the frame, after the other
    // probe's LateUpdate.
    world.Destroy(gone);
    EXPECT_FALSE(ref);
    EXPECT_EQ(obj->GetComponent<SceneProbe>(), stays);
    EXPECT_EQ(obj->components().size(), 1u);
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("stays.Update", "stays.LateUpdate", "gone.OnDisable", "gone.OnDestroy"));
    EXPECT_FALSE(obj->IsDestroyed());

    // RemoveComponent has the same outcome as destroying the component through the world,
    // including the delayed hooks.
    obj->RemoveComponent(stays);
    EXPECT_EQ(obj->GetComponent<SceneProbe>(), nullptr);
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("stays.OnDisable", "stays.OnDestroy"));
}

TEST_F(SceneComponents, DisabledBehaviourGetsNoFrameHooksButKeepsItsState) {
    SceneProbe* p = Make("p");
    p->SetEnabled(false);
    // Awake and OnEnable ran inside Make, and OnDisable follows at once when the flag is cleared,
    // not at the end of the frame.
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable"));
    Steps(3);
    EXPECT_THAT(log, IsEmpty()) << "no Start, Update or LateUpdate while disabled";
    EXPECT_FALSE(p->IsActiveAndEnabled());
    p->SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable"));
    world.Step();
    // Start was held back, not lost: it comes in the first frame in which the behaviour is
    // enabled.
    EXPECT_THAT(Take(), ElementsAre("p.Start", "p.Update", "p.LateUpdate"));
    p->SetEnabled(true);
    EXPECT_THAT(log, IsEmpty()) << "enabling an enabled behaviour is no change";
}

TEST_F(SceneComponents, DisabledBeforeAttachingAwakesWithoutOnEnable) {
    GameObject* obj = world.CreateObject("obj");
    auto owned = std::make_unique<SceneProbe>();
    // The label has to be set before attaching, because Awake runs inside AddComponent and is
    // recorded under it.
    owned->label = "p";
    owned->SetEnabled(false);  // a behaviour not on any object yet
    // AddComponent takes over ownership, so the raw pointer it returns is the one to use from here
    // on.
    auto* p = static_cast<SceneProbe*>(obj->AddComponent(std::move(owned)));
    EXPECT_THAT(Take(), ElementsAre("p.Awake"));
    world.Step();
    EXPECT_FALSE(p->started());
}

TEST_F(SceneComponents, BehaviourAddedToALiveObjectAwakesAtOnce) {
    GameObject* obj = world.CreateObject("obj");
    world.Step();
    // No build is open, so both hooks run before AddProbe returns.
    AddProbe(obj, "p");
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable"));
}

TEST_F(SceneComponents, DeactivationReachesDisabledBehavioursOnlyOnce) {
    SceneProbe* p = Make("p");
    p->SetEnabled(false);
    Take();
    p->gameObject()->SetActive(false);
    EXPECT_THAT(log, IsEmpty()) << "a disabled behaviour already had its OnDisable";
    // OnEnable needs both the behaviour's flag and an active object. Here the first becomes true
    // while the second is still false, so the hook runs when the object is activated.
    p->SetEnabled(true);
    EXPECT_THAT(log, IsEmpty()) << "enabled on an inactive object: OnEnable waits for activation";
    p->gameObject()->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable"));
}

using SceneLifeCycle = SceneFixture;

TEST_F(SceneLifeCycle, ApplicationPauseAndQuitReachEveryAwokenBehaviour) {
    Make("active");
    SceneProbe* disabled = Make("disabled");
    disabled->SetEnabled(false);
    SceneProbe* hidden = Make("hidden");
    hidden->gameObject()->SetActive(false);
    GameObject* neverShown = world.CreateObject("neverShown");
    neverShown->SetActive(false);
    // This probe's object has never been active, so it was never awoken and is missing from all
    // three lists below. disabled and hidden were awoken before being switched off and still get
    // the calls.
    AddProbe(neverShown, "unawoken");
    std::vector<std::string> engineQuit;
    world.AddQuitHook([&] { SceneProbe::Record("engine.Quit"); });
    world.Step();
    Take();

    world.SendApplicationPause(true);
    EXPECT_THAT(Take(), ElementsAre("active.Pause", "disabled.Pause", "hidden.Pause"));
    world.SendApplicationPause(false);
    EXPECT_THAT(Take(), ElementsAre("active.Resume", "disabled.Resume", "hidden.Resume"));
    world.SendApplicationQuit();
    EXPECT_THAT(Take(), ElementsAre("active.Quit", "disabled.Quit", "hidden.Quit", "engine.Quit"))
        << "behaviours first, then the engine's quit hooks (the final store write)";
}

TEST_F(SceneLifeCycle, RequestQuitIsAFlagForTheLoop) {
    EXPECT_FALSE(world.quitRequested());
    SceneProbe* p = Make("p");
    // The request is made in the middle of a frame and does not cut it short; whoever calls Step
    // has to read the flag and stop.
    p->onUpdate = [&](SceneProbe&) { world.RequestQuit(); };
    world.Step();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_TRUE(Has(log, "p.LateUpdate")) << "the frame finishes";
}

TEST_F(SceneLifeCycle, CurrentWorldIsTheNewestLiveOne) {
    EXPECT_EQ(World::Current(), &world);
    auto second = std::make_unique<World>();
    auto third = std::make_unique<World>();
    EXPECT_EQ(World::Current(), third.get());
    // The world removed is neither the newest nor the oldest. Current must stay on third and later
    // fall back to the fixture's world, so remembering just one previous world would not do.
    second.reset();  // out of order
    EXPECT_EQ(World::Current(), third.get());
    third.reset();
    EXPECT_EQ(World::Current(), &world);
}

// The frame order is fixed; every phase records itself.
TEST(SceneFrame, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> log;
    // The probe log is a static pointer and this test does not use the fixture, so it sets the
    // pointer here and clears it before the world goes. Teardown then records nothing.
    SceneProbe::log = &log;
    {
        World world;
        world.SetSceneBuilder([&](World&, const std::string& name) {
            SceneProbe::Record("build." + name);
            return true;
        });
        // The list is in frame order but is walked backwards, with a signed index because the loop
        // ends by going below zero.
        const std::pair<Phase, const char*> phases[] = {
            {Phase::PlatformEvents, "PlatformEvents"}, {Phase::InputEdges, "InputEdges"},
            {Phase::Widgets, "Widgets"},               {Phase::Physics, "Physics"},
            {Phase::Animators, "Animators"},           {Phase::Tweens, "Tweens"},
            {Phase::AudioSync, "AudioSync"},           {Phase::StoreWrite, "StoreWrite"},
            {Phase::Render, "Render"}};
        // Registered in reverse: the phase, not the registration, decides the order.
        for (int i = static_cast<int>(std::size(phases)) - 1; i >= 0; --i)
            world.AddPhaseHook(phases[i].first, [name = phases[i].second] { SceneProbe::Record(name); });

        GameObject* obj = world.CreateObject("p");
        // The scene load requested in this frame would otherwise destroy p, add its closing hooks
        // to the log and leave the pointer used after the Step dangling.
        world.DontDestroyOnLoad(obj);
        auto* p = static_cast<SceneProbe*>(obj->AddComponent(std::make_unique<SceneProbe>()));
        p->label = "p";
        GameObject* victim = world.CreateObject("victim");
        auto* v = static_cast<SceneProbe*>(victim->AddComponent(std::make_unique<SceneProbe>()));
        v->label = "victim";
        // Being disabled keeps the victim out of Start and Update. It has its OnDisable here
        // already, so its destruction adds just OnDestroy to the frame.
        v->SetEnabled(false);
        p->WaitAndDo(0, [] { SceneProbe::Record("wait"); });
        p->onUpdate = [&](SceneProbe&) {
            // Destruction and scene load are both requested during Update but take effect later:
            // the log shows them after AudioSync and before StoreWrite, with the destroy hook
            // ahead of the new scene's build.
            world.Destroy(victim);
            world.LoadScene("Next");
        };
        // Drops what attaching and disabling the two probes recorded, so that the comparison
        // covers exactly one frame.
        log.clear();
        world.Step();
        // The zero wait lands right after Update and before Physics, and LateUpdate follows
        // Tweens, so it sees what physics, animators and tweens did in this frame.
        EXPECT_THAT(log, ElementsAre("PlatformEvents", "InputEdges", "Widgets", "p.Start", "p.Update", "wait",
                                     "Physics", "Animators", "Tweens", "p.LateUpdate", "AudioSync",
                                     "victim.OnDestroy", "build.Next", "StoreWrite", "Render"));
        p->onUpdate = nullptr;
        SceneProbe::log = nullptr;
    }
}

}  // namespace
}  // namespace kv::test
