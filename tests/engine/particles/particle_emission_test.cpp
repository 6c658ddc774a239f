/*
 * Checks how many particles are alive after a known number of frames, and when a system starts,
 * stops, restarts and leaves its scene. Most cases build a config from still(), which emits 10 per
 * second with 100-second lives, and step it by hand at 1/60 s, so the expected count is rate times
 * time, limited by the cap, the duration or the life. The cases about entering or leaving a scene
 * run a real scene through the harness instead, since the stage does the updating there.
 */
#include "engine/scene/scene.h"
#include "tests/engine/particles/particle_fixture.h"
#include "tests/support/harness.h"

using namespace pc;
using pc::test::ParticleTest;

namespace {
class Emission : public ParticleTest {};

// One row of the table: rate, max and life go into the config, and frames is how many 1/60 s steps
// run before counting. The text in what becomes the test's name, so it must be unique and made of
// letters, digits or underscores.
struct Count {
    const char* what;
    float rate;
    int max;
    float life;
    int frames;
    size_t expected;
};

class EmissionCounts : public ParticleTest, public ::testing::WithParamInterface<Count> {};
}  // namespace

TEST_P(EmissionCounts, FollowTheRateTheCapAndTheLife) {
    const Count& k = GetParam();
    ParticleConfig c = still();
    c.emissionRate = k.rate;
    c.maxParticles = k.max;
    c.life = {k.life, 0};
    auto ps = ParticleSystem::createWithConfig(c);
    run(*ps, k.frames);
    EXPECT_EQ(ps->getParticleCount(), k.expected);
}

// Lives of 100 seconds outlast every run here, so only the half-second row loses particles to age:
// 10 per second * 0.5 s = 5. SeveralPerFrame owes 600 / 60 = 10 a frame, so 20 after two frames;
// CappedByMax would reach 100 in its 60 frames but stops at 5.
INSTANTIATE_TEST_SUITE_P(
    Table, EmissionCounts,
    ::testing::Values(
        // A rate that is not a whole number per frame still adds up exactly.
        Count{"TenPerSecondForOneSecond", 10, 100, 100, 60, 10},
        Count{"TenPerSecondForTwoSeconds", 10, 100, 100, 120, 20},
        Count{"FractionsCarry", 7, 100, 100, 30, 3},   // 3.5 owed
        Count{"SeveralPerFrame", 600, 1000, 100, 2, 20},
        Count{"CappedByMax", 100, 5, 100, 60, 5},
        // Half-second lives at 10 per second: five alive at any time.
        Count{"SteadyStateFromLife", 10, 100, 0.5f, 180, 5},
        Count{"ZeroRate", 0, 100, 100, 60, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Emission, DroppedWhileFullRatherThanSavedUp) {
    ParticleConfig c = still();
    c.maxParticles = 2;
    c.emissionRate = 60;
    auto ps = ParticleSystem::createWithConfig(c);
    // Full after two frames, so the other 27 frames emit nothing. Had those been saved up, the
    // next update would jump to the new cap of 10 instead of 3.
    run(*ps, 29);
    ps->setTotalParticles(10);
    ps->update(test::kFrame);
    // One per frame again, not a burst of everything owed while full.
    EXPECT_EQ(ps->getParticleCount(), 3u);
}

TEST_F(Emission, SameSeedSameRunOtherSeedOtherRun) {
    auto positions = [&](uint32_t seed) {
        // Seeded before the system is created, so every random number it draws comes from this
        // seed. The positions are compared exactly, which also fixes the order of the draws.
        sharedRandom().seed(seed);
        auto ps = ParticleSystem::create("gravity.plist");
        run(*ps, 90);
        std::vector<Vec2> out;
        for (const auto& p : ps->particles()) out.push_back(ps->particleWorldPosition(p));
        return out;
    };
    auto a = positions(11);
    // Guards the comparisons below: two empty runs would be equal whatever the seed.
    EXPECT_GT(a.size(), 20u);
    EXPECT_EQ(positions(11), a);
    EXPECT_NE(positions(12), a);
}

TEST_F(Emission, DurationEndsEmissionAndLiveParticlesFinish) {
    ParticleConfig c = still();
    c.emissionRate = 20;
    c.duration = 0.5f;
    c.life = {0.25f, 0};
    auto ps = ParticleSystem::createWithConfig(c);
    run(*ps, 29);
    EXPECT_TRUE(ps->isActive());
    run(*ps, 1);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 5u);  // the last quarter second's worth
    // A particle ages in the frame that emits it. The last one is born on frame 30 and lives 0.25
    // s = 15 frames, counting that one, so it is still there after frame 43 and gone after frame
    // 44.
    run(*ps, 13);
    EXPECT_GT(ps->getParticleCount(), 0u);
    run(*ps, 1);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(Emission, AutoRemoveTakesAFinishedSystemOffTheStage) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        test::Harness h;
        auto scene = Scene::create();
        ParticleConfig c = still();
        c.duration = 1;
        c.life = {0.5f, 0};
        auto ps = ParticleSystem::createWithConfig(c);
        ps->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(ps);
        h.run(scene);
        h.frames(30);
        // It started by itself on entering the scene.
        EXPECT_GT(ps->getParticleCount(), 0u);
        // The duration of 1 s plus a life of 0.5 s is 1.5 s, so this step alone outlasts the last
        // particle.
        h.advance(1.5);
        EXPECT_EQ(ps->getParticleCount(), 0u);
        EXPECT_EQ(ps->getParent() != nullptr, !autoRemove);
        // A removed system is left alone by the stage from then on.
        h.frames(5);
        EXPECT_EQ(ps->getParticleCount(), 0u);
    }
}

