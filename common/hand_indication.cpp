/*
 * Shows a child what to do with a gliding or tapping hand, a pulsing ring and a hopping arrow, and
 * marks success with particle bursts and sounds. Each hint is one action sequence on its own
 * sprite: wait, jump to the place, appear, repeat, and usually vanish and return to kPark.
 * Starting a hint does not stop one already running on that sprite, so call the matching Hide
 * method first when replacing it. Bursts are added stopped and set off by a delayed call.
 */
#include "common/hand_indication.h"

#include <cstdint>

#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace pc;

namespace {
constexpr float kFinishBurstDelay = 0.5f;
constexpr float kCentreBurstDelay = 0.2f;
constexpr Vec2 kHandAnchor{0, 0.87f};  // the fingertip
constexpr float kStroke = 1.0f;        // one glide of the hand
constexpr float kStrokeFade = 0.5f;
constexpr float kTapHalf = 0.3f;
constexpr float kRingFadeIn = 0.1f;
constexpr float kRingHalf = 0.4f;
constexpr float kArrowHop = 0.4f;
constexpr float kArrowHopHeight = 10;
constexpr float kPraiseAfterSparkle = 0.2f;
constexpr float kBurstLife = 1.0f;

// A negative count wraps round: -1 becomes 4294967295 cycles, so the hint in effect runs until it
// is hidden.
uint32_t cycles(int repeat) { return static_cast<uint32_t>(repeat); }
Ptr<FiniteTimeAction> fadeIn(float d) { return FadeTo::create(d, 255); }
Ptr<FiniteTimeAction> fadeOut(float d) { return FadeTo::create(d, 0); }
Ptr<FiniteTimeAction> park() { return Place::create(Hand_Indication::kPark); }
}  // namespace

Ptr<Hand_Indication> Hand_Indication::create() { return createNode<Hand_Indication>(); }

// The parent keeps the overlay alive after this returns; `published` and the returned pointer do
// not own it.
Hand_Indication* Hand_Indication::addTo(Node* parent, WeakPtr<Hand_Indication>& published, int z) {
    auto overlay = create();
    published = overlay.get();
    parent->addChild(overlay, z);
    return overlay.get();
}

Ptr<Scene> Hand_Indication::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

bool Hand_Indication::init() {
    auto h = Sprite::create("Hand_Indication.png");
    h->setScale(0);
    h->setAnchorPoint(kHandAnchor);
    h->setOpacity(0);
    h->setPosition(kPark);
    hand = h.get();
    addChild(h);

    auto r = Sprite::create("Round_indication.png");
    r->setScale(0.7f);
    r->setOpacity(0);
    r->setPosition(kPark);
    ring = r.get();
    addChild(r);

    auto a = Sprite::create("arrow.png");
    a->setAnchorPoint(Vec2(0.5f, 0));
    a->setVisible(false);
    a->setPosition(kPark);
    arrow = a.get();
    addChild(a);
    return true;
}

// A stopped sequence never reaches its closing fade and park, so both are done here. Rotation and
// scale stay as the last hint left them.
void Hand_Indication::HideHand() {
    hand->stopAllActions();
    hand->setOpacity(0);
    hand->setPosition(kPark);
    hand->setAnchorPoint(kHandAnchor);
}

// One cycle takes 1.5 s: a glide of 1 s and a fade of 0.5 s. With delay 1 and repeat 2 the hand is
// parked after 4 s.
void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
    hand->setRotation(static_cast<float>(rotation));
    hand->setScale(scale);
    // MoveTo starts from wherever the hand is, so the closing Place sets up the next cycle, and
    // fadeIn(0) undoes the last cycle's fade.
    auto stroke = Sequence::create({fadeIn(0), MoveTo::create(kStroke, to), fadeOut(kStrokeFade), Place::create(from)});
    hand->runAction(Sequence::create({DelayTime::create(delay), Place::create(from),
                                      Repeat::create(stroke, cycles(repeat)), fadeOut(0), park()}));
}

// The hand stays visible throughout, 2 s for each trip there and back. A cycle ends at `a`, so the
// next needs no Place.
void Hand_Indication::TowWayMove(Vec2 a, Vec2 b, int rotation, float delay, float scale, int repeat) {
    hand->setRotation(static_cast<float>(rotation));
    hand->setScale(scale);
    auto there = Sequence::create({MoveTo::create(kStroke, b), MoveTo::create(kStroke, a)});
    hand->runAction(Sequence::create({DelayTime::create(delay), Place::create(a), fadeIn(0),
                                      Repeat::create(there, cycles(repeat)), fadeOut(0), park()}));
}

