// Free bodies: gravity, one-off forces and writing the position back.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using kv::Vec2;

class PhysicsBody : public PhysicsFixture {
public:
    // The body goes on the same object as the circle collider. Position and radius are in gameplay
    // pixels, while velocities and forces on the body are in world units.
    kv::Rigidbody2D* Coin(Vec2 px) {
        auto* c = Circle("Coin", px, 20);
        return c->gameObject()->AddComponent<kv::Rigidbody2D>();
    }
};

struct HopCase {
    const char* name;
    float mass;
    float gravityScale;
};
// Without this, GoogleTest would print a case as raw bytes, including the pointer. It is found by
// argument lookup, so it has to stay in the namespace of HopCase.
void PrintTo(const HopCase& c, std::ostream* os) { *os << c.name; }

class PhysicsCoinHop : public PhysicsBody, public ::testing::WithParamInterface<HopCase> {};

TEST_P(PhysicsCoinHop, ApexMatchesTheStepRule) {
    const HopCase& c = GetParam();
    auto* body = Coin({640, 200});
    body->SetMass(c.mass);
    body->SetGravityScale(c.gravityScale);
    const Vec2 start = body->transform().position().xy();
    body->AddForce({18, 65});

    // Each pass: v.y -= 9.81 g dt, then p += v dt, with v0 = F (1/60) / m. Height after n
    // passes: dt (n v0 - a dt n(n+1)/2); it rises while v.y stays positive.
    const double dt = 1.0 / 60, a = 9.81 * c.gravityScale;
    const double v0x = 18.0 / 60 / c.mass, v0y = 65.0 / 60 / c.mass;
    // This is the largest n for which v0y - a dt n is still above zero. With unit mass and
    // gravity, 1.08333 / 0.1635 is about 6.63, so 6 passes rise and the apex is about 0.0511
    // units.
    const double rising = std::ceil(v0y / (a * dt)) - 1;
    const double apex = dt * (rising * v0y - a * dt * rising * (rising + 1) / 2);
    ASSERT_GE(rising, 2);
    // The velocity is read before any step, so AddForce has to change it at once rather than
    // during the next pass.
    EXPECT_NEAR(body->velocity().x, v0x, 1e-6);
    EXPECT_NEAR(body->velocity().y, v0y, 1e-6);

    double best = -1;
    int bestPass = -1;
    // Running well past the apex, 28 passes when 6 of them rise, shows that the highest point
    // really is a peak and gives the sideways motion time to drift. Nothing slows x, so it grows
    // by v0x dt on each pass.
    const int passes = 4 * static_cast<int>(rising) + 4;
    for (int pass = 1; pass <= passes; ++pass) {
        world.Step();
        double h = body->transform().position().y - start.y;
        // The strict comparison keeps the first pass that reaches the greatest height.
        if (h > best) {
            best = h;
            bestPass = pass;
        }
    }
    EXPECT_EQ(bestPass, static_cast<int>(rising));
    EXPECT_NEAR(best, apex, 1e-4 * apex + 1e-6);
    // The continuous parabola is the upper limit the steps approach.
    EXPECT_LT(best, v0y * v0y / (2 * a));
    const Vec2 end = body->transform().position().xy();
    EXPECT_NEAR(end.x - start.x, v0x * dt * passes, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsCoinHop,
                         ::testing::Values(HopCase{"UnitMass", 1, 1}, HopCase{"LightGravity", 1, 0.35f},
                                           HopCase{"HeavyGravity", 1, 2.5f}, HopCase{"HalfMass", 0.5f, 1},
                                           HopCase{"DoubleMass", 2, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBody, MovesInWorldUnitsUnderAScaledRoot) {
    auto* body = Coin({640, 360});
    body->SetGravityScale(0);
    body->SetVelocity({0.6f, 0});
    for (int i = 0; i < 60; ++i) world.Step();
    // 0.6 world units in one second is 216 gameplay pixels.
    EXPECT_NEAR(body->transform().localPosition().x, 640 + 216, 1e-2);
    EXPECT_NEAR(body->transform().localPosition().y, 360, 1e-4);
}

TEST_F(PhysicsBody, HonoursAMoveByHandAndTheTimeScale) {
    auto* body = Coin({100, 100});
    body->SetGravityScale(0);
    body->SetVelocity({1, 0});
    world.Step();
    // The body has already moved once, so this shows that a pass starts from the transform as it
    // is now and not from a position remembered from the last pass. At time scale 2 one step then
    // covers 2 / 60 units.
    body->transform().SetPosition({0.5f, 0.25f, 0});
    world.time().SetTimeScale(2);
    world.Step();
    EXPECT_NEAR(body->transform().position().x, 0.5f + 2.0f / 60, 1e-5);
    EXPECT_NEAR(body->transform().position().y, 0.25f, 1e-6);
}

TEST_F(PhysicsBody, InactiveOrDisabledBodiesStayAndRemovingTheBodyLeavesAPlainCollider) {
    auto* body = Coin({400, 400});
    auto* coin = body->gameObject();
    auto* pad = Box("Pad", {400, 200}, {200, 40});
    const kv::Vec3 start = coin->transform().position();
    body->SetEnabled(false);
    world.Step();
    EXPECT_EQ(coin->transform().position(), start);
    body->SetEnabled(true);
    coin->SetActive(false);
    world.Step();
    EXPECT_EQ(coin->transform().position(), start);
    coin->SetActive(true);

    world.Step();
    EXPECT_LT(coin->transform().position().y, start.y);
    // From here on the test goes through coin alone, as body no longer belongs to it.
    coin->RemoveComponent(body);
    world.Step();
    const kv::Vec3 parked = coin->transform().position();
    // The pad covers y from 180 to 220, so a coin at 210 overlaps it. After two steps the position
    // must match exactly, since even one pass of gravity would lower it by about one pixel.
    coin->transform().SetLocalPosition({400, 210, 0});
    world.Step();
    world.Step();
    EXPECT_EQ(coin->transform().localPosition(), (kv::Vec3{400, 210, 0}));
    EXPECT_NE(parked, coin->transform().position());
    EXPECT_TRUE(physics->IsTouching(pad, coin->GetComponent<kv::Collider2D>()));
    EXPECT_EQ(HitsOf("Pad"), std::vector<std::string>{"Coin"});
}

TEST_F(PhysicsBody, AForceOnAMasslessBodyIsIgnored) {
    std::string captured;
    kv::Log::ResetOnce();
    kv::Log::SetCapture(&captured);
    auto* body = Coin({100, 100});
    body->SetMass(0);
    body->AddForce({10, 10});
    // The capture ends before the checks, because the log must not keep a pointer to a local
    // string. The velocity has to stay zero, where dividing by the mass would have given infinity.
    kv::Log::SetCapture(nullptr);
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    EXPECT_NE(captured.find("mass"), std::string::npos);
}

}  // namespace
}  // namespace physics_test
