// World transforms, reparenting and movement along an object's own axis.
#include <gtest/gtest.h>

#include <cmath>

#include "scene_probe.hpp"

namespace kv::test {
namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Pose {
    Vec3 position;
    float rotation;
    Vec3 scale;
};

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
    EXPECT_NEAR(child->transform().rotation(), 135, kTol);
    ExpectNear(child->transform().lossyScale(), {1, 1, 1});
    // A point one unit along the child's x: child scale 0.5, root scale 2, world rotation 135.
    Vec3 p = child->transform().TransformPoint({1, 0, 0});
    ExpectNear(p, {10 - std::sqrt(0.5f), 2 + std::sqrt(0.5f), 3});
}

struct ChainCase {
    const char* name;
    Pose outer;
    Pose inner;
};

class SceneTransformChain : public SceneFixture, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(SceneTransformChain, ConversionsRoundTrip) {
    GameObject* outer = world.CreateObject("outer");
    Apply(outer, GetParam().outer);
    GameObject* inner = world.CreateObject("inner", outer);
    Apply(inner, GetParam().inner);
    GameObject* probe = world.CreateObject("probe", inner);
    const Vec3 points[] = {{0, 0, 0}, {3, -2, 0}, {-7.5f, 11, 0.5f}};
    for (Vec3 p : points) {
        Vec3 w = inner->transform().TransformPoint(p);
        ASSERT_TRUE(Finite(w));
        ExpectNear(inner->transform().InverseTransformPoint(w), p, 1e-3f);
        probe->transform().SetPosition(p);
        ExpectNear(probe->transform().position(), p, 1e-3f);
    }
    probe->transform().SetRotation(30);
    EXPECT_NEAR(probe->transform().rotation(), 30, kTol);
}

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
    ExpectNear(button->transform().position(), {4, 5, 0});
    ExpectNear(button->transform().lossyScale(), {0, 0, 1});
    EXPECT_TRUE(Finite(dialog->transform().InverseTransformPoint({1, 1, 0})));
    button->transform().SetPosition({9, 9, 0});
    EXPECT_TRUE(Finite(button->transform().localPosition()));

    dialog->transform().SetLocalScale({1, 1, 1});
    button->transform().SetLocalPosition({100, 50, 0});
    ExpectNear(button->transform().position(), {104, 55, 0});  // the pose comes back when it scales up
}

struct ReparentCase {
    const char* name;
    Pose from;
    Pose to;
};

class SceneReparent : public SceneFixture, public ::testing::WithParamInterface<ReparentCase> {};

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

    obj->SetParent(to);
    EXPECT_EQ(obj->parent(), to);
    ExpectNear(obj->transform().position(), pos, 1e-3f);
    EXPECT_NEAR(obj->transform().rotation(), rot, kTol);
    ExpectNear(obj->transform().lossyScale(), scale, 1e-4f);

    obj->SetParent(nullptr);
    EXPECT_EQ(obj->parent(), nullptr);
    ExpectNear(obj->transform().position(), pos, 1e-3f);
    EXPECT_NEAR(obj->transform().rotation(), rot, kTol);
    ExpectNear(obj->transform().localScale(), scale, 1e-4f);
}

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
    obj->SetParent(b, false);
    ExpectNear(obj->transform().localPosition(), {1, 1, 0});
    ExpectNear(obj->transform().position(), {1, 11, 0});
}

TEST_F(SceneTransform, ReparentRefusesCyclesAndDestroyedParentsAndKeepsSiblingOrder) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", a);
    GameObject* c = world.CreateObject("c", b);
    a->SetParent(c);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);

    GameObject* dead = world.CreateObject("dead");
    world.Destroy(dead);
    c->SetParent(dead);
    EXPECT_EQ(c->parent(), b);

    GameObject* d = world.CreateObject("d", a);
    c->SetParent(a);
    EXPECT_THAT(a->children(), ::testing::ElementsAre(b, d, c)) << "a moved object goes last";
    EXPECT_TRUE(b->children().empty());
    c->SetSiblingIndex(0);
    EXPECT_THAT(a->children(), ::testing::ElementsAre(c, b, d));
    EXPECT_EQ(d->GetSiblingIndex(), 2u);
}

TEST_F(SceneTransform, ReparentUnderAnInactiveParentDeactivates) {
    SceneProbe* p = Make("p");
    GameObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    Take();
    p->gameObject()->SetParent(hidden);
    EXPECT_FALSE(p->gameObject()->activeInHierarchy());
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_THAT(Take(), ::testing::ElementsAre("p.OnDisable"));
    p->gameObject()->SetParent(nullptr);
    EXPECT_THAT(Take(), ::testing::ElementsAre("p.OnEnable"));
}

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
    float worldDeg = c.parent.rotation + c.self.rotation;
    obj->transform().TranslateAlongRight(c.distance);
    Vec3 after = obj->transform().position();
    float rad = worldDeg * 3.14159265358979f / 180;
    EXPECT_NEAR(after.x - before.x, c.distance * std::cos(rad), 1e-5f);
    EXPECT_NEAR(after.y - before.y, c.distance * std::sin(rad), 1e-5f);
    EXPECT_NEAR(after.z, before.z, 1e-6f);
    EXPECT_NEAR(Vec3::Distance(after, before), std::fabs(c.distance), 1e-5f);
}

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
    obj->transform().Translate({0.5f, -0.25f, 0});
    ExpectNear(obj->transform().position(), before + Vec3{0.5f, -0.25f, 0});
}

}  // namespace
}  // namespace kv::test
