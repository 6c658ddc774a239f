/*
 * Plays hints and rewards as timed action sequences on a few sprites that init creates transparent
 * and parked at kFar. Blink and OneWayMove share the hand, while ArrowHint drives the arrow; each
 * places its sprite, waits, repeats one cycle and parks the sprite again. The Hide methods cut
 * such a sequence short. Particle prepares a stopped burst, and after the delay a callback
 * restarts it and plays a cue and a praise.
 */
#include "activities/bath/p_hand_indication.h"

#include <cstdint>

#include "app/design_space.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::design;
using pc::game::kDesignCentre;
using pc::game::kFar;

namespace {
constexpr Vec2 kHandAnchor{0.3f, 1.0f};  // the fingertip
constexpr Vec2 kArrowAnchor{0.5f, 0.0f};
constexpr float kBlinkHalf = 0.5f;
constexpr float kStroke = 1.0f;
constexpr float kStrokeFade = 0.5f;
constexpr float kArrowFadeIn = 0.1f;
constexpr float kArrowHop = 0.5f;
constexpr float kArrowHopHeight = 5;
constexpr int kArrowHops = 2;
constexpr const char* kStarFile = "Star_Tool_Particle.plist";
constexpr const char* kScreenFile = "Lumo_Fullscreen.plist";

// -1 wraps to 4294967295 cycles; at 1 s for one blink that is about 136 years.
uint32_t cycles(int repeat) { return static_cast<uint32_t>(repeat); }

// The parent keeps the sprite alive through addChild; the returned raw pointer is only borrowed
// and must not outlive it.
Sprite* addParked(Node* parent, const char* file, float scale) {
    auto s = Sprite::create(file);
    s->setScale(scale);
    s->setOpacity(0);
    s->setPosition(kFar);
    parent->addChild(s, 0);
    return s.get();
}
}  // namespace

// Entry 0 is a null filler, so indices run from 1 to kPraiseCount.
const char* const PHand_Indication::kPraise[kPraiseCount + 1] = {
    nullptr,          "PAmazing.mp3", "Pbeautiful.mp3", "PExcellent.mp3", "Pfantastic.mp3", "Pperfect_01.mp3",
    "Pperfect.mp3",   "PVary_Good.mp3", "PWell_Done.mp3", "Pwonderful.mp3", "Pgreat.mp3",   "PGOOD CHOICE.mp3",
};

Ptr<PHand_Indication> PHand_Indication::create() { return createNode<PHand_Indication>(); }

Ptr<Scene> PHand_Indication::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

bool PHand_Indication::init() {
    hand = addParked(this, "PHand_Indication.png", 0);
    hand->setAnchorPoint(kHandAnchor);
    ring1 = addParked(this, "PRound_indication.png", 1);
    ring1->setScale(POSX(), POSY());
    ring2 = addParked(this, "PRound_indication.png", 0);
    arrow = addParked(this, "Parrow.png", 0);
    arrow->setAnchorPoint(kArrowAnchor);
    return true;
}

// One factor for both axes keeps a sprite's proportions: POSX 1.0 and POSY 1.2 give 1.1.
float PHand_Indication::designScale() const { return (POSX() + POSY()) / 2; }

void PHand_Indication::HideHand() {
    // Stopping comes first; a sequence still running would go on changing the opacity and position
    // set below.
    hand->stopAllActions();
    hand->setOpacity(0);
    hand->setPosition(kFar);
}

void PHand_Indication::HideRound1() {
    ring1->stopAllActions();
    ring1->setOpacity(0);
    ring1->setPosition(kFar);
}

void PHand_Indication::HideArrow1() {
    // Unlike the other Hide methods, this one clears the visible flag and leaves the opacity as it
    // was.
    arrow->stopAllActions();
    arrow->setVisible(false);
    arrow->setPosition(kArrowPark);
}

void PHand_Indication::TapSound() { pc::game::playCue("PFruteTap.mp3"); }

// One blink is 0.5 s in and 0.5 s out, so delay 1 and repeat 3 park the hand after 4 s.
void PHand_Indication::Blink(Vec2 pos, int rotation, float delay, float scale, int repeat) {
    hand->stopAllActions();
    hand->setPosition(pos);
    hand->setRotation(static_cast<float>(rotation));
    hand->setScale(designScale() * scale);
    auto blink = Sequence::create({FadeTo::create(kBlinkHalf, 255), FadeTo::create(kBlinkHalf, 0)});
    hand->runAction(Sequence::create({DelayTime::create(delay), Repeat::create(blink, cycles(repeat)),
                                      FadeTo::create(0, 0), Place::create(kFar)}));
}

void PHand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
    hand->setPosition(from);
    hand->setRotation(static_cast<float>(rotation));
    hand->setScale(designScale() * scale);
    // MoveTo has a fixed target, so each stroke must return to `from`; that jump comes after the
    // fade and stays unseen.
    auto stroke = Sequence::create(
        {FadeTo::create(0, 255), MoveTo::create(kStroke, to), FadeTo::create(kStrokeFade, 0), Place::create(from)});
    hand->runAction(Sequence::create({DelayTime::create(delay), Repeat::create(stroke, cycles(repeat)),
                                      FadeTo::create(0, 0), Place::create(kFar)}));
}

void PHand_Indication::ArrowHint(Vec2 pos, int rotation, float delay, float scale, int repeat) {
    arrow->stopAllActions();
    // A hidden arrow would bounce unseen: HideArrow1 clears the flag, so
    // every new arrow hint sets it again.
    arrow->setVisible(true);
    arrow->setPosition(pos);
    arrow->setRotation(static_cast<float>(rotation));
    arrow->setScale(designScale() * scale);
    // The offset is zero, so the arrow lands where it started and repeats do not drift. One cycle
    // is two hops in 0.5 s.
    auto hop = JumpBy::create(kArrowHop, Vec2(0, 0), kArrowHopHeight, kArrowHops);
    arrow->runAction(Sequence::create({DelayTime::create(delay), FadeTo::create(kArrowFadeIn, 255),
                                       Repeat::create(hop, cycles(repeat)), FadeTo::create(0, 0), Place::create(kFar)}));
}

void PHand_Indication::Particle(Vec2 pos, float delay, bool fullScreen) {
    const float d = designScale();
    if (fullScreen) pos = design(kDesignCentre);
    auto system = ParticleSystem::create(fullScreen ? kScreenFile : kStarFile);
    // Without a system nothing is scheduled, so the cue and the praise are skipped too.
    if (!system) return;
    system->setScale(d);
    system->setPosition(pos);
    // Keeps the burst quiet until the delay is over.
    system->stopSystem();
    (fullScreen ? screenBurst : starBurst) = system.get();
    addChild(system, 0);
    // The delayed step restarts whatever system the member holds by then.
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this, fullScreen] {
                                    ParticleSystem* burst = fullScreen ? screenBurst : starBurst;
                                    if (burst) burst->resetSystem();
                                    pc::game::playCue(fullScreen ? "Pparticle 2.mp3" : "Ptool_particle.mp3");
                                    Apprisiation();
                                })}));
}

void PHand_Indication::Apprisiation() { pc::game::playCue(kPraise[sharedRandom().range(1, kPraiseCount)]); }
