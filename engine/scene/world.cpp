/*
 * Owns the game objects and drives the frame: hooks, behaviour callbacks, timers, destruction and
 * scene changes, in the order set by Step. Destroying only marks and queues; memory is released in
 * FlushDestroyed, so raw pointers in behaviours_ and allComponents_ stay usable while callbacks
 * create and destroy. Between BeginBuild and EndBuild new objects are held back, then woken
 * together. Start follows in a later frame than Awake, and Update and LateUpdate reach only
 * started behaviours.
 */
#include "engine/scene/world.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/log.hpp"

namespace kv {
namespace {
// Live worlds, oldest first: tests make worlds of their own next to a long-lived one.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

// During a pass the entry is only marked, and Run sweeps it out at the end. Returns false for an
// unknown id or one already removed.
template <class... Args>
bool World::HookList<Args...>::Remove(uint64_t id) {
    for (auto& e : entries)
        if (e->id == id && !e->removed) {
            e->removed = true;
            // Erasing under a running pass would shift the entries it has yet to visit.
            if (running == 0) std::erase_if(entries, [](const std::shared_ptr<Entry>& x) { return x->removed; });
            return true;
        }
    return false;
}

template <class... Args>
void World::HookList<Args...>::Run(Args... args) {
    ++running;
    // The size is read again on each turn, so an entry appended by a hook runs in this same pass.
    for (size_t i = 0; i < entries.size(); ++i) {
        // The copy keeps the entry alive while its function runs, even if the vector reallocates.
        std::shared_ptr<Entry> e = entries[i];
        if (!e->removed) e->fn(args...);
    }
    // A hook may start the same list again; only the outermost pass sweeps, as an inner one would
    // shift entries under it.
    if (--running == 0) std::erase_if(entries, [](const std::shared_ptr<Entry>& x) { return x->removed; });
}

World::World() : timers_(time_), gameplayRandom_(1, 1), cosmeticRandom_(1, 2) {
    LiveWorlds().push_back(this);
    clock_.UseSystem();
}

World::~World() {
    Clear();
    // Services go last, newest first: components may reach them while being destroyed.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        // The slot is emptied before the service is destroyed, so the table does not hold a
        // dangling pointer while its destructor runs.
        if (it->second < serviceSlots_.size()) serviceSlots_[it->second] = nullptr;
        services_.erase(it->first);
    }
    std::erase(LiveWorlds(), this);
}

size_t World::NextServiceId() {
    static std::atomic<size_t> next{0};
    return next++;
}

// The newest live world; when it is destroyed, the one made before it becomes current again.
World* World::Current() {
    auto& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

// Compares addresses without dereferencing `w`, so it may be asked about a world that is already
// gone.
bool World::IsLive(const World* w) {
    auto& worlds = LiveWorlds();
    return w && std::find(worlds.begin(), worlds.end(), w) != worlds.end();
}

// The generators share the seed but differ in the second argument and keep separate state, so
// cosmetic draws do not shift the gameplay sequence.
void World::Seed(uint64_t seed) {
    gameplayRandom_.Seed(seed, 1);
    cosmeticRandom_.Seed(seed, 2);
}

// Objects ---------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* obj = owned.get();
    objects_.push_back(std::move(owned));
    // While a build is open the object waits in pendingAwake_ for the outermost EndBuild.
    if (buildDepth_ > 0) {
        obj->building_ = true;
        pendingAwake_.push_back(obj);
    }
    // A destroyed parent counts as none: the object becomes a root.
    if (parent && !parent->IsDestroyed()) {
        obj->parent_ = parent;
        parent->children_.push_back(obj);
        // Under an inactive parent the object begins inactive, so EndBuild passes it over and its
        // Awake waits for OnActivated.
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(obj);
    }
    return obj;
}

void World::BeginBuild() { ++buildDepth_; }

// Builds nest: with two open, the first EndBuild only lowers the depth and the second one wakes
// the objects of both.
void World::EndBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Swapped out first, so an Awake that opens a build of its own starts with an empty list.
    built.swap(pendingAwake_);
    // Every flag is cleared before the first Awake; otherwise NotifyBehaviourEnabled would ignore
    // an Awake that enables a behaviour on a later object of this batch.
    for (GameObject* o : built) o->building_ = false;
    // Tested per object at its turn, since an earlier Awake may have destroyed or deactivated it.
    for (GameObject* o : built)
        if (!o->IsDestroyed() && o->activeInHierarchy_) AwakeObject(o);
}