TEST_F(Emission, StopKeepsLiveParticlesResetClearsAndRestarts) {
    ParticleConfig c = still();
    c.duration = 1;
    auto ps = ParticleSystem::createWithConfig(c);
    run(*ps, 30);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    // Nothing new may appear and nothing may expire: the 5 from the first half second have
    // 100-second lives.
    run(*ps, 60);
    EXPECT_EQ(ps->getParticleCount(), 5u);
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // The full duration again after a reset.
    run(*ps, 60);
    // 10 shows that the reset also cleared the elapsed time; with half a second already used up,
    // only 5 more would come out.
    EXPECT_EQ(ps->getParticleCount(), 10u);
    EXPECT_FALSE(ps->isActive());
}

TEST_F(Emission, StoppedBeforeEnteringItWaits) {
    test::Harness h;
    auto scene = Scene::create();
    auto ps = ParticleSystem::createWithConfig(still());
    // Stopping beforehand cancels the automatic start on entering the scene, so only resetSystem()
    // sets it going.
    ps->stopSystem();
    scene->addChild(ps);
    h.run(scene);
    h.frames(30);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    ps->resetSystem();
    h.advance(1.0);
    EXPECT_EQ(ps->getParticleCount(), 10u);
}

TEST_F(Emission, RunTimeSettersTakeEffect) {
    auto ps = ParticleSystem::createWithConfig(still());
    ps->setEmissionRate(30);
    run(*ps, 60);
    EXPECT_EQ(ps->getParticleCount(), 30u);

    ps->setTotalParticles(12);  // fewer than alive: the extra ones go
    EXPECT_EQ(ps->getParticleCount(), 12u);
    EXPECT_TRUE(ps->isFull());

    ps->resetSystem();
    ps->setTotalParticles(100);
    ps->setDuration(0.5f);
    // Emission ends after 0.5 s, so 30 per second gives 15 although the run lasts a full second.
    run(*ps, 60);
    EXPECT_EQ(ps->getParticleCount(), 15u);

    ps->resetSystem();
    ps->setDuration(-1);
    ps->setLife(0.5f);
    // With no end to the emission the count settles at rate times life, 30 * 0.5 = 15. The reset
    // above matters, as particles with the old 100-second life would still be counted.
    run(*ps, 120);
    EXPECT_EQ(ps->getParticleCount(), 15u);

    ps->resetSystem();
    ps->setEmissionRate(60);
    ps->setStartColor({0.25f, 0.5f, 0.75f, 1});
    ps->setStartSize(30);
    ps->setEndSize(10);
    ps->setSpeed(60);
    ps->setAngle(0);
    // The start values are set before this update because the particle takes them when it is
    // emitted.
    ps->update(test::kFrame);
    ASSERT_EQ(ps->getParticleCount(), 1u);
    const Particle& p = ps->particles()[0];
    // One frame into a half-second life: a thirtieth of the way to the end
    // values (white and clear for colour, 10 for size).
    EXPECT_NEAR(p.color.r, 0.25f + 0.75f / 30, 1e-3);
    EXPECT_NEAR(p.color.b, 0.75f + 0.25f / 30, 1e-3);
    EXPECT_NEAR(p.color.a, 1 - 1.f / 30, 1e-3);
    EXPECT_NEAR(p.size, 30 - 20.f / 30, 1e-3);
    EXPECT_NEAR(p.pos.x, 1, 1e-3);  // 60 units a second for one frame
}
