// The hint overlay: hand strokes and taps to the frame, and the reward
// bursts with their sounds.
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/game/shell/shell_fixture.h"

namespace pc::test {
namespace {

// Puts one hint overlay alone on the stage and steps it through frames counted at 60 a second, so
// delays and strokes given in seconds become frame numbers to check. Moves and taps share the one
// hand node, while the ring and the arrow run on their own. A hint that is over or hidden is
// recognised by its node standing at kPark and being invisible. For the bursts, the recording
// backend tells when a sound started, and Stop_SFX holds the id of the praise effect, or 0 when
// there was none.
class HandIndicationTest : public ShellTest {
protected:
    // Each test gets a new fixture, so frame numbers count from this scene's start. The scene owns
    // the overlay, and hint only points at it.
    HandIndicationTest() {
        auto scene = Scene::create();
        auto layer = Hand_Indication::create();
        hint = layer.get();
        scene->addChild(layer);
        h.run(scene);
    }
    bool parked(Node* n) const { return n->getPosition() == Hand_Indication::kPark; }
    // The frame at which an effect with this file was started, or -1.
    int startFrame(const std::string& file) {
        // The first match wins. c.t is in seconds, and the 0.5 guards the cast against a time just
        // short of a frame: 0.7 s gives 42 even when the product is 41.9999.
        for (const auto& c : rec().calls())
            if (c.what == std::string("playEffect") && c.file == file)
                return static_cast<int>(c.t * 60 + 0.5);
        return -1;
    }
    std::vector<ParticleSystem*> systems() { return h.findAllOfType<ParticleSystem>(hint); }
    Hand_Indication* hint = nullptr;
};

TEST_F(HandIndicationTest, StartsWithEverythingParkedAndUnseen) {
    EXPECT_TRUE(parked(hint->hand));
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_EQ(hint->hand->getScale(), 0.0f);
    EXPECT_EQ(hint->hand->getAnchorPoint(), Vec2(0, 0.87f));
    EXPECT_TRUE(parked(hint->ring));
    EXPECT_EQ(hint->ring->getOpacity(), 0);
    EXPECT_FLOAT_EQ(hint->ring->getScale(), 0.7f);
    EXPECT_TRUE(parked(hint->arrow));
    EXPECT_FALSE(hint->arrow->isVisible());
    EXPECT_EQ(hint->arrow->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(hint->getContentSize(), Size(768, 1024)) << "a drop target every position meets";
}

TEST_F(HandIndicationTest, OneWayMoveRepeatThreeIsThreeStrokesOfOneAndAHalfSecondsThenParks) {
    const Vec2 from(100, 200), to(400, 200);
    hint->OneWayMove(from, to, 30, 0.5f, 0.8f, 3);
    EXPECT_EQ(hint->hand->getRotation(), 30);
    EXPECT_FLOAT_EQ(hint->hand->getScale(), 0.8f);
    h.frames(29);
    EXPECT_TRUE(parked(hint->hand)) << "still waiting out the delay";
    for (int stroke = 0; stroke < 3; ++stroke) {
        int base = 30 + stroke * 90;  // each stroke: 60 frames gliding, 30 fading
        // Stepping to absolute frames keeps the strokes from adding up errors. For stroke 0, base
        // is 30 and the middle of the glide is frame 60, so 31 frames run from frame 29; the next
        // 45 reach frame 105, 15 frames into a 30-frame fade, where opacity is near 127.
        h.frames(base + 30 - static_cast<int>(h.stage().frame()));
        EXPECT_NEAR(hint->hand->getPositionX(), 250, 0.5) << "stroke " << stroke << " half way";
        EXPECT_EQ(hint->hand->getOpacity(), 255) << "stroke " << stroke;
        h.frames(45);  // a quarter of a second into the fade
        EXPECT_EQ(hint->hand->getPosition(), to) << "stroke " << stroke;
        EXPECT_NEAR(hint->hand->getOpacity(), 127, 3) << "stroke " << stroke;
    }
    h.frames(300 - static_cast<int>(h.stage().frame()));
    EXPECT_TRUE(parked(hint->hand)) << "parked at 5.0 s";
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_EQ(hint->hand->getNumberOfRunningActions(), 0u);
}

TEST_F(HandIndicationTest, TowWayMoveStaysVisibleGoingBackAndForth) {
    const Vec2 a(100, 100), b(300, 100);
    hint->TowWayMove(a, b, 0, 0, 1.0f, 2);
    h.frames(60);
    EXPECT_EQ(hint->hand->getPosition(), b);
    EXPECT_EQ(hint->hand->getOpacity(), 255);
    h.frames(60);
    EXPECT_NEAR(hint->hand->getPositionX(), a.x, 1e-3);
    EXPECT_EQ(hint->hand->getOpacity(), 255);
    // One trip there and back takes 120 frames, so two end at frame 240, and unlike a one-way move
    // the hand does not fade between them.
    h.frames(120);
    EXPECT_TRUE(parked(hint->hand));
    EXPECT_EQ(hint->hand->getOpacity(), 0);
}

TEST_F(HandIndicationTest, FirstTapEffectGrowsTheHandFromNothing) {
    hint->TapEffect(Vec2(200, 300), 0, 1.0f, 1, 0);
    h.frames(9);
    // The first leg of the tap runs from 0 to 0.9 in 18 frames, so 9 frames give 0.45; a second
    // leg of 18 frames then takes it to the full 1.0.
    EXPECT_NEAR(hint->hand->getScale(), 0.9f * 9 / 18, 1e-3) << "a third of the way from 0 to 0.9";
    h.frames(9);
    EXPECT_NEAR(hint->hand->getScale(), 0.9f, 1e-4);
    h.frames(18);
    EXPECT_NEAR(hint->hand->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(hint->hand->getOpacity(), 255) << "a tap hint is not hidden at its end";
    EXPECT_EQ(hint->hand->getPosition(), Vec2(200, 300));
}

TEST_F(HandIndicationTest, EndlessTapEffectRunsUntilHideHandAndTheNextStartsUnseenAfterItsDelay) {
    hint->TapEffect(Vec2(200, 300), 0, 1.0f, -1, 15);
    h.advance(60);
    EXPECT_EQ(hint->hand->getOpacity(), 255);
    EXPECT_EQ(hint->hand->getPosition(), Vec2(200, 300));
    EXPECT_EQ(hint->hand->getNumberOfRunningActions(), 1u);

    hint->HideHand();
    EXPECT_TRUE(parked(hint->hand));
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_EQ(hint->hand->getAnchorPoint(), Vec2(0, 0.87f));
    EXPECT_EQ(hint->hand->getNumberOfRunningActions(), 0u);

    hint->TapEffect(Vec2(500, 600), 1.0f, 1.0f, -1, 0);
    // The 1 s delay is 60 frames: 59 stop just short of it and 2 more go just past.
    h.frames(59);
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_TRUE(parked(hint->hand));
    h.frames(2);
    EXPECT_EQ(hint->hand->getOpacity(), 255);
    EXPECT_EQ(hint->hand->getPosition(), Vec2(500, 600));
}

TEST_F(HandIndicationTest, RingPulsesAndArrowHopsThenBothPark) {
    hint->Round1Indi1(Vec2(100, 100), 0, 2);
    hint->Arrow1Indi(Vec2(200, 200), 0, 2);
    h.frames(6);  // 0.1 s: the ring has faded in; the arrow is in its first hop
    EXPECT_EQ(hint->ring->getOpacity(), 255);
    EXPECT_TRUE(hint->arrow->isVisible());
    EXPECT_GT(hint->arrow->getPositionY(), 200) << "hopping upwards";
    h.frames(18);  // 0.4 s: the arrow is back down
    EXPECT_EQ(hint->arrow->getPosition(), Vec2(200, 200));
    h.frames(24);  // 0.8 s: the arrow's two hops are over
    EXPECT_TRUE(parked(hint->arrow));
    EXPECT_FALSE(hint->arrow->isVisible());
    EXPECT_FALSE(parked(hint->ring));
    h.frames(54);  // 1.7 s: 0.1 fade in + 2 x 0.8 pulse
    EXPECT_TRUE(parked(hint->ring));
    EXPECT_EQ(hint->ring->getOpacity(), 0);

    // A count of -1 repeats without end, so after 30 s it takes the two hide calls to park the
    // nodes.
    hint->Round1Indi1(Vec2(100, 100), 0, -1);
    hint->Arrow1Indi(Vec2(200, 200), 0, -1);
    h.advance(30);
    hint->HideRound1();
    hint->HideArrow1();
    EXPECT_TRUE(parked(hint->ring));
    EXPECT_EQ(hint->ring->getOpacity(), 0);
    EXPECT_TRUE(parked(hint->arrow));
    EXPECT_FALSE(hint->arrow->isVisible());
}

TEST_F(HandIndicationTest, PhaseParticleIgnoresTheFileAndSoundsTheCompletionAfterItsDelay) {
    // The flag picks the slot: true fills phaseBurst from a fixed file, false fills burst from the
    // file named in the call.
    hint->Particle(Vec2(384, 512), 0.5f, true, "Star_Tool_Particle.plist");
    ASSERT_NE(hint->phaseBurst, nullptr);
    EXPECT_EQ(hint->burst, nullptr);
    EXPECT_EQ(hint->phaseBurst->resourceName(), "New_PhaseCompleteParticle.plist");
    EXPECT_FALSE(hint->phaseBurst->isActive()) << "made stopped";
    h.frames(30);
    EXPECT_TRUE(hint->phaseBurst->isActive());
    EXPECT_EQ(startFrame("View_Complete_Sfx.mp3"), 30);
    h.advance(1.0);
    EXPECT_EQ(startFrame("Sparkle_SFx.mp3"), -1);
    EXPECT_EQ(Stop_SFX, 0u) << "no praise for a finished phase";
}

TEST_F(HandIndicationTest, StepParticleSparklesThenPraisesAFifthOfASecondLater) {
    hint->Particle(Vec2(384, 512), 0.5f, false, "Star_Tool_Particle.plist");
    ASSERT_NE(hint->burst, nullptr);
    EXPECT_EQ(hint->burst->resourceName(), "Star_Tool_Particle.plist");
    h.advance(1.0);
    EXPECT_EQ(startFrame("Sparkle_SFx.mp3"), 30);
    ASSERT_NE(Stop_SFX, 0u);
    // The praise is found by the id in Stop_SFX and its file is read from there, so the test names
    // no file. It starts 12 frames after the sparkle at 30, at 42.
    auto praise = rec().effect(Stop_SFX);
    ASSERT_TRUE(praise.has_value());
    EXPECT_EQ(startFrame(praise->file), 42);
    EXPECT_EQ(systems().size(), 1u) << "the burst stays as a finished child";
}

TEST_F(HandIndicationTest, ASecondParticleWithinTheDelayMakesTheFirstStepStartTheSecondSystem) {
    hint->Particle(Vec2(100, 100), 0.5f, false, "Star_Tool_Particle.plist");
    ParticleSystem* first = hint->burst;
    h.frames(10);
    hint->Particle(Vec2(600, 600), 0.5f, false, "Star_Tool_Particle.plist");
    ParticleSystem* second = hint->burst;
    // The delayed step looks up the current burst when it fires, not when it was asked for: at
    // frame 30 that is already the second system, whose own step is due at frame 40.
    h.frames(20);  // the first call's step
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(second->isActive());
}

TEST_F(HandIndicationTest, BurstScalesAndTheirEnds) {
    struct Case {
        bool withSound;
        float scale, expectScale;
    };
    // The sounding variant comes out at full size although 0.5 is passed; the silent one uses the
    // scale it is given.
    const Case cases[] = {{true, 0.5f, 1.0f}, {false, 0.5f, 0.5f}, {false, 2.0f, 2.0f}};
    for (const Case& c : cases) {
        size_t sparkles = effectsOf("Sparkle_SFx.mp3").size();
        if (c.withSound)
            hint->Particle_WithOut_Appriciation(Vec2(300, 300), 0.2f, c.scale, "Star_Tool_Particle.plist");
        else
            hint->Particle_WithOut_SFX(Vec2(300, 300), 0.2f, c.scale, "Star_Tool_Particle.plist");
        auto all = systems();
        ASSERT_EQ(all.size(), 1u);
        ParticleSystem* ps = all[0];
        EXPECT_FLOAT_EQ(ps->getScale(), c.expectScale) << c.withSound << " " << c.scale;
        EXPECT_FALSE(ps->isActive());
        h.frames(12);
        EXPECT_TRUE(ps->isActive());
        EXPECT_EQ(effectsOf("Sparkle_SFx.mp3").size(), sparkles + (c.withSound ? 1 : 0));
        // The burst started on the 12th frame of the pass, so 59 more stop one short of the 60
        // that make up its second.
        h.frames(59);
        EXPECT_EQ(systems().size(), 1u) << "still there just before 1.0 s after its start";
        h.frames(1);
        EXPECT_TRUE(systems().empty()) << "removed 1.0 s after it started";
        EXPECT_EQ(Stop_SFX, 0u) << "never a praise";
    }
}

}  // namespace
}  // namespace pc::test