void World::RegisterComponent(Component* c) {
    allComponents_.push_back(c);
    // The frame loop walks behaviours only, without a cast per component per phase.
    if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
    if (!componentHooks_.entries.empty()) componentHooks_.Run(c);
}

// The hook is called for components already present before this returns, so it can run before the
// caller holds its id.
HookId World::AddComponentHook(std::function<void(Component*)> hook) {
    const uint64_t id = nextHookId_++;
    componentHooks_.Add(id, hook);
    // Components the existing ones create from the hook are reported once, by RegisterComponent.
    const size_t n = allComponents_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = allComponents_[i];
        if (!c->IsDestroyed()) hook(c);
    }
    return HookId{id};
}

bool World::RemoveComponentHook(HookId id) { return componentHooks_.Remove(id.value); }

// Awake runs once, even for a disabled behaviour; OnEnable waits until both the object is active
// and the behaviour enabled.
void World::WakeBehaviour(Behaviour* b) {
    if (!b->awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        b->awoken_ = true;
        b->awakeFrame_ = time_.FrameCount();
        b->Awake();
    }
    // Everything is read afresh here, because Awake may have destroyed, deactivated or disabled
    // its own behaviour.
    GameObject* obj = b->gameObject();
    if (!b->IsDestroyed() && !obj->IsDestroyed() && obj->activeInHierarchy_ && b->enabled() &&
        !b->enableNotified_) {
        b->enableNotified_ = true;
        b->OnEnable();
    }
}

void World::AwakeObject(GameObject* obj) {
    // Awake then OnEnable per behaviour, in component order. Destroying the object in a hook
    // skips the siblings that have not run yet; the rest of the hook itself still runs.
    std::vector<Behaviour*> list;
    // Copied first, as a hook may add or remove components while the calls are running.
    for (auto& c : obj->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.push_back(b);
    for (Behaviour* b : list) {
        if (obj->IsDestroyed() || !obj->activeInHierarchy_) return;
        if (b->IsDestroyed()) continue;
        WakeBehaviour(b);
    }
}

void World::OnActivated(GameObject* obj) { AwakeObject(obj); }

void World::OnDeactivated(GameObject* obj) {
    std::vector<Behaviour*> list;
    for (auto& c : obj->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.push_back(b);
    // enableNotified_ pairs the two hooks: OnDisable goes only to a behaviour that has had its
    // OnEnable, and once for each.
    for (Behaviour* b : list)
        if (!b->IsDestroyed() && b->enableNotified_) {
            b->enableNotified_ = false;
            b->OnDisable();
        }
}

void World::NotifyBehaviourEnabled(Behaviour* b, bool on) {
    GameObject* obj = b->gameObject();
    // Nothing is lost by returning: when the object is woken later, WakeBehaviour reads enabled()
    // for itself.
    if (!obj || obj->IsDestroyed() || obj->building_ || !obj->activeInHierarchy_) return;
    if (on) {
        WakeBehaviour(b);
    } else if (b->enableNotified_) {
        b->enableNotified_ = false;
        b->OnDisable();
    }
}

void World::AttachRoot(GameObject* obj) { roots_.push_back(obj); }

void World::DetachRoot(GameObject* obj) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end());
}

void World::MarkDestroyedTree(GameObject* obj) {
    obj->MarkDestroyed();
    for (auto& c : obj->components_) c->MarkDestroyed();
    for (auto* ch : obj->children_) MarkDestroyedTree(ch);
}

void World::Destroy(Object* target) {
    if (!target || target->IsDestroyed()) return;
    if (auto* obj = dynamic_cast<GameObject*>(target)) {
        obj->Detach();
        MarkDestroyedTree(obj);
        // Only the top object is queued. FlushDestroyed reaches the rest through children_, which
        // marking leaves intact.
        destroyQueue_.push_back(obj);
        compactNeeded_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->gameObject()) c->gameObject()->RemoveComponent(c);
    }
}

void World::Destroy(GameObject* target, double seconds) {
    if (!target || target->IsDestroyed()) return;
    if (seconds <= 0) {
        Destroy(target);
        return;
    }
    // Holds a Ref and not a raw pointer, as the object may be gone by another route when the timer
    // fires; Get() is then null.
    Ref<GameObject> ref(target);
    timers_.AddObjectTimer(target, seconds, [this, ref] {
        if (auto* o = ref.Get()) Destroy(o);
    });
}

