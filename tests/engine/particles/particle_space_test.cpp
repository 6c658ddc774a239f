/*
 * Follows a single particle through space and compares its position with one worked out by hand.
 * emitOne() gives each test exactly one particle, already one frame old, so running 59 more frames
 * brings it to one second. Placement is checked in world coordinates through where(), which takes
 * in the node, its parent and the position type, while the acceleration tests read the particle's
 * own pos and velocity.
 */
#include <cmath>

#include "tests/engine/particles/particle_fixture.h"

using namespace pc;
using pc::test::ParticleTest;

namespace {

class Space : public ParticleTest {
protected:
    // One particle, emitted on the first frame, then the emitter stops.
    static void emitOne(ParticleSystem& ps) {
        // Replaces the config's rate so that one frame owes exactly one particle. The system must
        // be active when this is called, so a test that wants a second particle calls
        // resetSystem() first.
        ps.setEmissionRate(60);
        ps.update(test::kFrame);
        ps.stopSystem();
        // An ASSERT needs a function returning void and leaves only this helper, not the calling
        // test.
        ASSERT_EQ(ps.getParticleCount(), 1u);
    }
    // Reads the first particle without a check, so one must be alive.
    static Vec2 where(const ParticleSystem& ps) { return ps.particleWorldPosition(ps.particles()[0]); }
};

struct Placement {
    PositionType type;
    Vec2 expected;
};

class PositionTypes : public Space, public ::testing::WithParamInterface<Placement> {};

struct Mirror {
    float sx, sy;
};

class Scales : public Space, public ::testing::WithParamInterface<Mirror> {};

// The default tolerance suits a particle that has not travelled; after 60 float steps the callers
// pass a wider 1e-2.
void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST_P(PositionTypes, DecideWhatMovingTheNodeOrItsParentDoes) {
    auto parent = Node::create();
    parent->setPosition(100, 100);
    ParticleConfig c = still();
    c.positionType = GetParam().type;
    auto ps = ParticleSystem::createWithConfig(c);
    ps->setPosition(10, 0);
    parent->addChild(ps);
    emitOne(*ps);
    expectNear(where(*ps), {110, 100});
    // The particle was born at 100 + 10 = 110. The parent now moves by 50 and the node by 20
    // within it, so Free stays at 110, Relative adds 50 for 160, and Grouped adds both for 180.
    parent->setPosition(150, 100);
    ps->setPosition(30, 0);
    expectNear(where(*ps), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PositionTypes,
                         ::testing::Values(Placement{PositionType::Free, {110, 100}},      // stays in the world
                                           Placement{PositionType::Relative, {160, 100}},  // follows the parent
                                           Placement{PositionType::Grouped, {180, 100}}),  // follows the node
                         [](const auto& info) { return std::string(positionTypeName(info.param.type)); });

TEST_P(Scales, ApplyToTheParticlesTravelInEveryPositionType) {
    // One second at 60 units and 30 degrees is about (51.96, 30) before scaling. The scale then
    // applies to each axis: {-1, 1} ends near (148.04, 230) and {2, 0.5} near (303.92, 215).
    const float dx = 60 * std::cos(degreesToRadians(30)), dy = 60 * std::sin(degreesToRadians(30));
    for (PositionType type : {PositionType::Free, PositionType::Relative, PositionType::Grouped}) {
        SCOPED_TRACE(positionTypeName(type));
        ParticleConfig c = still();
        c.positionType = type;
        c.speed = {60, 0};
        c.angle = {30, 0};
        auto ps = ParticleSystem::createWithConfig(c);
        ps->setPosition(200, 200);
        ps->setScale(GetParam().sx, GetParam().sy);
        emitOne(*ps);
        run(*ps, 59);  // one second of travel at 60 units a second
        expectNear(where(*ps), {200 + GetParam().sx * dx, 200 + GetParam().sy * dy}, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Scales,
                         ::testing::Values(Mirror{1, 1}, Mirror{-1, 1}, Mirror{1, -1}, Mirror{-1, -1},
                                           Mirror{2, 0.5f}),
                         [](const auto& info) {
                             // Test names may not hold a minus sign or a point, so a negative
                             // factor gets an m and the value is multiplied by ten: {2, 0.5}
                             // becomes x20y5 and {-1, 1} becomes xm10y10.
                             auto name = [](float v) { return (v < 0 ? "m" : "") + std::to_string(int(std::fabs(v) * 10)); };
                             return "x" + name(info.param.sx) + "y" + name(info.param.sy);
                         });

TEST_F(Space, GravityAcceleratesFromRest) {
    ParticleConfig c = still();
    c.gravity = {0, -120};
    auto ps = ParticleSystem::createWithConfig(c);
    emitOne(*ps);
    run(*ps, 59);
    // Half g t squared, give or take the one-frame step.
    EXPECT_NEAR(ps->particles()[0].pos.y, -60, 1.5);
    EXPECT_NEAR(ps->particles()[0].pos.x, 0, 1e-4);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -120, 1e-2);
}

TEST_F(Space, RadialAndTangentialAccelerationFollowTheOffset) {
    ParticleConfig c = still();
    c.positionVariance = {10, 0};
    c.radialAccel = {100, 0};
    auto ps = ParticleSystem::createWithConfig(c);
    emitOne(*ps);
    Vec2 start = ps->particles()[0].pos;
    // The offset from the emitter sets the direction of both accelerations, so a particle born
    // right on it would have none to follow. Its side is random, hence the absolute values below.
    ASSERT_NE(start.x, 0);
    run(*ps, 30);
    Vec2 now = ps->particles()[0].pos;
    // Pushed straight away from the emitter.
    EXPECT_GT(std::fabs(now.x), std::fabs(start.x) + 5);
    EXPECT_NEAR(now.y, 0, 1e-4);

    ps->resetSystem();
    ps->setRadialAccel(0);
    ps->setTangentialAccel(100);
    emitOne(*ps);
    start = ps->particles()[0].pos;
    run(*ps, 30);
    now = ps->particles()[0].pos;
    // Counter-clockwise: from the +x side up, from the -x side down.
    EXPECT_GT(now.y * start.x, 0);
}

TEST_F(Space, RadialModeCirclesAtAChangingRadius) {
    ParticleConfig c = still();
    c.mode = EmitterMode::Radial;
    c.life = {2, 0};
    c.startRadius = {50, 0};
    c.endRadius = {0, 0};
    c.rotatePerSecond = {90, 0};
    auto ps = ParticleSystem::createWithConfig(c);
    ps->setPosition(300, 300);
    emitOne(*ps);
    // One second into a two-second life the radius has shrunk from 50 to 25, and 90 degrees from
    // the +x side points straight up, giving (300, 300 + 25).
    run(*ps, 59);
    // A quarter turn counter-clockwise, half way in.
    expectNear(where(*ps), {300, 325}, 1e-2f);

    ps->resetSystem();
    // Holds the radius at 50 for the whole life, so half a turn from the +x side ends at 300 - 50
    // = 250.
    ps->setEndRadius(ParticleConfig::kSameAsStart);
    ps->setRotatePerSecond(-180);
    emitOne(*ps);
    run(*ps, 59);
    expectNear(where(*ps), {250, 300}, 1e-2f);
}
