// One logic frame of the object model (World::Step) on a battle-sized tree without physics:
// walkers that move along their own axis every frame, with children, short waits that chain
// into new waits, and repeating timers, as the game's units, enemies and panels do.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/world.hpp"

namespace {

using kv::GameObject;

// An enemy: walks along its own x every frame and wraps at the field's left edge.
class BenchWalker : public kv::Behaviour {
    KV_COMPONENT(BenchWalker)
public:
    void Update() override {
        kv::Transform& t = transform();
        t.TranslateAlongRight(-step);
        if (t.position().x < -2) t.TranslateAlongRight(4);
    }
    float step = 0.003f;
};

// A unit: re-arms a short wait (an attack cooldown), and a 1 s repeating refresh.
class BenchShooter : public kv::Behaviour {
    KV_COMPONENT(BenchShooter)
public:
    void Start() override {
        Arm();
        InvokeRepeating("Refresh", 0.5, 1.0);
    }
    void Arm() {
        WaitAndDo(cooldown, [this] {
            ++shots;
            Arm();
        });
    }
    void Refresh() { ++refreshes; }
    double cooldown = 0.25;
    static inline uint64_t shots = 0, refreshes = 0;
};

}  // namespace

KV_REGISTER_TYPE(BenchWalker, kv::Behaviour) {}
KV_REGISTER_TYPE(BenchShooter, kv::Behaviour) { t.Method("Refresh", &BenchShooter::Refresh); }

namespace {

// Root -> groups -> 45 units (each with a muzzle child) and 450 enemies (each with an overlay
// and a weapon child), about 1,500 objects, chains up to four deep.
void BM_WorldStep(benchmark::State& state) {
    kv::World world;
    GameObject* root = world.CreateObject("Gameplay Root");
    root->transform().SetLocalPosition({-16.0f / 9.0f, -1.0f, 0});
    root->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
    GameObject* units = world.CreateObject("Units", root);
    GameObject* enemies = world.CreateObject("Enemies", root);
    size_t objects = 3;
    for (int i = 0; i < 45; ++i) {
        GameObject* u = world.CreateObject("Unit", units);
        u->transform().SetLocalPosition({100 + 110.0f * static_cast<float>(i / 5), 120 + 120.0f * static_cast<float>(i % 5), 0});
        auto* s = u->AddComponent<BenchShooter>();
        s->cooldown = 0.2 + 0.01 * i;
        world.CreateObject("Muzzle", u)->transform().SetLocalPosition({55, 0, 0});
        objects += 2;
    }
    for (int i = 0; i < 450; ++i) {
        GameObject* e = world.CreateObject("Enemy", enemies);
        e->transform().SetLocalPosition({1100 + 20.0f * static_cast<float>(i / 5), 120 + 120.0f * static_cast<float>(i % 5), 0});
        e->transform().SetLocalRotation(i % 9 == 0 ? 10.0f : 0.0f);
        e->AddComponent<BenchWalker>()->step = 0.002f + 0.00001f * static_cast<float>(i % 7);
        GameObject* overlay = world.CreateObject("Overlay", e);
        overlay->transform().SetLocalPosition({0, 60, -1});
        GameObject* weapon = world.CreateObject("Weapon", e);
        weapon->transform().SetLocalPosition({-30, 0, 0});
        weapon->SetActive(i % 2 == 0);
        objects += 3;
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["timers"] = static_cast<double>(world.timers().PendingCount());
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace
