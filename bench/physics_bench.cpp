// The physics pass alone, on a battle-sized scene and on a growing field. Moving the objects
// is the game's job (Update) and is kept out of the timings.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/random/random.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"

namespace {

using kv::GameObject;
using kv::Vec2;
using kv::Vec3;

// Receives contact messages like the game's behaviours: a bullet is spent on its first enemy
// (pooled: deactivated, so later contacts of the same dispatch are dropped).
class BenchContactSink : public kv::Behaviour {
    KV_COMPONENT(BenchContactSink)
public:
    void OnTriggerEnter2D(GameObject* other) {
        ++hits;
        if (bullet && other && other->tag() == "Enemy") gameObject()->SetActive(false);
    }
    bool bullet = false;
    static inline uint64_t hits = 0;
};

}  // namespace

KV_REGISTER_TYPE(BenchContactSink, kv::Behaviour) { t.Method("OnTriggerEnter2D", &BenchContactSink::OnTriggerEnter2D); }

namespace {

constexpr float kFieldW = 1280, kFieldH = 720, kLaneH = 120, kFirstLaneY = 120;

// The gameplay root and its groups, laid out as in the game (pixels, world scale 1/360).
struct Field {
    kv::World world;
    kv::PhysicsWorld* physics = kv::PhysicsWorld::Install(world);
    GameObject* root = nullptr;
    kv::Random rng{12345, 3};

    Field() {
        root = world.CreateObject("Gameplay Root");
        root->transform().SetLocalPosition({-16.0f / 9.0f, -1.0f, 0});
        root->transform().SetLocalScale({1.0f / 360, 1.0f / 360, 1});
        root->SetLayer(kv::Layers::Gameplay);
    }
    GameObject* Group(const char* name) { return world.CreateObject(name, root); }
    GameObject* Place(GameObject* parent, const char* name, Vec2 px) {
        GameObject* o = world.CreateObject(name, parent);
        o->transform().SetLocalPosition({px.x, px.y, 0});
        o->SetLayer(kv::Layers::Gameplay);
        return o;
    }
    static kv::BoxCollider* AddBox(GameObject* o, Vec2 size) {
        auto* b = o->AddComponent<kv::BoxCollider>();
        b->SetSize(size);
        b->SetTrigger(true);
        return b;
    }
    static kv::CircleCollider* AddCircle(GameObject* o, float r) {
        auto* c = o->AddComponent<kv::CircleCollider>();
        c->SetRadius(r);
        c->SetTrigger(true);
        return c;
    }
    float Lane(int lane) const { return kFirstLaneY + kLaneH * static_cast<float>(lane); }
};

void MoveX(GameObject* o, float dx, float wrapLo, float wrapHi) {
    auto& t = o->transform();
    Vec3 p = t.localPosition();
    p.x += dx;
    if (p.x < wrapLo) p.x = wrapHi;
    if (p.x > wrapHi) p.x = wrapLo;
    t.SetLocalPosition(p);
}

// A full battle: 45 units on the 9x5 grid, 300 walking enemies whose weapon children come and
// go, 600 bullets flying down the lanes from the units until they hit an enemy.
void BM_PhysicsPass_Battle(benchmark::State& state) {
    Field f;
    GameObject* units = f.Group("Units");
    GameObject* enemies = f.Group("Enemies");
    GameObject* bullets = f.Group("Bullets");
    std::vector<Vec2> muzzles;
    for (int col = 0; col < 9; ++col)
        for (int lane = 0; lane < 5; ++lane) {
            GameObject* u = f.Place(units, "Unit", {100 + 110.0f * col, f.Lane(lane)});
            u->SetTag("Unit");
            Field::AddBox(u, {90, 100});
            u->AddComponent<BenchContactSink>();
            muzzles.push_back({155 + 110.0f * col, f.Lane(lane)});
        }
    std::vector<GameObject*> enemyObjs, weapons, bulletObjs;
    // Enemies walk in single file, about 100 px apart, from a queue beyond the right edge up
    // to the front line before the last unit column (where they would stop to fight; here
    // they rejoin the queue).
    constexpr int kPerLane = 60;
    constexpr float kFront = 1100, kSpacing = 100, kQueueEnd = kFront + kSpacing * kPerLane;
    for (int i = 0; i < 300; ++i) {
        float x = kFront + kSpacing * static_cast<float>(i / 5) + f.rng.Range(-10.0f, 10.0f);
        GameObject* e = f.Place(enemies, "Enemy", {x, f.Lane(i % 5)});
        e->SetTag("Enemy");
        Field::AddBox(e, {80, 100});
        e->AddComponent<BenchContactSink>();
        GameObject* w = f.Place(e, "Weapon", {-30, 0});
        Field::AddBox(w, {20, 30});
        w->AddComponent<BenchContactSink>();
        w->SetActive(i % 2 == 0);
        enemyObjs.push_back(e);
        weapons.push_back(w);
    }
    auto fire = [&](GameObject* b) {
        Vec2 m = muzzles[static_cast<size_t>(f.rng.Range(0, static_cast<int>(muzzles.size())))];
        b->transform().SetLocalPosition({m.x + f.rng.Range(0.0f, 2.0f), m.y + f.rng.Range(-30.0f, 30.0f), 0});
        b->SetActive(true);
    };
    for (int i = 0; i < 600; ++i) {
        GameObject* b = f.Place(bullets, "Bullet", {0, 0});
        b->SetTag("Bullet");
        Field::AddCircle(b, 8);
        b->AddComponent<BenchContactSink>()->bullet = true;
        bulletObjs.push_back(b);
        fire(b);
        // Spread the volley over the field before timing starts.
        MoveX(b, f.rng.Range(0.0f, 700.0f), -1e9f, 1e9f);
    }
    // An enemy walks MoveSpeed 30 x dt x 0.006 world units a frame: about one pixel.
    const float enemyStep = 30.0f / 60.0f * 0.006f * 360.0f;
    uint64_t frame = 0;
    f.physics->RunPass();
    const uint64_t hitsBefore = BenchContactSink::hits;
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        for (GameObject* e : enemyObjs) MoveX(e, -enemyStep, kFront, kQueueEnd);
        for (GameObject* b : bulletObjs) {
            if (!b->activeSelf() || b->transform().localPosition().x > kFieldW + 20)
                fire(b);
            else
                MoveX(b, 12, -1e9f, 1e9f);
        }
        for (size_t i = frame % 30; i < weapons.size(); i += 30) weapons[i]->SetActive(!weapons[i]->activeSelf());
        state.ResumeTiming();
        f.physics->RunPass();
    }
    const uint64_t messages = BenchContactSink::hits - hitsBefore;
    state.counters["colliders"] = static_cast<double>(f.physics->ColliderCount());
    state.counters["touching"] = static_cast<double>(f.physics->ContactCount());
    state.counters["messages/pass"] = static_cast<double>(messages) / static_cast<double>(frame ? frame : 1);
}
BENCHMARK(BM_PhysicsPass_Battle)->Unit(benchmark::kMicrosecond);

