#pragma once
// The running game: the scene tree, the clocks, timers, random streams, engine services and the
// fixed-step frame. One frame runs, in this order:
//   platform events -> input edges -> widget presses, drags and clicks
//   -> pending Awake/OnEnable -> Start (creation order) -> Update (creation order)
//   -> due waits and timers -> physics step and queued contacts -> animators
//   -> tweens and springs -> LateUpdate -> audio mute sync -> deferred destruction
//   -> scene load if asked -> store write if dirty -> render
// Engine modules plug into their phase with AddPhaseHook; the behaviour phases are built in.
// "Pending Awake/OnEnable" is empty in practice: a finished build or an activation wakes its
// behaviours at once, and Start waits for the frame after that.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/random/random.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/timer_service.hpp"
#include "engine/time/time.hpp"
#include "engine/time/wall_clock.hpp"

namespace kv {

enum class Phase {
    PlatformEvents,
    InputEdges,
    Widgets,
    Physics,
    Animators,
    Tweens,
    AudioSync,
    StoreWrite,
    Render,
    Count
};

// Names a hook added to the world, for taking it out again. Zero is no hook.
struct HookId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const HookId&) const = default;
};

// Where a quit hook runs: Last hooks run after every Normal one whatever the install order (the
// preference store's final write), each group in install order.
enum class QuitOrder { Normal, Last };

// Builds a named scene into the world; returns false when the scene does not exist or is bad.
using SceneBuilder = std::function<bool(World&, const std::string& name)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this process (the newest one alive, whatever order others die in), for
    // class-wide helpers.
    static World* Current();
    // Whether `w` is a world that has not been destroyed, for drivers that may outlive theirs.
    static bool IsLive(const World* w);

    // Objects --------------------------------------------------------------------------
    // A new, empty, active object (under `parent`, or a root). Under a destroyed parent it is a
    // live root: returning a destroyed object instead would make AddComponent on it return null
    // and a template instanced there fail as broken content, for a caller that cannot tell.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Tree building: hooks of objects created between Begin and End wait; End runs Awake and
    // OnEnable in creation (file) order for the active ones. Nests.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    // Destroys an object (with its children) or a component. It leaves its parent at once and
    // every handle to it reads empty; OnDisable/OnDestroy run at the end of the frame.
    void Destroy(Object* target);
    // Destroys later, on game time.
    void Destroy(GameObject* target, double seconds);
    void DontDestroyOnLoad(GameObject* obj);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Depth first over every root in root order, each object before its children, inactive
    // objects included; survivors of scene loads are searched too; destroyed ones never.
    GameObject* FindByName(std::string_view name) const;
    // Active objects only, in the same depth-first order; survivors included.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Behaviours/components of live objects in creation order, survivors included; active and
    // enabled only unless asked.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : allComponents_)
            if (c && !c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c))
                    if (includeInactive || c->IsActiveAndEnabled()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : allComponents_)
            if (c && !c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c))
                    if (includeInactive || c->IsActiveAndEnabled()) out.push_back(t);
        return out;
    }

    // Messages: calls `method` on every behaviour of an active object that has it (disabled
    // behaviours included), in component order; an inactive or destroyed object gets nothing, and
    // a behaviour destroyed by an earlier one is skipped. A method taking no argument also
    // answers the float and object forms. Returns whether any behaviour received it. Method
    // lookups are cached per type, misses too.
    static bool SendMessage(GameObject* obj, std::string_view method);
    static bool SendMessage(GameObject* obj, std::string_view method, float arg);
    static bool SendMessage(GameObject* obj, std::string_view method, GameObject* arg);

    // Time and randomness --------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    WallClock& clock() { return clock_; }
    TimerService& timers() { return timers_; }
    Random& random() { return gameplayRandom_; }
    Random& cosmeticRandom() { return cosmeticRandom_; }
    void Seed(uint64_t seed);

    // Services: engine modules own one instance each, found by type. Looked up many times a
    // frame, so each type gets a small number once and the lookup is an index.
    template <class T>
    T* Service() const {
        const size_t id = ServiceId<T>();
        return id < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[id]) : nullptr;
    }
    template <class T>
    T* AddService(std::unique_ptr<T> s) {
        T* p = s.get();
        const size_t id = ServiceId<T>();
        services_[typeid(T)] = std::shared_ptr<void>(std::move(s));
        serviceOrder_.emplace_back(typeid(T), id);
        if (serviceSlots_.size() <= id) serviceSlots_.resize(id + 1, nullptr);
        serviceSlots_[id] = p;
        return p;
    }
    template <class T, class... A>
    T* EmplaceService(A&&... args) {
        return AddService(std::make_unique<T>(std::forward<A>(args)...));
    }

    // Frame ----------------------------------------------------------------------------
    // Hooks of a phase run in the order added; one added while its phase runs runs in that pass.
    HookId AddPhaseHook(Phase phase, std::function<void()> hook);
    // Safe from inside any hook, itself included: a removed hook does not run again, not even
    // later in the pass under way. False when there is no such hook.
    bool RemovePhaseHook(HookId id);
    size_t PhaseHookCount(Phase phase) const;
    // Called with every component that joins an object, before its OnAttached; at once with
    // every live one, inactive included, in creation order. Systems keeping lists use it to catch
    // components made before they were installed.
    HookId AddComponentHook(std::function<void(Component*)> hook);
    bool RemoveComponentHook(HookId id);
    void Step();
    uint64_t FrameCount() const { return time_.FrameCount(); }

    // Scenes ---------------------------------------------------------------------------
    void SetSceneBuilder(SceneBuilder b) { sceneBuilder_ = std::move(b); }
    // Takes effect at the end of the frame in which it was asked for.
    void LoadScene(std::string name);
    // Loads now (start-up and tests); returns false when the builder failed. Asked from inside
    // a frame it acts as LoadScene: the old scene cannot be freed under a running hook.
    bool LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    // Called after every scene load (systems reset per-scene state).
    void AddSceneLoadedHook(std::function<void(const std::string&)> hook);

    // Application life cycle ---------------------------------------------------------------
    // Both reach every awoken, live behaviour in creation order, on inactive objects and
    // disabled ones too.
    // Behaviours first, then the engine's pause hooks (phones kill a paused app without a quit,
    // so the store writes here).
    void SendApplicationPause(bool paused);
    HookId AddPauseHook(std::function<void(bool paused)> hook);
    // Behaviours first, then the engine's Normal quit hooks, then the Last ones.
    void SendApplicationQuit();
    HookId AddQuitHook(std::function<void()> hook, QuitOrder order = QuitOrder::Normal);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Destroys every object now (end of a test, end of the process); never from a hook.
    void Clear();

    // Internal: used by GameObject.
    void RegisterComponent(Component* c);
    // Awake (once) and OnEnable (when enabled on an active object).
    void WakeBehaviour(Behaviour* b);
    void OnActivated(GameObject* obj);
    void OnDeactivated(GameObject* obj);
    void NotifyBehaviourEnabled(Behaviour* b, bool on);
    void AttachRoot(GameObject* obj);
    void DetachRoot(GameObject* obj);
    void QueueFree(std::unique_ptr<Component> c);

private:
    // Hooks that may be added and removed while they run. A running hook is kept alive by the
    // pass, so removing itself does not free the function under its feet.
    template <class... Args>
    struct HookList {
        struct Entry {
            uint64_t id = 0;
            std::function<void(Args...)> fn;
            bool removed = false;
        };
        std::vector<std::shared_ptr<Entry>> entries;
        int running = 0;

        void Add(uint64_t id, std::function<void(Args...)> fn) {
            entries.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), false}));
        }
        bool Remove(uint64_t id);
        void Run(Args... args);
    };

    void AwakeTree(GameObject* obj);
    void AwakeObject(GameObject* obj);
    void EnableTree(GameObject* obj);
    void DisableTree(GameObject* obj);
    void MarkDestroyedTree(GameObject* obj);
    void RunStart();
    void RunUpdate(bool late);
    void RunPhase(Phase p);
    void FlushDestroyed();
    bool DoSceneLoad(const std::string& name);
    void CompactComponents();

    Time time_;
    WallClock clock_;
    TimerService timers_;
    Random gameplayRandom_;
    Random cosmeticRandom_;
    template <class T>
    static size_t ServiceId() {
        static const size_t id = NextServiceId();
        return id;
    }
    static size_t NextServiceId();

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::pair<std::type_index, size_t>> serviceOrder_;
    std::vector<void*> serviceSlots_;  // by ServiceId; null when absent
    HookList<> hooks_[static_cast<int>(Phase::Count)];
    HookList<Component*> componentHooks_;
    HookList<bool> pauseHooks_;
    HookList<> quitHooks_;
    HookList<> lastQuitHooks_;
    uint64_t nextHookId_ = 1;
    std::vector<std::function<void(const std::string&)>> sceneLoadedHooks_;

    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> objects_;   // owner of every live object
    std::vector<Component*> allComponents_;              // creation order; dead ones compacted
    std::vector<Behaviour*> behaviours_;                 // the behaviours among them, same order
    std::vector<GameObject*> destroyQueue_;              // destroyed trees awaiting hooks
    std::vector<std::unique_ptr<Component>> freeQueue_;  // removed components awaiting hooks
    std::vector<GameObject*> pendingAwake_;              // built trees awaiting Awake
    int buildDepth_ = 0;
    bool compactNeeded_ = false;

    SceneBuilder sceneBuilder_;
    std::string sceneName_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool inStep_ = false;
};

}  // namespace kv
