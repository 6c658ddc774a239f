// The bath's hint overlay on its own: the hand blinks or glides until it is
// hidden, the arrow shows again after a hide, bursts restart the system held
// when their delay ends, a full-screen burst ignores its position, and the
// praise is one of its eleven voices.
#include <set>

#include "activities/bath/bath_parts.h"
#include "activities/bath/p_hand_indication.h"
#include "common/kit_values.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/game/bath/bath_fixture.h"

namespace pc::test {
namespace {

// Runs the hint overlay as a scene of its own, with no bath stage around it, while the harness and
// the effect log come from BathTest. Each test calls start() first and then steps game time by
// hand, so the times in the checks add up from the hint call.
class PHandTest : public BathTest {
protected:
    PHand_Indication& start() {
        h->run(PHand_Indication::createScene());
        h->frames(1);
        overlay = h->findByType<PHand_Indication>();
        EXPECT_NE(overlay, nullptr);
        return *overlay;
    }
    PHand_Indication* overlay = nullptr;
};

TEST_F(PHandTest, StartsWithEverySpriteParkedAndTheHandVisible) {
    PHand_Indication& o = start();
    for (Sprite* s : {o.hand, o.ring1, o.ring2, o.arrow}) {
        EXPECT_EQ(s->getPosition(), pc::game::kFar);
        EXPECT_EQ(s->getOpacity(), 0);
    }
    // The anchor is the point of the picture that lands on a hint's target: the hand hangs from
    // its top edge, 30% in from the left, and the arrow stands on the middle of its bottom edge.
    EXPECT_EQ(o.hand->getAnchorPoint(), Vec2(0.3f, 1.0f));
    EXPECT_EQ(o.arrow->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(o.ring1->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(o.ring2->getScale(), 0.0f);
}

TEST_F(PHandTest, BlinkAndGlideRunUntilTheHandIsHidden) {
    PHand_Indication& o = start();
    o.Blink(Vec2(100, 200), 0, 0, 0.3f, -1);
    h->advance(0.5);
    EXPECT_EQ(o.hand->getOpacity(), 255);
    h->advance(0.5);
    EXPECT_EQ(o.hand->getOpacity(), 0);
    // By now 61.25 s have run. A blink lasts 1 s, so this is a quarter into one and the opacity is
    // above 0; a whole number of seconds would catch the hand faded out.
    h->advance(60.25);
    EXPECT_EQ(o.hand->getPosition(), Vec2(100, 200)) << "still blinking a minute on";
    EXPECT_GT(o.hand->getOpacity(), 0);
    EXPECT_TRUE(o.hand->isVisible());

    o.HideHand();
    o.OneWayMove(Vec2(100, 100), Vec2(300, 100), 0, 0, 0.3f, -1);
    h->advance(0.5);
    // Halfway through a 1 s stroke from 100 to 300. The hand covers 200 units a second, so the
    // tolerance of 4 allows 0.02 s of frame rounding.
    EXPECT_NEAR(o.hand->getPositionX(), 200, 4);
    h->advance(0.75);  // the stroke took 1 s; now it fades where it ended
    EXPECT_EQ(o.hand->getPosition(), Vec2(300, 100));
    EXPECT_LT(o.hand->getOpacity(), 255);
    h->advance(30.0);
    EXPECT_NE(o.hand->getPosition(), pc::game::kFar);
    o.HideHand();
    EXPECT_EQ(o.hand->getPosition(), pc::game::kFar);
    EXPECT_EQ(o.hand->getOpacity(), 0);
    // An endless glide left running would move the hand off its parking place again on the next
    // frame.
    EXPECT_EQ(o.hand->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(o.hand->isVisible()) << "the hand hides by opacity and place only";
}

TEST_F(PHandTest, AFiniteBlinkEndsParked) {
    PHand_Indication& o = start();
    o.Blink(Vec2(100, 200), 0, 0.5f, 1, 2);
    // The 0.5 s delay, two blinks of 1 s each, and 0.1 s for the parking that follows them.
    h->advance(0.5 + 2.0 + 0.1);
    EXPECT_EQ(o.hand->getPosition(), pc::game::kFar);
    EXPECT_EQ(o.hand->getOpacity(), 0);
}

TEST_F(PHandTest, AnArrowHintAfterAHiddenArrowIsSeen) {
    PHand_Indication& o = start();
    o.ArrowHint(Vec2(200, 300), 0, 0, 0.5f, -1);
    h->advance(0.2);
    EXPECT_TRUE(o.arrow->isVisible());
    EXPECT_EQ(o.arrow->getOpacity(), 255);
    // Unlike the hand, the arrow is also made invisible here, so the next hint has to turn
    // visibility back on as well as opacity.
    o.HideArrow1();
    EXPECT_FALSE(o.arrow->isVisible());
    EXPECT_EQ(o.arrow->getPosition(), PHand_Indication::kArrowPark);
    o.ArrowHint(Vec2(250, 300), 0, 0, 0.5f, -1);
    h->advance(0.2);
    EXPECT_TRUE(o.arrow->isVisible()) << "a second arrow hint shows the arrow";
    EXPECT_EQ(o.arrow->getOpacity(), 255);
    EXPECT_FLOAT_EQ(o.arrow->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(o.arrow->getPositionX(), 250);
}

TEST_F(PHandTest, TwoBurstsOfOneKindWithinOneDelayRestartOnlyTheSecond) {
    PHand_Indication& o = start();
    o.Particle(Vec2(100, 100), 0.5f, false);
    // Read between the two calls, because the second call puts a new system in the same field.
    ParticleSystem* first = o.starBurst;
    o.Particle(Vec2(200, 200), 0.5f, false);
    ParticleSystem* second = o.starBurst;
    ASSERT_NE(first, second);
    h->advance(0.6);
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(second->isActive());
    EXPECT_EQ(count("Ptool_particle.mp3"), 2u);
    // Staying a child of the overlay is also what keeps `first` valid for the check above.
    EXPECT_EQ(first->getParent(), &o) << "kept until the scene ends";
}

TEST_F(PHandTest, AFullScreenBurstIgnoresItsPositionAndPlaysItsOwnSound) {
    PHand_Indication& o = start();
    o.Particle(Vec2(10, 20), 0, true);
    ASSERT_NE(o.screenBurst, nullptr);
    EXPECT_EQ(o.screenBurst->getPosition(), Vec2(384, 512));
    EXPECT_EQ(o.screenBurst->resourceName(), "Lumo_Fullscreen.plist");
    EXPECT_EQ(o.starBurst, nullptr);
    h->frames(1);
    EXPECT_TRUE(o.screenBurst->isActive());
    EXPECT_EQ(count("Pparticle 2.mp3"), 1u);
    EXPECT_EQ(count("Ptool_particle.mp3"), 0u);
}

TEST_F(PHandTest, PraiseIsOneOfItsElevenVoices) {
    PHand_Indication& o = start();
    std::set<std::string> allowed;
    for (int i = 1; i <= PHand_Indication::kPraiseCount; ++i) allowed.insert(PHand_Indication::kPraise[i]);
    for (int i = 0; i < 200; ++i) o.Apprisiation();
    std::set<std::string> heard;
    for (const auto& f : effectFiles()) {
        EXPECT_TRUE(allowed.count(f)) << f;
        heard.insert(f);
    }
    // If the draws are even, the chance that one of the eleven voices is missing after 200 is
    // about 11 * (10/11)^200, or 6 in 100 million.
    EXPECT_EQ(heard, allowed) << "every voice comes up in 200 draws";
    // Played only after the praise files are collected, so it cannot end up among the voices
    // heard.
    o.TapSound();
    EXPECT_EQ(effectFiles().back(), "PFruteTap.mp3");
}

}  // namespace
}  // namespace pc::test