// n colliders in five lanes at a battle-like density (the field grows with n, 8 px of lane
// length per collider): a third standing boxes, a third walking boxes, a third flying
// circles. Time per collider should stay flat.
void BM_PhysicsPass_Scaling(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const float width = 8.0f * static_cast<float>(n);
    Field f;
    GameObject* group = f.Group("Things");
    std::vector<GameObject*> walkers, fliers;
    for (int i = 0; i < n; ++i) {
        int lane = f.rng.Range(0, 5);
        Vec2 p{f.rng.Range(0.0f, width), f.Lane(lane)};
        GameObject* o = f.Place(group, "Thing", p);
        switch (i % 3) {
            case 0: Field::AddBox(o, {90, 100}); break;
            case 1: Field::AddBox(o, {80, 100}); walkers.push_back(o); break;
            default:
                o->transform().SetLocalPosition({p.x, p.y + f.rng.Range(-20.0f, 20.0f), 0});
                Field::AddCircle(o, 8);
                fliers.push_back(o);
                break;
        }
    }
    f.physics->RunPass();
    for (auto _ : state) {
        state.PauseTiming();
        for (GameObject* o : walkers) MoveX(o, -1, -100, width + 100);
        for (GameObject* o : fliers) MoveX(o, 12, -20, width + 20);
        state.ResumeTiming();
        f.physics->RunPass();
    }
    state.counters["touching"] = static_cast<double>(f.physics->ContactCount());
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}
BENCHMARK(BM_PhysicsPass_Scaling)
    ->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// Queries walk every collider; shapes are rebuilt only for objects that moved (none here).
void BM_PhysicsQuery_RaycastLane(benchmark::State& state) {
    Field f;
    GameObject* group = f.Group("Things");
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = f.Place(group, "Thing", {f.rng.Range(0.0f, kFieldW), f.Lane(i % 5)});
        Field::AddBox(o, {80, 120});
    }
    const Vec2 origin = f.root->transform().TransformPoint({0, f.Lane(2), 0}).xy();
    size_t hits = 0;
    for (auto _ : state) {
        auto all = f.physics->RaycastAll(origin, {1, 0});
        hits = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_PhysicsQuery_RaycastLane)->Unit(benchmark::kMicrosecond);

}  // namespace
