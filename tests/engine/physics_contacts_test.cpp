// Contact begins: when pairs begin, how often, in which order, and what a handler can cancel.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "engine/scene/layers.hpp"
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using kv::GameObject;
using kv::Vec2;
using Strings = std::vector<std::string>;

class PhysicsContacts : public PhysicsFixture {};

// What a bullet does to itself on its first hit; each must keep it from hitting the second
// enemy in the same dispatch.
struct FirstHitCase {
    const char* name;
    std::function<void(PhysicsContactRecorder&)> stop;
};
void PrintTo(const FirstHitCase& c, std::ostream* os) { *os << c.name; }

class PhysicsBulletFirstHit : public PhysicsFixture, public ::testing::WithParamInterface<FirstHitCase> {};

// Both enemies cover the bullet and also overlap each other between x = 380 and 420. In creation
// order the pairs are Old-Young, Old-Bullet and Young-Bullet, and the bullet's handler runs during
// the second. The third has been found by then but must not be delivered, neither to the bullet
// nor to Young.
TEST_P(PhysicsBulletFirstHit, HitsOnlyTheOlderOfTwoOverlappingEnemies) {
    // The younger enemy sits on the left so that sweep order differs from creation order.
    Box("Old", {420, 300}, {80, 120});
    Box("Young", {380, 300}, {80, 120});
    auto* bullet = Circle("Bullet", {400, 300}, 10);
    auto stop = GetParam().stop;
    // The handler keeps its own copy of the stop function, so it does not depend on the local
    // variable.
    bullet->gameObject()->GetComponent<PhysicsContactRecorder>()->onHit = [stop](PhysicsContactRecorder& self, GameObject*) {
        stop(self);
    };
    world.Step();
    EXPECT_EQ(HitsOf("Bullet"), Strings{"Old"});
    EXPECT_EQ(HitsOf("Old"), (Strings{"Young", "Bullet"}));
    EXPECT_EQ(HitsOf("Young"), Strings{"Old"});
}