// Takes ownership and keeps the component allocated until the flush, so it can be removed from
// within one of its own methods.
void World::QueueFree(std::unique_ptr<Component> c) {
    c->MarkDestroyed();
    freeQueue_.push_back(std::move(c));
    compactNeeded_ = true;
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return;
    // The flag goes on the root because DoSceneLoad looks at roots only; the whole tree is
    // therefore kept, not just `obj`.
    obj->root()->dontDestroyOnLoad_ = true;
}

// Parents come before their children and siblings in list order. Inactive objects are found too,
// unlike in the tag searches.
static GameObject* FindDepthFirst(GameObject* o, std::string_view name) {
    if (o->name() == name) return o;
    for (auto* c : o->children())
        if (auto* f = FindDepthFirst(c, name)) return f;
    return nullptr;
}

GameObject* World::FindByName(std::string_view name) const {
    for (auto* r : roots_)
        if (auto* f = FindDepthFirst(r, name)) return f;
    return nullptr;
}

static void CollectTag(GameObject* o, std::string_view tag, std::vector<GameObject*>& out, bool first) {
    // An inactive object hides its whole subtree, so the walk need not go further down.
    if (!o->activeInHierarchy()) return;
    if (o->tag() == tag) {
        out.push_back(o);
        if (first) return;
    }
    for (auto* c : o->children()) {
        CollectTag(c, tag, out, first);
        if (first && !out.empty()) return;
    }
}

GameObject* World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* r : roots_) {
        CollectTag(r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* r : roots_) CollectTag(r, tag, out, false);
    return out;
}

// Messages --------------------------------------------------------------------------------

namespace {
// Disabled behaviours receive messages too; only destroyed ones and inactive objects are left out.
// The result tells whether a method of that name was found.
template <class F>
bool Dispatch(GameObject* obj, std::string_view method, F&& call) {
    if (!obj || obj->IsDestroyed() || !obj->activeInHierarchy()) return false;
    // The receivers are taken first (a call may add or remove components); most messages have
    // none or one, so they fit on the stack. Physics sends a few hundred a frame.
    struct Receiver {
        Behaviour* behaviour;
        const MethodInfo* method;
    };
    constexpr size_t kInline = 8;
    Receiver inline_[kInline];
    std::vector<Receiver> overflow;
    size_t count = 0;
    for (auto& c : obj->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || b->IsDestroyed()) continue;
        const MethodInfo* m = b->Type().FindMethod(method);
        if (!m) continue;
        if (count < kInline) {
            inline_[count] = {b, m};
        } else {
            // The ninth receiver moves the first eight from the stack into the vector, so the
            // calls below walk one contiguous list in component order.
            if (overflow.empty()) overflow.assign(inline_, inline_ + kInline);
            overflow.push_back({b, m});
        }
        ++count;
    }
    const Receiver* list = overflow.empty() ? inline_ : overflow.data();
    // An earlier receiver may have destroyed a later one; its memory lasts until the flush, so the
    // flag can still be read.
    for (size_t i = 0; i < count; ++i)
        if (!list[i].behaviour->IsDestroyed()) call(*list[i].method, list[i].behaviour);
    return count > 0;
}
}  // namespace

bool World::SendMessage(GameObject* obj, std::string_view method) {
    // A method registered with a parameter runs as well, through its `call` wrapper: a float
    // becomes 0, an object null.
    return Dispatch(obj, method, [](const MethodInfo& m, Behaviour* b) {
        if (m.call) m.call(b);
    });
}

bool World::SendMessage(GameObject* obj, std::string_view method, float arg) {
    return Dispatch(obj, method, [arg](const MethodInfo& m, Behaviour* b) {
        // A receiver that takes no float still runs, with the argument dropped; one that takes an
        // object gets null.
        if (m.callFloat)
            m.callFloat(b, arg);
        else if (m.call)
            m.call(b);
    });
}

bool World::SendMessage(GameObject* obj, std::string_view method, GameObject* arg) {
    return Dispatch(obj, method, [arg](const MethodInfo& m, Behaviour* b) {
        if (m.callObject)
            m.callObject(b, arg);
        else if (m.call)
            m.call(b);
    });
}

// Frame -----------------------------------------------------------------------------------

HookId World::AddPhaseHook(Phase phase, std::function<void()> hook) {
    const uint64_t id = nextHookId_++;
    hooks_[static_cast<int>(phase)].Add(id, std::move(hook));
    return HookId{id};
}

