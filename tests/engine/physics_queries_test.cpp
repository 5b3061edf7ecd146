// Ray casts, point picks and circle overlaps: current transforms, ordering and filters.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/layers.hpp"
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using kv::Vec2;
// Matches the root scale set by the fixture. Queries take lengths in world units, so pixel
// distances and radii are multiplied by this, while points go through Px, which also applies the
// root's offset.
constexpr float kPx = 1.0f / 360;  // one gameplay pixel in world units

class PhysicsQueries : public PhysicsFixture {};

// Keeps the order of the query result, so comparing the names checks the ordering as well as the
// contents.
std::vector<std::string> Names(const std::vector<kv::Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name());
    return out;
}

// Far is created before Near, so creation order cannot pass for distance order. Behind ends at x
// 70, left of the origin at 200, and Aside starts at y 450, above the ray at y 300, so neither may
// be hit.
TEST_F(PhysicsQueries, RayHitsComeNearestFirstAndAColliderAroundTheOriginIsAtZero) {
    Box("Behind", {50, 300}, {40, 40});
    Circle("Far", {800, 300}, 50);               // entered at x 750
    Box("Near", {500, 300}, {100, 100});         // entered at x 450
    auto* home = Box("Home", {200, 300}, {100, 100});  // contains the origin
    home->SetTrigger(true);
    Box("Aside", {500, 500}, {100, 100});

    // Distances must come back in world units whatever the direction's length: Near's edge is 450
    // - 200 = 250 px away, and a result scaled by the 3 would fail the checks below.
    auto hits = physics->RaycastAll(Px({200, 300}), {3, 0});  // direction need not be unit length
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Home");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Px({200, 300}));
    EXPECT_EQ(hits[1].gameObject->name(), "Near");
    EXPECT_NEAR(hits[1].distance, 250 * kPx, 1e-5);
    EXPECT_NEAR(hits[1].normal.x, -1, 1e-6);
    EXPECT_NEAR(hits[1].point.x, Px({450, 300}).x, 1e-5);
    EXPECT_EQ(hits[2].gameObject->name(), "Far");
    EXPECT_NEAR(hits[2].distance, 550 * kPx, 1e-5);

    // From x 300 the ray starts past Home, which ends at 250, so the single-hit form must return
    // Near.
    auto first = physics->Raycast(Px({300, 300}), {1, 0});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->gameObject->name(), "Near");
}

TEST_F(PhysicsQueries, RayFiltersByDistanceLayerAndState) {
    auto* near = Box("Near", {500, 300}, {100, 100});
    auto* mid = Box("Mid", {700, 300}, {100, 100});
    auto* far = Box("Far", {900, 300}, {100, 100});
    // The ray starts at x 0, so maxPx is also the x it reaches. The near edges lie at 450, 650 and
    // 850: 649 stops one pixel short of Mid and 651 just enters it.
    auto names = [&](float maxPx, uint32_t mask) {
        std::vector<std::string> out;
        for (auto& h : physics->RaycastAll(Px({0, 300}), {1, 0}, maxPx * kPx, mask))
            out.push_back(h.gameObject->name());
        return out;
    };
    using S = std::vector<std::string>;
    EXPECT_EQ(names(649, kv::PhysicsWorld::kAllLayers), S{"Near"});
    EXPECT_EQ(names(651, kv::PhysicsWorld::kAllLayers), (S{"Near", "Mid"}));

    mid->gameObject()->SetLayer(kv::Layers::UI);
    EXPECT_EQ(names(2000, ~kv::Layers::Mask(kv::Layers::UI)), (S{"Near", "Far"}));
    EXPECT_EQ(names(2000, kv::Layers::Mask(kv::Layers::UI)), S{"Mid"});

    // Two separate ways to drop out of queries: a disabled collider on an active object, and an
    // enabled collider on an inactive one. Mid stays on the UI layer, which kAllLayers includes.
    near->SetEnabled(false);
    far->gameObject()->SetActive(false);
    EXPECT_EQ(names(2000, kv::PhysicsWorld::kAllLayers), S{"Mid"});
}

TEST_F(PhysicsQueries, QueriesSeeTransformsAndFlagsChangedSinceThePass) {
    auto* box = Box("Box", {100, 100}, {50, 50});
    world.Step();
    // No Step follows this move, so the queries below must read the live transform, not the shape
    // from the last pass. The box now ends at x 925, 35 px from the circle's centre at 960 and so
    // within its radius of 40.
    box->gameObject()->transform().SetLocalPosition({900, 600, 0});
    EXPECT_EQ(physics->OverlapPoint(Px({100, 100})), nullptr);
    EXPECT_EQ(physics->OverlapPoint(Px({900, 600})), box);
    EXPECT_EQ(physics->OverlapCircleAll(Px({960, 600}), 40 * kPx).size(), 1u);
    ASSERT_EQ(physics->RaycastAll(Px({900, 0}), {0, 1}).size(), 1u);

    // The 50 px side shrinks to 5 px, so the box reaches only 2.5 px from its centre: 920 was
    // inside before and is now outside, while 901 is still inside.
    box->gameObject()->transform().SetLocalScale({0.1f, 0.1f, 1});
    EXPECT_EQ(physics->OverlapPoint(Px({920, 600})), nullptr);
    EXPECT_EQ(physics->OverlapPoint(Px({901, 600})), box);

    box->SetEnabled(false);
    EXPECT_EQ(physics->OverlapPoint(Px({900, 600})), nullptr);
}

