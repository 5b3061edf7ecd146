// The sweep-and-prune pass against a brute-force reference over many frames of moving,
// toggling, spawning and destroying colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/random/random.hpp"
#include "engine/scene/layers.hpp"
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

class PhysicsBroadphase : public PhysicsFixture {
public:
    // Names are numbered and never reused, because Reference and the contact log identify
    // colliders by object name. The generator has a fixed seed, so a failing frame can be
    // repeated; adding or moving a draw changes the whole scene after it.
    kv::Collider2D* Spawn() {
        std::string name = "C" + std::to_string(next_++);
        kv::Vec2 p{rng.Range(0.0f, 1280.0f), rng.Range(0.0f, 720.0f)};
        kv::GameObject* parent = nullptr;
        if (!colliders_.empty() && rng.Range(0, 4) == 0) {
            // Some are children of other colliders' objects (weapons on enemies).
            if (auto* host = colliders_[rng.Range(0, static_cast<int>(colliders_.size()))].Get()) {
                parent = host->gameObject();
                p = {rng.Range(-60.0f, 60.0f), rng.Range(-60.0f, 60.0f)};
            }
        }
        kv::Collider2D* c;
        if (rng.Range(0, 2) == 0)
            c = Box(name, p, {rng.Range(5.0f, 120.0f), rng.Range(5.0f, 120.0f)}, parent);
        else
            c = Circle(name, p, rng.Range(3.0f, 50.0f), parent);
        auto& t = c->gameObject()->transform();
        if (rng.Range(0, 3) == 0) t.SetLocalRotation(rng.Range(0.0f, 360.0f));
        // The x scale can come close to zero while y stays at 0.5 or more, which gives thin and
        // unevenly scaled shapes.
        if (rng.Range(0, 4) == 0) t.SetLocalScale({rng.Range(0.0f, 2.0f), rng.Range(0.5f, 2.0f), 1});
        static const int kLayers[] = {kv::Layers::Default, kv::Layers::Gameplay, kv::Layers::UI};
        c->gameObject()->SetLayer(kLayers[rng.Range(0, 3)]);
        colliders_.emplace_back(c);
        return c;
    }

    void Mutate() {
        for (auto& ref : colliders_) {
            kv::Collider2D* c = ref.Get();
            if (!c) continue;
            auto& t = c->gameObject()->transform();
            // Cases 0 to 5 each come up about once in twelve; the other half of the draws are
            // small moves.
            switch (rng.Range(0, 12)) {
                case 0: c->SetEnabled(!c->enabled()); break;
                case 1: c->gameObject()->SetActive(!c->gameObject()->activeSelf()); break;
                case 2: world.Destroy(c->gameObject()); break;
                case 3: t.SetLocalScale(t.localScale() * rng.Range(0.5f, 1.5f)); break;
                case 4: c->gameObject()->SetLayer(kv::Layers::UI); break;
                case 5: t.SetLocalRotation(t.localRotation() + 10); break;
                default: t.SetLocalPosition(t.localPosition() + kv::Vec3{rng.Range(-40.0f, 40.0f), rng.Range(-8.0f, 8.0f), 0});
            }
        }
        std::erase_if(colliders_, [](const kv::Ref<kv::Collider2D>& r) { return !r; });
        // Spawning waits until the loop is over, because it appends to the vector being walked and
        // could move its elements.
        for (int i = 0, n = rng.Range(0, 80); i < n; ++i) Spawn();
    }

    using Key = std::pair<std::string, std::string>;

    // Tests every pair with the rules the pass must follow: both active, different objects, layers
    // that touch and shapes that overlap. Contact groups are left out because no collider here is
    // given one.
    std::set<Key> Reference() const {
        std::set<Key> out;
        for (size_t i = 0; i < colliders_.size(); ++i)
            for (size_t j = i + 1; j < colliders_.size(); ++j) {
                kv::Collider2D* a = colliders_[i].Get();
                kv::Collider2D* b = colliders_[j].Get();
                if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
                if (a->gameObject() == b->gameObject()) continue;
                if (!physics->LayersTouch(a->gameObject()->layer(), b->gameObject()->layer())) continue;
                if (!kv::Shape2D::Overlap(a->WorldShape(), b->WorldShape())) continue;
                // Putting the names in order makes (a, b) and (b, a) the same key. minmax returns
                // references, which the insert turns into strings of its own before the statement
                // ends.
                out.insert(std::minmax(a->gameObject()->name(), b->gameObject()->name()));
            }
        return out;
    }

    kv::Random rng{20240611, 7};
    std::vector<kv::Ref<kv::Collider2D>> colliders_;
    int next_ = 0;
};

TEST_F(PhysicsBroadphase, MatchesBruteForceAcrossFrames) {
    physics->SetLayersTouch(kv::Layers::Gameplay, kv::Layers::UI, false);
    for (int i = 0; i < 250; ++i) Spawn();
    std::set<Key> before;
    size_t totalBegins = 0;
    for (int frame = 0; frame < 60; ++frame) {
        PhysicsContactRecorder::Log().clear();
        world.Step();
        // No body is added in this test and Mutate runs after the checks, so the shapes seen here
        // are the ones the pass has just worked on.
        std::set<Key> now = Reference();
        // A multiset keeps the count, so a begin delivered twice or to one side alone is noticed.
        // A pair that is new this frame must appear exactly two times.
        std::multiset<Key> expected;
        for (const Key& k : now)
            if (!before.count(k)) {
                expected.insert(k);
                expected.insert(k);  // once to each side
            }
        std::multiset<Key> got;
        for (auto& [r, o] : PhysicsContactRecorder::Log()) got.insert(std::minmax(r, o));
        ASSERT_EQ(got, expected) << "frame " << frame;
        // The log holds begins but says nothing about ends. Comparing the number of touching pairs
        // catches one that was kept after its shapes had parted.
        size_t touching = 0;
        for (size_t i = 0; i < colliders_.size(); ++i)
            for (size_t j = i + 1; j < colliders_.size(); ++j)
                if (physics->IsTouching(colliders_[i].Get(), colliders_[j].Get())) ++touching;
        ASSERT_EQ(touching, now.size()) << "frame " << frame;
        totalBegins += expected.size() / 2;
        // This must happen before Mutate, so that the set describes the pass just checked. A pair
        // that parts for one frame is then missing from it and is expected to begin again.
        before = std::move(now);
        Mutate();
    }
    // The scene must actually exercise begins, not pass vacuously.
    EXPECT_GT(totalBegins, 200u);
}

}  // namespace
}  // namespace physics_test