bool World::RemovePhaseHook(HookId id) {
    if (!id) return false;
    // Hook ids come from one counter shared by all lists, so at most one list can match, and the
    // id of a pause or quit hook matches none here.
    for (auto& list : hooks_)
        if (list.Remove(id.value)) return true;
    return false;
}

size_t World::PhaseHookCount(Phase phase) const {
    const auto& entries = hooks_[static_cast<int>(phase)].entries;
    // Entries removed during a running pass are still in the list, hence the filter.
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(),
                                             [](const auto& e) { return !e->removed; }));
}

void World::RunPhase(Phase p) { hooks_[static_cast<int>(p)].Run(); }

void World::RunStart() {
    // Only behaviours that woke up in an earlier frame start: whatever a frame creates, in any
    // phase, starts in the next one, after its creator had the rest of the frame to set fields.
    const uint64_t frame = time_.FrameCount();
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour skipped for being disabled or inactive is looked at again each frame and
        // starts once it qualifies.
        if (b->started_ || !b->awoken_ || b->awakeFrame_ >= frame || b->IsDestroyed() || !b->enabled()) continue;
        GameObject* o = b->gameObject();
        if (o->building_ || !o->activeInHierarchy_) continue;
        b->started_ = true;
        b->Start();
    }
}

void World::RunUpdate(bool late) {
    // Behaviours added meanwhile wait for their Start; indices stay valid as the list only grows.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // RunStart comes earlier in Step, so a behaviour's first Update falls in the same frame as
        // its Start, unless it was destroyed, disabled or deactivated in between.
        if (!b->started_ || b->IsDestroyed() || !b->enabled()) continue;
        if (!b->gameObject()->activeInHierarchy_) continue;
        if (late)
            b->LateUpdate();
        else
            b->Update();
    }
}

void World::FlushDestroyed() {
    // Hooks may destroy more; run until nothing is left, then free everything at once.
    std::vector<std::unique_ptr<GameObject>> freeObjects;
    std::vector<std::unique_ptr<Component>> freeComponents;
    // OnDisable comes before OnDestroy, and a behaviour that never woke gets neither; OnDetached
    // goes to every component.
    auto hooksOf = [](Component* c) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (b->enableNotified_) {
                b->enableNotified_ = false;
                b->OnDisable();
            }
            if (b->awoken_) b->OnDestroy();
        }
        c->OnDetached();
    };
    while (!destroyQueue_.empty() || !freeQueue_.empty()) {
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        for (GameObject* root : objs) {
            // The tree is listed before any hook runs, so a hook that changes children_ cannot
            // upset the walk.
            std::vector<GameObject*> tree;
            auto collect = [&](auto&& self, GameObject* o) -> void {
                tree.push_back(o);
                for (auto* c : o->children_) self(self, c);
            };
            collect(collect, root);
            for (GameObject* o : tree)
                for (size_t i = 0; i < o->components_.size(); ++i) hooksOf(o->components_[i].get());
        }
        std::vector<std::unique_ptr<Component>> comps;
        comps.swap(freeQueue_);
        for (auto& c : comps) hooksOf(c.get());
        // Parked, not freed: a later hook, perhaps in another round, may still hold a pointer to
        // this component.
        for (auto& c : comps) freeComponents.push_back(std::move(c));
    }
    // Spares the sweeps below in frames where nothing was destroyed.
    if (!compactNeeded_) return;
    compactNeeded_ = false;
    // The raw pointer lists are purged before anything is freed, because the test itself reads the
    // object behind each pointer.
    std::erase_if(allComponents_, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(behaviours_, [](Behaviour* b) { return b->IsDestroyed(); });
    std::erase_if(pendingAwake_, [](GameObject* o) { return o->IsDestroyed(); });
    // Moving out leaves nulls, which the next statement erases; descendants are caught here
    // through their own marks.
    for (auto& o : objects_)
        if (o->IsDestroyed()) freeObjects.push_back(std::move(o));
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    // Components of freed objects die with them; removed components die here.
    freeComponents.clear();
    freeObjects.clear();
}