TEST_F(PhysicsQueries, CircleOverlapUsesExactShapesAndTheLayerMask) {
    // Turned by 45 degrees, the half side of 50 becomes a half diagonal of 70.7. The circle at 415
    // with radius 50 spans 365 to 465, so it meets the corner at 370.7 but would miss the unturned
    // edge at 350. It also reaches Ring, which begins at 460.
    auto* diamond = Box("Diamond", {300, 300}, {100, 100});
    diamond->gameObject()->transform().SetLocalRotation(45);  // corner reaches x = 370.7
    auto* ring = Circle("Ring", {500, 300}, 40);
    ring->gameObject()->SetLayer(kv::Layers::Dialog);
    using S = std::vector<std::string>;
    EXPECT_EQ(Names(physics->OverlapCircleAll(Px({415, 300}), 50 * kPx)), (S{"Diamond", "Ring"}));
    EXPECT_EQ(Names(physics->OverlapCircleAll(Px({415, 300}), 50 * kPx, kv::Layers::Mask(kv::Layers::Dialog))),
              S{"Ring"});
    // Inside the diamond's bounds but off its corner.
    EXPECT_TRUE(physics->OverlapCircleAll(Px({365, 365}), 5 * kPx).empty());
}

// Point picks: top-most first by world z, then draw order, then the newer object.
struct PickCase {
    const char* name;
    float zA, zB, zC;
    int orderA, orderB, orderC;
    bool customOrder;  // draw order from a custom function (reversed sprite orders)
    std::vector<std::string> expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PhysicsPointOrder : public PhysicsFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PhysicsPointOrder, TopMostFirst) {
    const PickCase& c = GetParam();
    // All three boxes cover the same square, so only z, draw order and age can separate them. The
    // calls below run A, B, C, which makes C the newest.
    auto make = [&](const char* name, float z, int order) {
        auto* b = Box(name, {400, 400}, {100, 100});
        auto& t = b->gameObject()->transform();
        // Box places its object at z 0, so the position is set again with the case's z. The root's
        // z scale is 1, which leaves it unchanged in world space.
        t.SetLocalPosition({400, 400, z});
        b->gameObject()->AddComponent<kv::SpriteRenderer>()->SetSortingOrder(order);
    };
    make("A", c.zA, c.orderA);
    make("B", c.zB, c.orderB);
    make("C", c.zC, c.orderC);
    Box("Elsewhere", {100, 100}, {50, 50});
    if (c.customOrder)
        physics->SetDrawOrderFn([](const kv::GameObject& o) {
            // Negating turns orders 5, 1, 3 into -5, -1, -3, so B comes first, then C, then A.
            return -o.GetComponent<kv::SpriteRenderer>()->sortingOrder();
        });
    EXPECT_EQ(Names(physics->OverlapPointAll(Px({410, 390}))), c.expected);
    // The single pick must agree with the head of the full list.
    EXPECT_EQ(physics->OverlapPoint(Px({410, 390}))->gameObject()->name(), c.expected.front());
}

// In ZBeatsDrawOrder the z values 0, 2, 1 give B, C, A although A has the highest draw order, 9.
// In NegativeZBelow, B and C tie on z and order, so the newer C leads and A at -1 comes last.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPointOrder,
    ::testing::Values(PickCase{"AllEqualNewestFirst", 0, 0, 0, 0, 0, 0, false, {"C", "B", "A"}},
                      PickCase{"DrawOrderBeatsAge", 0, 0, 0, 5, 1, 3, false, {"A", "C", "B"}},
                      PickCase{"ZBeatsDrawOrder", 0, 2, 1, 9, 0, 5, false, {"B", "C", "A"}},
                      PickCase{"NegativeZBelow", -1, 0, 0, 0, 0, 0, false, {"C", "B", "A"}},
                      PickCase{"CustomDrawOrder", 0, 0, 0, 5, 1, 3, true, {"B", "C", "A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// By local z Loose would win, 2 against 0. The panel lifts its child to 0 + 3 = 3, so OnPanel must
// come first.
TEST_F(PhysicsQueries, PointOrderUsesWorldZThroughParents) {
    auto* panel = Object("Panel", {0, 0});
    panel->transform().SetLocalPosition({0, 0, 3});
    Box("Loose", {400, 400}, {100, 100})->gameObject()->transform().SetLocalPosition({400, 400, 2});
    Box("OnPanel", {400, 400}, {100, 100}, panel);  // local z 0, world z 3
    auto picked = physics->OverlapPointAll(Px({400, 400}));
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0]->gameObject()->name(), "OnPanel");
}

}  // namespace
}  // namespace physics_test
