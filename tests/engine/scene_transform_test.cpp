// World transforms, reparenting and movement along an object's own axis.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/random/random.hpp"
#include "scene_probe.hpp"

namespace kv::test {
namespace {

// Builds small object hierarchies in a test world and checks their transforms against
// hand-computed values, round trips or a second calculation. Poses are written as local values,
// and world values are then read back through the parent chain after moves, reparenting or scale
// changes. Parameterised suites run one test body over a table of poses, including mirrored, zero
// and very small scales. The closing tests cover cached world values and the version number that
// goes with them, so the order of edits and reads matters there.
constexpr float kTol = 1e-4f;

// The tolerance is absolute and applies to each component on its own. EXPECT rather than ASSERT
// lets one call report all three components and the test go on.
void ExpectNear(Vec3 actual, Vec3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Used where a collapsed scale leaves no single right answer, so the test can only demand that no
// infinity or NaN comes out.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Local values, with the rotation in degrees about z. The same struct describes a parent or a
// child.
struct Pose {
    Vec3 position;
    float rotation;
    Vec3 scale;
};

// Writes local values only, so the resulting world pose depends on the parent the object has when
// it is read.
void Apply(GameObject* o, const Pose& p) {
    o->transform().SetLocalPosition(p.position);
    o->transform().SetLocalRotation(p.rotation);
    o->transform().SetLocalScale(p.scale);
}

using SceneTransform = SceneFixture;

TEST_F(SceneTransform, WorldPoseThroughAChainMatchesHandComputedValues) {
    GameObject* root = world.CreateObject("root");
    Apply(root, {{10, 0, 1}, 90, {2, 2, 1}});
    GameObject* child = world.CreateObject("child", root);
    Apply(child, {{1, 0, 2}, 45, {0.5f, 0.5f, 1}});
    // (1, 0) scaled by 2 and turned by 90 degrees is (0, 2), moved by (10, 0).
    ExpectNear(child->transform().position(), {10, 2, 3});
    // Rotations add along the chain: 90 + 45 = 135.
    EXPECT_NEAR(child->transform().rotation(), 135, kTol);
    // Scales multiply along the chain: 2 * 0.5 = 1 on x and y.
    ExpectNear(child->transform().lossyScale(), {1, 1, 1});
    // A point one unit along the child's x: child scale 0.5, root scale 2, world rotation 135.
    Vec3 p = child->transform().TransformPoint({1, 0, 0});
    // The point lies 0.5 * 2 = 1 unit from the child's origin (10, 2) at 135 degrees, which gives
    // about (9.293, 2.707). Its z is 1 + 2 = 3.
    ExpectNear(p, {10 - std::sqrt(0.5f), 2 + std::sqrt(0.5f), 3});
}

struct ChainCase {
    const char* name;
    Pose outer;
    Pose inner;
};

class SceneTransformChain : public SceneFixture, public ::testing::WithParamInterface<ChainCase> {};

// Checks that local to world and back returns the starting point, and that a world position or
// rotation written to a grandchild reads back unchanged.
TEST_P(SceneTransformChain, ConversionsRoundTrip) {
    GameObject* outer = world.CreateObject("outer");
    Apply(outer, GetParam().outer);
    GameObject* inner = world.CreateObject("inner", outer);
    Apply(inner, GetParam().inner);
    GameObject* probe = world.CreateObject("probe", inner);
    const Vec3 points[] = {{0, 0, 0}, {3, -2, 0}, {-7.5f, 11, 0.5f}};
    // The one probe is reused for all the points, so each SetPosition must fully replace the local
    // position left by the round before.
    for (Vec3 p : points) {
        Vec3 w = inner->transform().TransformPoint(p);
        ASSERT_TRUE(Finite(w));
        // The tolerance is looser than kTol because undoing a small scale enlarges rounding
        // errors: with an outer scale of 1/360 the way back multiplies by 360.
        ExpectNear(inner->transform().InverseTransformPoint(w), p, 1e-3f);
        probe->transform().SetPosition(p);
        ExpectNear(probe->transform().position(), p, 1e-3f);
    }
    // The setter has to take off the rotation of the whole chain. In RotatedAndScaled the parents
    // add up to 30 - 75 = -45, so the local rotation must become 75 for the world to read 30.
    probe->transform().SetRotation(30);
    EXPECT_NEAR(probe->transform().rotation(), 30, kTol);
}

// In RootOfTheGame the inner origin lands on world (0, 0), since 640/360 = 16/9 and 360/360 = 1.
// ZeroZScale passes only if z survives a zero z scale: the third point has z 0.5, which could not
// be recovered once multiplied by 0.
INSTANTIATE_TEST_SUITE_P(
    Chains, SceneTransformChain,
    ::testing::Values(ChainCase{"Identity", {{0, 0, 0}, 0, {1, 1, 1}}, {{0, 0, 0}, 0, {1, 1, 1}}},
                      ChainCase{"RotatedAndScaled", {{5, -3, 1}, 30, {2, 3, 1}}, {{1, 2, 0}, -75, {0.5f, 0.25f, 1}}},
                      ChainCase{"RootOfTheGame", {{-16.0f / 9, -1, 0}, 0, {1.0f / 360, 1.0f / 360, 1.0f / 360}},
                                {{640, 360, 0}, 0, {1, 1, 1}}},
                      ChainCase{"Mirrored", {{0, 0, 0}, 0, {-1, 1, 1}}, {{2, 0, 0}, 180, {1, -2, 1}}},
                      ChainCase{"ZeroZScale", {{1, 1, 0}, 20, {2, 2, 0}}, {{3, 0, 0}, 10, {1, 1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTransform, ZeroScaleCollapsesChildrenWithoutNonFiniteValues) {
    GameObject* dialog = world.CreateObject("dialog");
    Apply(dialog, {{4, 5, 0}, 0, {0, 0, 1}});  // a dialog scaling up from nothing
    GameObject* button = world.CreateObject("button", dialog);
    button->transform().SetLocalPosition({100, 50, 0});
    // The local offset is multiplied by zero, (100 * 0, 50 * 0), so the button sits on the
    // dialog's own position.
    ExpectNear(button->transform().position(), {4, 5, 0});
    ExpectNear(button->transform().lossyScale(), {0, 0, 1});
    // A zero scale has no inverse, so the result is not pinned to a value, just required to be
    // finite.
    EXPECT_TRUE(Finite(dialog->transform().InverseTransformPoint({1, 1, 0})));
    // (9, 9) cannot be reached below a collapsed parent. Whatever local position is stored instead
    // must be finite, or it would spoil the pose once the dialog grows.
    button->transform().SetPosition({9, 9, 0});
    EXPECT_TRUE(Finite(button->transform().localPosition()));

    dialog->transform().SetLocalScale({1, 1, 1});
    // Set again because the SetPosition above replaced the local position.
    button->transform().SetLocalPosition({100, 50, 0});
    ExpectNear(button->transform().position(), {104, 55, 0});  // the pose comes back when it scales up
}

struct ReparentCase {
    const char* name;
    Pose from;
    Pose to;
};

class SceneReparent : public SceneFixture, public ::testing::WithParamInterface<ReparentCase> {};

// Moves an object between two parents and then to the root, comparing with the world pose read
// before the first move. In Translated, world (4, -2, 2) has to become local (9, -9, 1) under the
// new parent at (-5, 7, 1).
TEST_P(SceneReparent, KeepsTheWorldPose) {
    GameObject* from = world.CreateObject("from");
    Apply(from, GetParam().from);
    GameObject* to = world.CreateObject("to");
    Apply(to, GetParam().to);
    GameObject* obj = world.CreateObject("obj", from);
    Apply(obj, {{3, -4, 2}, 25, {1.5f, 1.5f, 1}});
    Vec3 pos = obj->transform().position();
    float rot = obj->transform().rotation();
    Vec3 scale = obj->transform().lossyScale();

    // Without a second argument SetParent keeps the world pose and rewrites the local one. In
    // Rotated the world rotation is 90 + 25 = 115, so under -30 the local rotation becomes 145.
    obj->SetParent(to);
    EXPECT_EQ(obj->parent(), to);
    ExpectNear(obj->transform().position(), pos, 1e-3f);
    EXPECT_NEAR(obj->transform().rotation(), rot, kTol);
    ExpectNear(obj->transform().lossyScale(), scale, 1e-4f);

    obj->SetParent(nullptr);
    EXPECT_EQ(obj->parent(), nullptr);
    ExpectNear(obj->transform().position(), pos, 1e-3f);
    EXPECT_NEAR(obj->transform().rotation(), rot, kTol);
    // A root has no parent to scale it, so its local scale must now equal the world scale read at
    // the start.
    ExpectNear(obj->transform().localScale(), scale, 1e-4f);
}

// GameRootToDialogRoot has equal scales on both sides and differs in position only: local (3, -4)
// becomes (3 - 640, -4 - 360) = (-637, -364).
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneReparent,
    ::testing::Values(ReparentCase{"Translated", {{1, 2, 0}, 0, {1, 1, 1}}, {{-5, 7, 1}, 0, {1, 1, 1}}},
                      ReparentCase{"Rotated", {{0, 0, 0}, 90, {1, 1, 1}}, {{2, 2, 0}, -30, {1, 1, 1}}},
                      ReparentCase{"Scaled", {{0, 0, 0}, 0, {2, 2, 1}}, {{1, 1, 0}, 0, {0.25f, 4, 1}}},
                      ReparentCase{"GameRootToDialogRoot",
                                   {{-16.0f / 9, -1, 0}, 0, {1.0f / 360, 1.0f / 360, 1}},
                                   {{0, 0, 0}, 0, {1.0f / 360, 1.0f / 360, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTransform, ReparentWithoutKeepingTheWorldPoseKeepsTheLocalPose) {
    GameObject* a = world.CreateObject("a");
    a->transform().SetLocalPosition({10, 0, 0});
    GameObject* b = world.CreateObject("b");
    b->transform().SetLocalPosition({0, 10, 0});
    GameObject* obj = world.CreateObject("obj", a);
    obj->transform().SetLocalPosition({1, 1, 0});
    // Passing false leaves the local values alone, so the object jumps in the world from (11, 1)
    // to (1, 11).
    obj->SetParent(b, false);
    ExpectNear(obj->transform().localPosition(), {1, 1, 0});
    ExpectNear(obj->transform().position(), {1, 11, 0});
}

TEST_F(SceneTransform, ReparentRefusesCyclesAndDestroyedParentsAndKeepsSiblingOrder) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", a);
    GameObject* c = world.CreateObject("c", b);
    // c is a grandchild of a, so accepting this would close a loop and a walk up the parents would
    // not end. The refusal must leave both ends as they were, hence the two checks.
    a->SetParent(c);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);

    GameObject* dead = world.CreateObject("dead");
    world.Destroy(dead);
    // A refused parent must not detach the object either: c stays under b.
    c->SetParent(dead);
    EXPECT_EQ(c->parent(), b);

    GameObject* d = world.CreateObject("d", a);
    c->SetParent(a);
    EXPECT_THAT(a->children(), ::testing::ElementsAre(b, d, c)) << "a moved object goes last";
    // The old parent has to drop the object from its list, or c would be a child of two objects at
    // once.
    EXPECT_TRUE(b->children().empty());
    // Moving c to the front shifts the others back by one, so d goes from index 1 to 2.
    c->SetSiblingIndex(0);
    EXPECT_THAT(a->children(), ::testing::ElementsAre(c, b, d));
    EXPECT_EQ(d->GetSiblingIndex(), 2u);
}

TEST_F(SceneTransform, ReparentUnderAnInactiveParentDeactivates) {
    SceneProbe* p = Make("p");
    GameObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    // Empties the event log of what the setup produced, so the next Take sees just the effects of
    // the reparenting.
    Take();
    p->gameObject()->SetParent(hidden);
    EXPECT_FALSE(p->gameObject()->activeInHierarchy());
    // Only the inherited state changes. The object's own flag stays true, which is why leaving the
    // hidden parent enables it again without a SetActive call.
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_THAT(Take(), ::testing::ElementsAre("p.OnDisable"));
    p->gameObject()->SetParent(nullptr);
    EXPECT_THAT(Take(), ::testing::ElementsAre("p.OnEnable"));
}

// The distance is signed: a negative one moves against the object's own x axis.
struct MoveCase {
    const char* name;
    Pose parent;
    Pose self;
    float distance;
};

class SceneMoveAlongOwnAxis : public SceneFixture, public ::testing::WithParamInterface<MoveCase> {};

// The distance is in world units along the object's rotated x axis, whatever the scales are.
TEST_P(SceneMoveAlongOwnAxis, MovesAWorldDistance) {
    const MoveCase& c = GetParam();
    GameObject* parent = world.CreateObject("parent");
    Apply(parent, c.parent);
    GameObject* obj = world.CreateObject("obj", parent);
    Apply(obj, c.self);
    Vec3 before = obj->transform().position();
    // The expected direction comes from the rotations alone, with no scale in it, which is the
    // rule under test.
    float worldDeg = c.parent.rotation + c.self.rotation;
    obj->transform().TranslateAlongRight(c.distance);
    Vec3 after = obj->transform().position();
    float rad = worldDeg * 3.14159265358979f / 180;
    // The tolerance must stay well below the smallest move in the table, 0.001 in the enemy case,
    // or standing still would pass.
    EXPECT_NEAR(after.x - before.x, c.distance * std::cos(rad), 1e-5f);
    EXPECT_NEAR(after.y - before.y, c.distance * std::sin(rad), 1e-5f);
    EXPECT_NEAR(after.z, before.z, 1e-6f);
    // A distance has no sign, so the enemy's negative move is compared by its size.
    EXPECT_NEAR(Vec3::Distance(after, before), std::fabs(c.distance), 1e-5f);
}

// The local step must undo the parent's scale: 0.5 world units under a scale of 0.01 are 50 local
// units. ZeroScaledSelf must still move by 2 at 60 degrees, about (1, 1.732), so the direction
// cannot be read from the object's own matrix, whose axes are zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneMoveAlongOwnAxis,
    ::testing::Values(
        // An enemy of MoveSpeed 10 in one frame: 10 * (1/60) * -0.006 world units to the left.
        MoveCase{"EnemyUnderTheGameRoot",
                 {{-16.0f / 9, -1, 0}, 0, {1.0f / 360, 1.0f / 360, 1.0f / 360}},
                 {{1280, 300, 0}, 0, {1, 1, 1}},
                 10 * (1.0f / 60) * -0.006f},
        MoveCase{"ScaledSelf", {{0, 0, 0}, 0, {1, 1, 1}}, {{0, 0, 0}, 0, {3, 0.5f, 1}}, 0.25f},
        MoveCase{"RotatedSelfUnderScaledParent", {{1, 1, 0}, 0, {0.01f, 0.01f, 1}}, {{5, 5, 0}, 30, {2, 2, 1}}, 0.5f},
        MoveCase{"RotatedParent", {{0, 0, 0}, 90, {4, 4, 1}}, {{1, 0, 0}, 45, {1, 1, 1}}, 1.0f},
        MoveCase{"ZeroScaledSelf", {{0, 0, 0}, 0, {1, 1, 1}}, {{0, 0, 0}, 60, {0, 0, 0}}, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The rotations add up to 90, so the result is (0, 1). Sending the axis through the parent's
// uneven scale (5, 0.1) would bend it to about 60.7 degrees.
TEST_F(SceneTransform, RightIsAUnitVectorAlongTheWorldRotation) {
    GameObject* parent = world.CreateObject("parent");
    parent->transform().SetLocalRotation(60);
    parent->transform().SetLocalScale({5, 0.1f, 1});
    GameObject* obj = world.CreateObject("obj", parent);
    obj->transform().SetLocalRotation(30);
    Vec2 r = obj->transform().Right();
    EXPECT_NEAR(r.x, 0, 1e-5f);
    EXPECT_NEAR(r.y, 1, 1e-5f);
}

TEST_F(SceneTransform, TranslateMovesInWorldUnits) {
    GameObject* parent = world.CreateObject("parent");
    Apply(parent, {{1, 1, 0}, 45, {0.1f, 0.1f, 1}});
    GameObject* obj = world.CreateObject("obj", parent);
    obj->transform().SetLocalPosition({2, 3, 0});
    Vec3 before = obj->transform().position();
    // The parent's rotation and scale have to be undone: the local position changes by about
    // (1.768, -5.303) to give a world step of (0.5, -0.25).
    obj->transform().Translate({0.5f, -0.25f, 0});
    ExpectNear(obj->transform().position(), before + Vec3{0.5f, -0.25f, 0});
}

// Zero on one axis (a dialog opening along one axis, a bar growing from nothing): a world
// position set below it lands on the nearest point the parent can still reach, along the axis
// that is left.
struct FlatParentCase {
    const char* name;
    Pose parent;
};

class SceneFlatParent : public SceneFixture, public ::testing::WithParamInterface<FlatParentCase> {};

TEST_P(SceneFlatParent, SetPositionKeepsTheSurvivingAxis) {
    const Pose& pp = GetParam().parent;
    GameObject* parent = world.CreateObject("parent");
    Apply(parent, pp);
    GameObject* child = world.CreateObject("child", parent);
    // Lies off the axes through each parent, so losing an axis shows in the result.
    const Vec3 target{9, -7, 2};
    child->transform().SetPosition(target);
    ASSERT_TRUE(Finite(child->transform().localPosition()));

    // The reachable points form the line through the parent's position along each axis whose
    // scale is not zero; the result is the projection of the target on it.
    const float rad = pp.rotation * 3.14159265358979f / 180;
    const Vec2 xAxis{std::cos(rad), std::sin(rad)}, yAxis{-std::sin(rad), std::cos(rad)};
    const Vec2 origin = pp.position.xy(), rel = target.xy() - origin;
    Vec2 expected = origin;
    // With ZeroX the target is (5, -12) from the parent and only y counts, giving (4, -7). With
    // ZeroY it gives (9, 5), and with BothZero the parent's own (4, 5). A negative scale needs no
    // special case, since flipping the axis flips the dot product too.
    if (pp.scale.x != 0) expected += xAxis * rel.Dot(xAxis);
    if (pp.scale.y != 0) expected += yAxis * rel.Dot(yAxis);
    ExpectNear(child->transform().position(), {expected.x, expected.y, target.z}, 1e-3f);
}

// In Tiny the determinant 1e-23 * 1e-23 is too small for a float and becomes 0, yet both axes are
// usable, so the full target (9, -7) is expected. A test for a flat parent based on the
// determinant alone would fail here.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFlatParent,
    ::testing::Values(FlatParentCase{"ZeroX", {{4, 5, 0}, 0, {0, 2, 1}}},
                      FlatParentCase{"ZeroY", {{4, 5, 0}, 0, {3, 0, 1}}},
                      FlatParentCase{"ZeroXRotated", {{-1, 2, 0}, 30, {0, 0.5f, 1}}},
                      FlatParentCase{"ZeroYMirrored", {{1, 1, 0}, 135, {-4, 0, 1}}},
                      FlatParentCase{"BothZero", {{4, 5, 0}, 0, {0, 0, 1}}},
                      // Regular but so small that the float determinant underflows.
                      FlatParentCase{"Tiny", {{4, 5, 0}, 0, {1e-23f, 1e-23f, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Cached world values against a fresh walk of the chain, over random edits of a forest: every
// read must agree to the bit, and an unchanged world version must mean an unchanged pose.
TEST_F(SceneTransform, CachedWorldMatchesTheUncachedWalkOverRandomEdits) {
    // The fixed seed makes each run draw the same edits, so the object and step in a failure
    // message can be reproduced.
    Random rng(20240611, 7);
    std::vector<GameObject*> objs;
    // The first three objects are roots. Range with integers leaves out its upper bound, so the
    // index stays below i, the number of objects made so far.
    for (int i = 0; i < 48; ++i) {
        // Chains up to about seven deep: each object hangs below one of the last few made.
        GameObject* parent = i < 3 ? nullptr : objs[static_cast<size_t>(rng.Range(std::max(0, i - 6), i))];
        objs.push_back(world.CreateObject("o", parent));
    }
    // One draw in ten gives 0 and another gives -0, so collapsed scales and signed zeros turn up
    // often among the edits.
    auto randomValue = [&](float lo, float hi) {
        switch (rng.Range(0, 10)) {
            case 0: return 0.0f;
            case 1: return -0.0f;
            default: return rng.Range(lo, hi);
        }
    };
    auto pick = [&] { return objs[static_cast<size_t>(rng.Range(0, static_cast<int>(objs.size())))]; };
    // Comparing floats with == would take 0 and -0 as equal and a NaN as different from itself.
    // Comparing the bits avoids both.
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    auto sameMatrix = [&](const Affine2& x, const Affine2& y) {
        return bits(x.a) == bits(y.a) && bits(x.b) == bits(y.b) && bits(x.c) == bits(y.c) &&
               bits(x.d) == bits(y.d) && bits(x.tx) == bits(y.tx) && bits(x.ty) == bits(y.ty);
    };
    auto samePose = [&](const Transform::WorldPose& x, const Transform::WorldPose& y) {
        return sameMatrix(x.matrix, y.matrix) && bits(x.z) == bits(y.z) && bits(x.rotation) == bits(y.rotation) &&
               bits(x.scale.x) == bits(y.scale.x) && bits(x.scale.y) == bits(y.scale.y) &&
               bits(x.scale.z) == bits(y.scale.z);
    };
    // The last version and pose read for each object. Version 0 stands for not read yet: a real
    // version of 0 would be compared with the empty pose on the first read.
    struct Seen {
        uint64_t version = 0;
        Transform::WorldPose pose{};
    };
    std::vector<Seen> seen(objs.size());
    // The reference pose is computed from the chain without the cache, then each cached getter is
    // held against it. A failed ASSERT leaves just this lambda, so the steps after it still run.
    auto check = [&](size_t k, int step) {
        const Transform& t = objs[k]->transform();
        const Transform::WorldPose ref = t.ComputeWorldUncached();
        const uint64_t version = t.WorldVersion();
        const Vec3 pos = t.position();
        ASSERT_TRUE(sameMatrix(t.LocalToWorld(), ref.matrix)) << "object " << k << " step " << step;
        ASSERT_EQ(bits(pos.x), bits(ref.matrix.tx)) << "object " << k << " step " << step;
        ASSERT_EQ(bits(pos.y), bits(ref.matrix.ty)) << "object " << k << " step " << step;
        ASSERT_EQ(bits(pos.z), bits(ref.z)) << "object " << k << " step " << step;
        ASSERT_EQ(bits(t.rotation()), bits(ref.rotation)) << "object " << k << " step " << step;
        const Vec3 s = t.lossyScale();
        ASSERT_TRUE(bits(s.x) == bits(ref.scale.x) && bits(s.y) == bits(ref.scale.y) && bits(s.z) == bits(ref.scale.z))
            << "object " << k << " step " << step;
        // The check goes one way: an equal version demands an equal pose, while a new version with
        // the same pose is allowed.
        if (version == seen[k].version) {
            ASSERT_TRUE(samePose(ref, seen[k].pose)) << "version kept over a change: object " << k << " step " << step;
        }
        seen[k] = {version, ref};
    };
    for (int step = 0; step < 4000; ++step) {
        GameObject* o = pick();
        Transform& t = o->transform();
        // Draws 0 to 8. An 8 falls to the default and edits nothing, so some steps only read.
        switch (rng.Range(0, 9)) {
            // Values in a braced list are evaluated from left to right, so the random draws keep
            // their order whatever the compiler.
            case 0: t.SetLocalPosition({randomValue(-50, 50), randomValue(-50, 50), randomValue(-3, 3)}); break;
            case 1: t.SetLocalRotation(randomValue(-360, 360)); break;
            case 2: t.SetLocalScale({randomValue(-3, 3), randomValue(-3, 3), randomValue(-2, 2)}); break;
            case 3: t.SetPosition({randomValue(-50, 50), randomValue(-50, 50), randomValue(-3, 3)}); break;
            case 4: t.SetRotation(randomValue(-180, 180)); break;
            case 5: t.TranslateAlongRight(randomValue(-2, 2)); break;
            case 6: {
                // The pick may be the object itself or one of its descendants. SetParent refuses
                // those, so the forest stays free of loops and the uncached walk ends.
                GameObject* p = rng.Range(0, 6) == 0 ? nullptr : pick();
                o->SetParent(p, rng.Range(0, 2) == 0);
                break;
            }
            case 7: t.SetLocalPosition(t.localPosition()); break;  // unchanged: keeps the cache
            default: break;
        }
        // Read a few objects only, so stale caches pile up under later edits.
        for (int r = rng.Range(0, 3); r > 0; --r) check(static_cast<size_t>(rng.Range(0, static_cast<int>(objs.size()))), step);
        // Runs at steps 199, 399 and so on up to 3999, so the last full sweep comes after the
        // final edit.
        if (step % 200 == 199)
            for (size_t k = 0; k < objs.size(); ++k) check(k, step);
    }
}

TEST_F(SceneTransform, WorldVersionChangesWhenAnAncestorMovesOrTheParentChanges) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", a);
    GameObject* c = world.CreateObject("c", b);
    GameObject* other = world.CreateObject("other");
    other->transform().SetLocalPosition({1, 0, 0});
    uint64_t v = c->transform().WorldVersion();
    EXPECT_EQ(c->transform().WorldVersion(), v) << "reading does not bump";
    b->transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(c->transform().WorldVersion(), v) << "an unchanged value keeps the version";

    // The change is two levels above c, so it has to reach c's version through b.
    a->transform().SetLocalRotation(10);
    EXPECT_NE(c->transform().WorldVersion(), v);
    v = c->transform().WorldVersion();
    const uint64_t vOther = other->transform().WorldVersion();
    EXPECT_NE(vOther, v) << "versions are unique across objects";

    // Neither c nor its local pose is touched. The version must change because the chain above it
    // now leads to another root.
    b->SetParent(other, false);
    EXPECT_NE(c->transform().WorldVersion(), v);
    v = c->transform().WorldVersion();
    world.Destroy(b);  // leaves its parent: now read as a root
    EXPECT_NE(c->transform().WorldVersion(), v);
    // Changes pass from parent to child, not upwards: losing a child leaves the parent's version
    // as it was.
    EXPECT_EQ(other->transform().WorldVersion(), vOther);
}

}  // namespace
}  // namespace kv::test