void World::Step() {
    inStep_ = true;
    time_.BeginFrame();
    RunPhase(Phase::PlatformEvents);
    RunPhase(Phase::InputEdges);
    RunPhase(Phase::Widgets);
    if (buildDepth_ == 0 && !pendingAwake_.empty()) {
        // EndBuild does nothing at depth 0, so the depth is raised to 1 for it to take down again
        // and wake those waiting.
        buildDepth_ = 1;
        EndBuild();
    }
    RunStart();
    RunUpdate(false);
    // Timers fire after Update and before the physics phase, so LateUpdate and rendering see their
    // effects in the same frame.
    timers_.Run();
    RunPhase(Phase::Physics);
    RunPhase(Phase::Animators);
    RunPhase(Phase::Tweens);
    RunUpdate(true);
    RunPhase(Phase::AudioSync);
    // Comes after the last behaviour callbacks and before rendering, so what was destroyed this
    // frame is freed before it could be drawn.
    FlushDestroyed();
    if (!pendingScene_.empty()) {
        std::string name;
        // Emptied before loading, so a LoadScene call made during the load is kept for the next
        // frame. The new scene is rendered in this frame already, awake but not started.
        name.swap(pendingScene_);
        if (!DoSceneLoad(name)) Log::Error("scene \"" + name + "\" could not be loaded");
    }
    RunPhase(Phase::StoreWrite);
    RunPhase(Phase::Render);
    inStep_ = false;
}

// Scenes ----------------------------------------------------------------------------------

void World::LoadScene(std::string name) { pendingScene_ = std::move(name); }

bool World::DoSceneLoad(const std::string& name) {
    // The old scene goes down whole (OnDisable, OnDestroy, its timers with it) before the new one
    // is built, so nothing of the new scene sees a half-dead old one.
    std::vector<GameObject*> old;
    // Gathered first, since Destroy detaches each root and would change roots_ under the loop.
    for (auto* r : roots_)
        if (!r->dontDestroyOnLoad_) old.push_back(r);
    for (auto* r : old) Destroy(r);
    // Flushed here and not at the end of the frame, so that the old scene's OnDestroy calls are
    // over before the builder runs.
    FlushDestroyed();
    sceneName_ = name;
    bool ok = false;
    if (sceneBuilder_) {
        // Within the build no Awake runs, so when the first one does, the objects of the scene all
        // exist and can be looked up.
        BeginBuild();
        ok = sceneBuilder_(*this, name);
        EndBuild();
    }
    // Runs even when the builder failed or none is set.
    for (size_t i = 0; i < sceneLoadedHooks_.size(); ++i) sceneLoadedHooks_[i](name);
    return ok;
}

bool World::LoadSceneNow(const std::string& name) {
    if (!sceneBuilder_) return false;
    // During a frame the load is only queued, so true means accepted; a failure then shows up as
    // the error logged by Step. Outside a frame the builder's own result is returned.
    if (inStep_) {
        LoadScene(name);
        return true;
    }
    return DoSceneLoad(name);
}

void World::AddSceneLoadedHook(std::function<void(const std::string&)> hook) {
    sceneLoadedHooks_.push_back(std::move(hook));
}

// Application life cycle ----------------------------------------------------------------------

void World::SendApplicationPause(bool paused) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Goes to disabled behaviours and inactive objects too, unlike Update; having woken is
        // enough.
        if (b->awoken_ && !b->IsDestroyed()) b->OnApplicationPause(paused);
    }
    pauseHooks_.Run(paused);
}

HookId World::AddPauseHook(std::function<void(bool paused)> hook) {
    const uint64_t id = nextHookId_++;
    pauseHooks_.Add(id, std::move(hook));
    return HookId{id};
}

void World::SendApplicationQuit() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_ && !b->IsDestroyed()) b->OnApplicationQuit();
    }
    // Behaviours come first, then the ordinary hooks, then those added with QuitOrder::Last, which
    // can thus count on the others having finished.
    quitHooks_.Run();
    lastQuitHooks_.Run();
}

HookId World::AddQuitHook(std::function<void()> hook, QuitOrder order) {
    const uint64_t id = nextHookId_++;
    (order == QuitOrder::Last ? lastQuitHooks_ : quitHooks_).Add(id, std::move(hook));
    return HookId{id};
}

void World::Clear() {
    // An OnDestroy may create objects (an effect, a replacement); a few rounds take those too.
    for (int round = 0; round < 4 && !roots_.empty(); ++round) {
        // Takes every root, including those flagged to outlive a scene load. The limit of four
        // rounds ends the loop even if each OnDestroy creates a replacement.
        std::vector<GameObject*> all(roots_.begin(), roots_.end());
        for (auto* r : all) Destroy(r);
        FlushDestroyed();
    }
    // Cleared after the objects, so timers started by their OnDestroy go as well.
    timers_.Clear();
    pendingScene_.clear();
}

}  // namespace kv