INSTANTIATE_TEST_SUITE_P(
    Stops, PhysicsBulletFirstHit,
    ::testing::Values(
        FirstHitCase{"DestroysItself", [](PhysicsContactRecorder& r) { r.world().Destroy(r.gameObject()); }},
        FirstHitCase{"Deactivates", [](PhysicsContactRecorder& r) { r.gameObject()->SetActive(false); }},
        FirstHitCase{"DisablesCollider",
                     [](PhysicsContactRecorder& r) { r.gameObject()->GetComponent<kv::Collider2D>()->SetEnabled(false); }},
        FirstHitCase{"RemovesCollider",
                     [](PhysicsContactRecorder& r) {
                         // Here the object and its recorder stay alive and active and just the
                         // collider is gone, so checking the object alone would not be enough to
                         // stop the second hit.
                         r.gameObject()->RemoveComponent(r.gameObject()->GetComponent<kv::Collider2D>());
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, DeliveryOrderFollowsCreationNumbersNotPositions) {
    // Created C, B, A but laid out A, B, C from left to right, all overlapping.
    Box("C", {300, 300}, {100, 100});
    Box("B", {260, 300}, {100, 100});
    Box("A", {220, 300}, {100, 100});
    world.Step();
    using P = std::pair<std::string, std::string>;
    // Pairs are sorted by their older member and then by the younger one, and within a pair the
    // older is told first. A sweep from the left would have started with A instead.
    std::vector<P> expected{{"C", "B"}, {"B", "C"}, {"C", "A"}, {"A", "C"}, {"B", "A"}, {"A", "B"}};
    EXPECT_EQ(PhysicsContactRecorder::Log(), expected);
}

TEST_F(PhysicsContacts, BeginsOnceWhileOverlappingAndAgainAfterSeparating) {
    auto* a = Box("A", {200, 200}, {100, 100});
    auto* b = Box("B", {250, 200}, {100, 100});
    auto& tb = b->gameObject()->transform();
    world.Step();
    EXPECT_EQ(HitsOf("A"), Strings{"B"});
    EXPECT_TRUE(physics->IsTouching(a, b));

    // Still overlapping while it moves, grows and shrinks: no new begin.
    for (float s : {2.0f, 0.25f, 1.5f, 1.0f}) {
        tb.SetLocalScale({s, s, 1});
        tb.SetLocalPosition(tb.localPosition() + kv::Vec3{1, 1, 0});
        world.Step();
    }
    EXPECT_EQ(HitsOf("A").size(), 1u);

    tb.SetLocalPosition({600, 200, 0});
    // The pass in between is what makes this a separation. Moving B away and back with no step
    // between would leave the pass nothing to notice.
    world.Step();
    EXPECT_FALSE(physics->IsTouching(a, b));
    tb.SetLocalPosition({250, 200, 0});
    world.Step();
    EXPECT_EQ(HitsOf("A"), (Strings{"B", "B"}));
    EXPECT_EQ(HitsOf("B"), (Strings{"A", "A"}));
}

TEST_F(PhysicsContacts, RescaleFromZeroBeginsOnceWhenTheShapeAppears) {
    // A dialog scales up from 0: nothing while the scale is 0, one begin as it grows.
    Box("Catcher", {200, 200}, {100, 100});
    auto* panel = Box("Panel", {200, 200}, {100, 100});
    auto& t = panel->gameObject()->transform();
    t.SetLocalScale({0, 0, 1});
    world.Step();
    EXPECT_TRUE(HitsOf("Catcher").empty());
    // The first non-zero scale, a 10 px box, already begins the contact. Growing past full size
    // and settling back must not add another.
    for (float s : {0.1f, 0.5f, 1.1f, 1.0f}) {
        t.SetLocalScale({s, s, 1});
        world.Step();
    }
    EXPECT_EQ(HitsOf("Catcher"), Strings{"Panel"});
}

// Ways to keep an overlapping pair from touching; undoing each must begin the contact.
struct HideCase {
    const char* name;
    // Called with true to hide the weapon and with false to show it again. It gets the physics
    // world as well, because some cases change the layer table and not the collider.
    std::function<void(kv::PhysicsWorld&, kv::Collider2D&, bool hidden)> set;
};
void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }

class PhysicsHiddenOverlap : public PhysicsFixture, public ::testing::WithParamInterface<HideCase> {};

TEST_P(PhysicsHiddenOverlap, BeginsWhenShownWhileOverlapping) {
    // The weapon hangs under its own holder, so that one case can switch off the parent while the
    // weapon itself stays active.
    auto* holder = world.CreateObject("Holder", root);
    Box("Enemy", {300, 300}, {100, 100});
    auto* weapon = Box("Weapon", {320, 300}, {60, 20}, holder);
    // Moving the weapon off the enemy's layer lets a case block the two layers without also
    // blocking contacts within a single layer.
    weapon->gameObject()->SetLayer(kv::Layers::Gameplay);
    auto& set = GetParam().set;

    set(*physics, *weapon, true);
    // Two passes run in each state: a hidden pair must not slip through on the second one, and a
    // shown pair must begin once and not on both.
    world.Step();
    world.Step();
    EXPECT_TRUE(HitsOf("Enemy").empty());

    set(*physics, *weapon, false);
    world.Step();
    world.Step();
    EXPECT_EQ(HitsOf("Enemy"), Strings{"Weapon"});
    EXPECT_EQ(HitsOf("Weapon"), Strings{"Enemy"});

    // Hidden for one pass is a separation: it begins again.
    set(*physics, *weapon, true);
    world.Step();
    set(*physics, *weapon, false);
    world.Step();
    EXPECT_EQ(HitsOf("Enemy"), (Strings{"Weapon", "Weapon"}));
}

INSTANTIATE_TEST_SUITE_P(
    Hides, PhysicsHiddenOverlap,
    ::testing::Values(
        HideCase{"ColliderDisabled", [](kv::PhysicsWorld&, kv::Collider2D& c, bool h) { c.SetEnabled(!h); }},
        HideCase{"ObjectInactive",
                 [](kv::PhysicsWorld&, kv::Collider2D& c, bool h) { c.gameObject()->SetActive(!h); }},
        HideCase{"ParentInactive",
                 [](kv::PhysicsWorld&, kv::Collider2D& c, bool h) { c.gameObject()->parent()->SetActive(!h); }},
        HideCase{"LayerChangedToOneThatDoesNotTouch",
                 [](kv::PhysicsWorld& p, kv::Collider2D& c, bool h) {
                     // Setting the same entry on every call does no harm. Hiding moves the weapon
                     // to UI, which no longer touches Default, and showing puts it back on
                     // Gameplay, which still does.
                     p.SetLayersTouch(kv::Layers::UI, kv::Layers::Default, false);
                     c.gameObject()->SetLayer(h ? kv::Layers::UI : kv::Layers::Gameplay);
                 }},
        HideCase{"LayerTableChanged",
                 [](kv::PhysicsWorld& p, kv::Collider2D&, bool h) {
                     // Neither collider changes here, so the pass has to notice the edited table
                     // even though no object has moved or changed layer.
                     p.SetLayersTouch(kv::Layers::Default, kv::Layers::Gameplay, !h);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, LayerTableIsSymmetricAndFiltersOnlyTheNamedPair) {
    physics->SetLayersTouch(kv::Layers::Gameplay, kv::Layers::UI, false);
    EXPECT_FALSE(physics->LayersTouch(kv::Layers::UI, kv::Layers::Gameplay));
    EXPECT_TRUE(physics->LayersTouch(kv::Layers::Gameplay, kv::Layers::Gameplay));
    EXPECT_TRUE(physics->LayersTouch(kv::Layers::UI, kv::Layers::Default));

    // The three boxes span x = 75 to 125, 85 to 135 and 65 to 115, so every pair overlaps and the
    // layer table alone decides which ones touch.
    auto* g = Box("G", {100, 100}, {50, 50});
    auto* u = Box("U", {110, 100}, {50, 50});
    auto* d = Box("D", {90, 100}, {50, 50});
    g->gameObject()->SetLayer(kv::Layers::Gameplay);
    u->gameObject()->SetLayer(kv::Layers::UI);
    world.Step();
    EXPECT_FALSE(physics->IsTouching(g, u));
    EXPECT_TRUE(physics->IsTouching(g, d));
    EXPECT_TRUE(physics->IsTouching(u, d));
    EXPECT_EQ(HitsOf("U"), Strings{"D"});

    // Nothing moves between the two steps, so the pair can begin only because the table is back to
    // its defaults.
    physics->ResetLayerTable();
    world.Step();
    EXPECT_TRUE(physics->IsTouching(g, u));
}

TEST_F(PhysicsContacts, OneContactGroupNeverPairsButMeetsEveryoneElseAndQueriesSeeIt) {
    auto* a = Box("A", {100, 100}, {50, 50});
    auto* b = Box("B", {110, 100}, {50, 50});
    auto* other = Box("Other", {120, 100}, {50, 50});
    auto* plain = Box("Plain", {90, 100}, {50, 50});
    // Two colliders with the same non-zero group are kept apart. Group 0, which Plain is left in,
    // means no group and shuts nobody out.
    a->SetContactGroup(1);
    b->SetContactGroup(1);
    other->SetContactGroup(2);
    world.Step();
    EXPECT_FALSE(physics->IsTouching(a, b));
    EXPECT_TRUE(physics->IsTouching(a, other));
    EXPECT_TRUE(physics->IsTouching(b, plain));
    EXPECT_EQ(HitsOf("A"), (Strings{"Other", "Plain"}));
    // This is pixel (105, 100) in world units: 360 px make one unit, and the screen's corner lies
    // at (-16/9, -1). All four boxes cover it, and all four are returned because point queries
    // ignore groups.
    const kv::Vec2 shared{-16.0f / 9.0f + 105.0f / 360, -1.0f + 100.0f / 360};
    EXPECT_EQ(physics->OverlapPointAll(shared).size(), 4u);

    // Leaving the group is like a layer change: the pair begins.
    b->SetContactGroup(0);
    world.Step();
    EXPECT_TRUE(physics->IsTouching(a, b));
    EXPECT_EQ(HitsOf("B").back(), "A");
}

// Shapes with a zero-size axis, however it comes about, touch nothing and are never picked.
struct DegenerateCase {
    const char* name;
    std::function<kv::Collider2D*(PhysicsFixture&)> make;
};
void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class PhysicsDegenerate : public PhysicsFixture, public ::testing::WithParamInterface<DegenerateCase> {};

// The ghost sits in the middle of a 400 px box, so if it were given the slightest area it would
// touch. The same must hold for the contact pass and for the point, ray and circle queries, hence
// the separate loops.
TEST_P(PhysicsDegenerate, TouchesNothing) {
    auto* big = Box("Big", {300, 300}, {400, 400});
    auto* ghost = GetParam().make(*this);
    world.Step();
    EXPECT_FALSE(physics->IsTouching(big, ghost));
    EXPECT_TRUE(HitsOf("Big").empty());
    for (auto* c : physics->OverlapPointAll(Px({300, 300}))) EXPECT_NE(c, ghost);
    // The ray runs to the right along y = 300, straight through the ghost's centre.
    for (auto& h : physics->RaycastAll(Px({0, 300}), {1, 0})) EXPECT_NE(h.collider, ghost);
    for (auto* c : physics->OverlapCircleAll(Px({300, 300}), 1.0f)) EXPECT_NE(c, ghost);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsDegenerate,
    ::testing::Values(
        DegenerateCase{"ZeroWidthBox", [](PhysicsFixture& f) { return f.Box("Ghost", {300, 300}, {0, 50}); }},
        DegenerateCase{"ZeroHeightBox", [](PhysicsFixture& f) { return f.Box("Ghost", {300, 300}, {50, 0}); }},
        DegenerateCase{"ZeroRadius", [](PhysicsFixture& f) { return f.Circle("Ghost", {300, 300}, 0); }},
        DegenerateCase{"ZeroScaleX",
                       [](PhysicsFixture& f) {
                           auto* b = f.Box("Ghost", {300, 300}, {50, 50});
                           b->gameObject()->transform().SetLocalScale({0, 1, 1});
                           return b;
                       }},
        DegenerateCase{"CircleOnZeroScaleY",
                       [](PhysicsFixture& f) {
                           auto* c = f.Circle("Ghost", {300, 300}, 30);
                           // One zero axis is enough to make the circle degenerate, although its
                           // radius and its x scale are not zero.
                           c->gameObject()->transform().SetLocalScale({1, 0, 1});
                           return c;
                       }},
        DegenerateCase{"ParentScaledToZero",
                       [](PhysicsFixture& f) {
                           auto* dialog = f.Object("Dialog", {300, 300});
                           dialog->transform().SetLocalScale({0, 0, 1});
                           // The box has a normal size and scale of its own and loses its area
                           // through the parent, so the check has to use the combined scale. Its
                           // position is relative to the dialog and puts it at the dialog's
                           // centre.
                           return f.Box("Ghost", {0, 0}, {50, 50}, dialog);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// Rotated boxes are exact: a point inside the bounds but outside the rotated box is no contact.
struct RotatedCase {
    const char* name;
    float rotation;     // of the 200x20 bar at (300, 300)
    float parentRotation;
    Vec2 probe;         // centre of a 10px circle
    bool touches;
};
void PrintTo(const RotatedCase& c, std::ostream* os) { *os << c.name; }

class PhysicsRotatedBox : public PhysicsFixture, public ::testing::WithParamInterface<RotatedCase> {};

// The bar reaches 100 px along its length and 10 px across, and the probe adds 5. At 45 degrees a
// probe offset by (65, 65) lies about 92 px along the bar and touches. The one at (65, -65) is 92
// px across it and misses, though it is inside the bounds, which reach about 78 px each way.
TEST_P(PhysicsRotatedBox, ContactFollowsTheRotatedShape) {
    const RotatedCase& c = GetParam();
    auto* arm = Object("Arm", {300, 300});
    arm->transform().SetLocalRotation(c.parentRotation);
    // The bar has no offset from the arm, so both rotations turn it about (300, 300) and simply
    // add up: 30 + 60 stands it upright.
    auto* bar = Box("Bar", {0, 0}, {200, 20}, arm);
    bar->gameObject()->transform().SetLocalRotation(c.rotation);
    // Under the rotated arm, place the probe by world pixels.
    auto* probe = Circle("Probe", c.probe, 5);
    world.Step();
    EXPECT_EQ(physics->IsTouching(bar, probe), c.touches);
    auto picked = physics->OverlapPointAll(Px(c.probe));
    // The point query has to agree with the contact. Where a case touches, the probe's centre lies
    // inside the bar, and the bar must be listed exactly once.
    EXPECT_EQ(std::count(picked.begin(), picked.end(), bar), c.touches ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRotatedBox,
    ::testing::Values(RotatedCase{"FlatTip", 0, 0, {395, 300}, true},
                      RotatedCase{"FlatAbove", 0, 0, {300, 320}, false},
                      // Rotated 45 degrees: the tip moves onto the diagonal.
                      RotatedCase{"DiagonalTip", 45, 0, {300 + 65, 300 + 65}, true},
                      RotatedCase{"DiagonalCornerOfBounds", 45, 0, {300 + 65, 300 - 65}, false},
                      RotatedCase{"FlatWhereUnrotatedTipWas", 45, 0, {395, 300}, false},
                      // The parent's rotation adds to the child's.
                      RotatedCase{"ParentAndChild", 30, 60, {300, 390}, true},
                      RotatedCase{"ParentAndChildOffAxis", 30, 60, {390, 300}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, EdgeContactIsExactWithoutSkin) {
    // Unit-sized world boxes sit on exactly representable coordinates: touching edges touch,
    // the next float over does not.
    auto* a = world.CreateObject("A")->AddComponent<kv::BoxCollider>();
    auto* b = world.CreateObject("B")->AddComponent<kv::BoxCollider>();
    a->SetSize({1, 1});
    b->SetSize({1, 1});
    b->gameObject()->transform().SetLocalPosition({1, 0, 0});
    world.Step();
    EXPECT_TRUE(physics->IsTouching(a, b));
    // The next float after 1 is 1 + 2^-23, which puts B's left edge that far beyond A's right edge
    // at 0.5. Any tolerance in the overlap test would still report a touch.
    b->gameObject()->transform().SetLocalPosition({std::nextafter(1.0f, 2.0f), 0, 0});
    world.Step();
    EXPECT_FALSE(physics->IsTouching(a, b));
}

TEST_F(PhysicsContacts, CollidersOfOneObjectNeverPairButAChildIsItsOwnPartner) {
    auto* enemy = Box("Enemy", {300, 300}, {100, 100});
    auto* second = enemy->gameObject()->AddComponent<kv::CircleCollider>();
    second->SetRadius(40);
    auto* weapon = Box("Weapon", {0, 0}, {40, 40}, enemy->gameObject());
    world.Step();
    EXPECT_FALSE(physics->IsTouching(enemy, second));
    EXPECT_TRUE(physics->IsTouching(enemy, weapon));
    EXPECT_TRUE(physics->IsTouching(second, weapon));
    // The log stores object names, so the enemy's box and circle both appear as Enemy, one begin
    // for each collider.
    EXPECT_EQ(HitsOf("Weapon"), (Strings{"Enemy", "Enemy"}));
}

TEST_F(PhysicsContacts, NoPassWhileTheTimeScaleIsZero) {
    auto* a = Box("A", {100, 100}, {50, 50});
    auto* coin = Circle("Coin", {100, 300}, 10);
    auto* body = coin->gameObject()->AddComponent<kv::Rigidbody2D>();
    world.time().SetTimeScale(0);
    kv::Vec3 before = coin->transform().position();
    // This puts the box right on top of the coin, so the lack of a hit shows that no pass ran, not
    // that the shapes were apart. The unchanged velocity shows that gravity was not added up while
    // the time stood still either.
    a->gameObject()->transform().SetLocalPosition({100, 300, 0});
    for (int i = 0; i < 5; ++i) world.Step();
    EXPECT_TRUE(HitsOf("A").empty());
    EXPECT_EQ(coin->transform().position(), before);
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));

    world.time().SetTimeScale(1);
    // A single step is enough to report the waiting overlap and to let the coin start falling, by
    // about 0.0027 units.
    world.Step();
    EXPECT_EQ(HitsOf("A"), Strings{"Coin"});
    EXPECT_LT(coin->transform().position().y, before.y);
}

TEST_F(PhysicsContacts, CollidersMadeBeforeInstallJoinAndWithoutTheModuleAreInert) {
    // A second world is used because the fixture's own world already has physics. The contact log
    // is static and shared by both worlds, so HitsOf works here too.
    kv::World bare;
    auto* a = bare.CreateObject("A")->AddComponent<kv::BoxCollider>();
    auto* b = bare.CreateObject("B")->AddComponent<kv::BoxCollider>();
    a->gameObject()->AddComponent<PhysicsContactRecorder>();
    bare.Step();
    EXPECT_TRUE(PhysicsContactRecorder::Log().empty());
    // B is destroyed while no physics world exists and must not be picked up later, which is why
    // the count below is 2, for A and C.
    bare.Destroy(b->gameObject());
    bare.Step();

    auto* c = bare.CreateObject("C")->AddComponent<kv::BoxCollider>();
    auto* p = kv::PhysicsWorld::Install(bare);
    // Installing again returns the existing module and does not replace it, so pointers taken
    // earlier stay in use.
    EXPECT_EQ(kv::PhysicsWorld::Install(bare), p);
    EXPECT_EQ(p->ColliderCount(), 2u);
    bare.Step();
    EXPECT_TRUE(p->IsTouching(a, c));
    EXPECT_EQ(HitsOf("A"), Strings{"C"});
}

}  // namespace
}  // namespace physics_test