// Has no closing fade or park: after the last tap the hand stays on show at `pos` until HideHand.
// With scale 1, a tap goes to 0.9 and then to 1 in 0.6 s.
void Hand_Indication::TapEffect(Vec2 pos, float delay, float scale, int repeat, int rotation) {
    hand->setOpacity(0);
    hand->setRotation(static_cast<float>(rotation));
    auto tap = Sequence::create({ScaleTo::create(kTapHalf, scale - 0.1f), ScaleTo::create(kTapHalf, scale)});
    hand->runAction(Sequence::create(
        {DelayTime::create(delay), Place::create(pos), fadeIn(0), Repeat::create(tap, cycles(repeat))}));
}

// Each pulse lasts 0.8 s and leaves the ring at 0.6, from where the next swells to 0.7.
void Hand_Indication::Round1Indi1(Vec2 pos, float delay, int repeat) {
    auto pulse = Sequence::create({ScaleTo::create(kRingHalf, 0.7f), ScaleTo::create(kRingHalf, 0.6f)});
    ring->runAction(Sequence::create({DelayTime::create(delay), Place::create(pos), fadeIn(kRingFadeIn),
                                      Repeat::create(pulse, cycles(repeat)), fadeOut(0), park()}));
}

void Hand_Indication::HideRound1() {
    ring->stopAllActions();
    ring->setOpacity(0);
    ring->setPosition(kPark);
}

void Hand_Indication::Arrow1Indi(Vec2 pos, float delay, int repeat) {
    // With a zero shift the hop lands where it started, so repeats do not drift.
    auto hop = JumpBy::create(kArrowHop, Vec2(0, 0), kArrowHopHeight, 1);
    arrow->runAction(Sequence::create({DelayTime::create(delay), Place::create(pos), Show::create(),
                                       Repeat::create(hop, cycles(repeat)), Hide::create(), park()}));
}

void Hand_Indication::HideArrow1() {
    arrow->stopAllActions();
    arrow->setVisible(false);
    arrow->setPosition(kPark);
}

// Stopped at once so that the burst waits for the caller's delayed resetSystem.
ParticleSystem* Hand_Indication::addStoppedSystem(const std::string& file, Vec2 pos, float scale) {
    auto ps = ParticleSystem::create(file);
    ps->setPosition(pos);
    ps->setScale(scale);
    ps->stopSystem();
    addChild(ps);
    return ps.get();
}

// The timer runs on the overlay, not on the system. Without phaseComplete, a delay of 0.5 gives
// the sparkle at 0.5 s and the praise at 0.7 s.
void Hand_Indication::Particle(Vec2 pos, float delay, bool phaseComplete, const std::string& file) {
    // The delayed step restarts whatever system the member holds by then.
    if (phaseComplete) {
        phaseBurst = addStoppedSystem("New_PhaseCompleteParticle.plist", pos, 1.0f);
        runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this] {
                                        phaseBurst->resetSystem();
                                        pc::game::playCue("View_Complete_Sfx.mp3");
                                    })}));
        return;
    }
    burst = addStoppedSystem(file, pos, 1.0f);
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this] {
                                    burst->resetSystem();
                                    pc::game::playCue("Sparkle_SFx.mp3");
                                }),
                                DelayTime::create(kPraiseAfterSparkle), CallFunc::create([] { Appriciation(); })}));
}

// The sequence runs on the very system it restarts, which the overlay holds until RemoveSelf drops
// it: 1.5 s after the call for a delay of 0.5.
void Hand_Indication::Particle_WithOut_Appriciation(Vec2 pos, float delay, float, const std::string& file) {
    ParticleSystem* ps = addStoppedSystem(file, pos, 1.0f);
    ps->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([ps] {
                                        ps->resetSystem();
                                        pc::game::playCue("Sparkle_SFx.mp3");
                                    }),
                                    DelayTime::create(kBurstLife), RemoveSelf::create()}));
}

void Hand_Indication::Particle_WithOut_SFX(Vec2 pos, float delay, float scale, const std::string& file) {
    ParticleSystem* ps = addStoppedSystem(file, pos, scale);
    ps->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([ps] { ps->resetSystem(); }),
                                    DelayTime::create(kBurstLife), RemoveSelf::create()}));
}

namespace pc::game {

// Slots count from 1: with count 3 the array needs four entries, entry 0 is left alone, and
// entries 1 to 3 must hold live overlays.
void hideAllHints(const WeakPtr<Hand_Indication>* overlays, int count) {
    for (int i = 1; i <= count; ++i) {
        overlays[i]->HideHand();
        overlays[i]->HideArrow1();
        overlays[i]->HideRound1();
    }
}

// Passing phaseComplete as true selects the completion sound, with no spoken praise after it.
void finishBurst(Hand_Indication* overlay) {
    overlay->Particle(design(Vec2(512, 384)), kFinishBurstDelay, true, "PhaseCompleteParticle.plist");
}

void finishBurstAtCentre(Hand_Indication* overlay) {
    overlay->Particle(design(kDesignCentre), kCentreBurstDelay, true, "PhaseCompleteParticle.plist");
}

}  // namespace pc::game
