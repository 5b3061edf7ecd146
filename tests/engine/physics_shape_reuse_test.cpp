// A pass keeps the shape of a collider whose transform and fields did not change: every kind of
// change must still reach the shape, at the next pass and in queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using kv::GameObject;
using kv::Vec2;

struct Parts {
    GameObject* group;   // under the root
    GameObject* holder;  // under the group
    kv::BoxCollider* box;        // on the holder's child
    kv::CircleCollider* circle;  // on the holder
    GameObject* elsewhere;       // another group, far to the right
};

struct ChangeCase {
    const char* name;
    // Brings one of the two probes onto the target box at (400, 300), 40 x 40 px.
    std::function<void(Parts&)> change;
    const char* touched;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class PhysicsShapeReuse : public PhysicsFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PhysicsShapeReuse, AChangeMovesTheShapeAtTheNextPassAndInQueries) {
    auto* target = Box("Target", {400, 300}, {40, 40});
    Parts p;
    p.group = world.CreateObject("Group", root);
    p.holder = world.CreateObject("Holder", p.group);
    p.holder->transform().SetLocalPosition({100, 300, 0});
    p.circle = Circle("Circle", {0, 0}, 10, p.holder);
    p.box = Box("Box", {0, -100}, {20, 20}, p.holder);
    p.elsewhere = world.CreateObject("Elsewhere", root);
    p.elsewhere->transform().SetLocalPosition({300, 0, 0});
    for (int i = 0; i < 2; ++i) world.Step();  // shapes built and kept
    ASSERT_EQ(physics->ContactCount(), 0u);

    GetParam().change(p);
    const kv::Collider2D* touched = GetParam().touched == std::string("Box")
                                        ? static_cast<kv::Collider2D*>(p.box)
                                        : static_cast<kv::Collider2D*>(p.circle);
    const auto picked = physics->OverlapPointAll(Px({400, 300}));
    EXPECT_NE(std::find(picked.begin(), picked.end(), touched), picked.end()) << "queries see the change at once";
    world.Step();
    EXPECT_TRUE(physics->IsTouching(target, touched));
    EXPECT_EQ(HitsOf("Target"), std::vector<std::string>{GetParam().touched});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsShapeReuse,
    ::testing::Values(
        ChangeCase{"GrandparentMoves", [](Parts& p) { p.group->transform().SetLocalPosition({300, 0, 0}); }, "Circle"},
        ChangeCase{"ParentScales", [](Parts& p) { p.holder->transform().SetLocalScale({31, 1, 1}); }, "Circle"},
        ChangeCase{"ParentTurns",
                   [](Parts& p) {
                       // The box child hangs 100 px below the holder; half turned, 100 px above.
                       p.holder->transform().SetLocalPosition({400, 200, 0});
                       p.holder->transform().SetLocalRotation(180);
                   },
                   "Box"},
        ChangeCase{"Reparented", [](Parts& p) { p.holder->SetParent(p.elsewhere, false); }, "Circle"},
        ChangeCase{"OffsetField", [](Parts& p) { p.circle->offset_ = {300, 0}; }, "Circle"},
        ChangeCase{"RadiusField", [](Parts& p) { p.circle->radius_ = 310; }, "Circle"},
        ChangeCase{"SizeField", [](Parts& p) { p.box->size_ = {20, 220}; p.box->offset_ = {300, 0}; }, "Box"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
