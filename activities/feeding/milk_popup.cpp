/*
 * Runs the game of mixing a glass of milk: the child scoops powder, tips it into the glass, pours
 * water from the jug and stirs. Spoon's tag (-1, 1, 2, 3) and Jug_Thumb's tag hold the progress,
 * and Dragging tells that something is held. A grab puts the hint's hand on the next target, and
 * OnTouchMove starts a spoon stage when the spoon's tip meets that hand, so moving a hint also
 * moves a target. The stages point at the next thing to touch, until stir starts the timer for
 * View_Done.
 */
#include "activities/feeding/milk_popup.h"

#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "activities/feeding/feeding_parts.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/pictures.h"
#include "common/side_game.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/action/progress_actions.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;

namespace {
constexpr int kOverlayZ = 5;
constexpr Vec2 kTinAt{571, 400};
constexpr Vec2 kGlassAt{184, 393};
constexpr Vec2 kSlideIn{500, 0};
constexpr Vec2 kSpoonHome{633, 594};
constexpr float kSpoonEnter = 1.0f;
constexpr float kTapDelay = 0.2f;
constexpr int kPointRotation = 200;
// On the drawn jug's top (its box ends 26 above it, at y 500), so a finger
// a little off the fingertip still takes it.
constexpr Vec2 kJugHint{590, 455};
constexpr Vec2 kIntoGlass{200, 510};
constexpr Vec2 kAtTin{-80, -115};  // from the spoon home
constexpr float kTapLeft = 30;     // the hand taps just left of the spoon
constexpr Size kTip{50, 90};

constexpr Vec2 kPourAt{360, 650};
constexpr float kJugTilt = 0.2f, kPour = 0.8f, kPourHold = 1.0f;
constexpr float kSpoonTurn = 0.2f;
constexpr Vec2 kFullHome{633, 560};
constexpr Vec2 kEmptyHome{230, 550};
constexpr float kSlide = 0.2f;
constexpr float kStirRise = 3.0f;
constexpr Vec2 kStirAbove{0, 30};
constexpr int kStirs = 5;
constexpr float kStirStroke = 0.3f;
constexpr Vec2 kGlassAway{180, 0};
constexpr float kDoneBurstDelay = 0.3f;
// Counted from the start of the stirring: 5 strokes of 0.9 s make 4.5 s, then the glass slides for
// 0.2 s and the burst goes off at 4.8 s. A shorter value would cut into that.
constexpr float kViewDone = 5.0f;
constexpr float kHomeGlide = 0.2f;
constexpr float kPopDelay = 1.0f;

using pc::game::addPicture;
using pc::game::design;
using pc::game::feeding::addLevel;
using pc::game::feeding::centreOf;
using pc::game::kEndless;
using pc::game::kFar;
}  // namespace

Ptr<Scene> Milk_Popup::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<Milk_Popup> Milk_Popup::create() { return createNode<Milk_Popup>(); }

bool Milk_Popup::init() {
    Quorra::removeQuorraRewardListener();
    Trelli_Setting_Panal::addTo(this, MP_stn, kOverlayZ);
    Hint = Hand_Indication::addTo(this, MP_Hand, kOverlayZ);

    // Must come before the spoon's move, which reads Spoon and Spoon_Home.
    buildLayout();
    Spoon->runAction(Sequence::create(
        {EaseBackIn::create(MoveTo::create(kSpoonEnter, Spoon_Home)), CallFunc::create([this] { spoonArrives(); })}));

    setScaleY(IPHONESCALE);
    pc::game::listenAsScene(this);
    viewScale(this);
    return true;
}

// Parts that act later are built out of sight: Jug at kFar, Jug_Thumb and Spoon 500 to the right,
// the powder at scale 0. Negative z puts the jug's water and back behind their parent's own
// picture.
void Milk_Popup::buildLayout() {
    addPicture(this, "SB_Bg.png", "Bg", design(Vec2(384, 512)));
    Powder_Tin = addPicture(this, "MP_Powder_Thumb.png", "Powder_Tin", design(kTinAt));
    Jug = addPicture(this, "MP_Jug_Up.png", "Jug", kFar);
    // Full at the start and held at the top edge (y 1), so it shrinks upwards as it drains; the
    // glass levels are held at the bottom (y 0).
    Jug_Water = addLevel(Jug, "MP_Jug_Water.png", "Jug_Water", centreOf(Jug), Vec2(0, 1), 100, -1);
    addPicture(Jug, "MP_Jug_Back.png", "Jug_Back", centreOf(Jug), -2);

    Glass = addPicture(this, "MP_Glass_Back.png", "Glass", design(kGlassAt));
    const Vec2 mid = centreOf(Glass);
    Glass_Powder = addPicture(Glass, "MP_Powder.png", "Glass_Powder", Vec2(69, 28));
    Glass_Powder->setAnchorPoint(Vec2(0.5f, 0));
    Glass_Powder->setScale(0);
    Glass_Water = addLevel(Glass, "MP_Glass_Water.png", "Glass_Water", mid, Vec2(1, 0), 0);
    Glass_Milk = addLevel(Glass, "MP_Glass_Milk.png", "Glass_Milk", mid, Vec2(1, 0), 0);
    if (auto stream = ParticleSystem::create("Glass_Water_Particle.plist")) {
        stream->setName("Water_Stream");
        stream->setPosition(mid + Vec2(25, 150));
        stream->stopSystem();
        Water_Stream = stream.get();
        Glass->addChild(stream, 0);
    }
    addPicture(Glass, "MP_Glass_Up.png", "Glass_Front", mid, 1);
    addPicture(Glass, "MP_Glass_Shadow.png", "Glass_Shadow", mid, -1);

    // The jug waits 500 to the right of the tin. tipPowder moves the tin right and the jug left by
    // that amount, so the jug ends at (571, 400).
    Jug_Thumb = addPicture(this, "MP_Jug_Thumb.png", "Jug_Thumb", design(kTinAt) + kSlideIn);
    Spoon = addPicture(this, "MP_Spoon_1.png", "Spoon", design(kSpoonHome) + kSlideIn);
    Spoon_Home = design(kSpoonHome);
}

// Points at Spoon_Home rather than at the spoon, so a stage must set Spoon_Home before this runs.
void Milk_Popup::tapSpoon() {
    Hint->HideHand();
    Hint->TapEffect(Vec2(Spoon_Home.x - kTapLeft, Spoon_Home.y), kTapDelay, 1.0f, kEndless, kPointRotation);
}

void Milk_Popup::spoonArrives() {
    pc::game::playCue("Tool_Exit.mp3");
    tapSpoon();
}

void Milk_Popup::Tool_Indication(int type) {
    if (type != 3) return;
    Hint->HideHand();
    Hint->TapEffect(design(kJugHint), kTapDelay, 1.0f, kEndless, kPointRotation);
}

// Takes the lower left corner of the spoon's box as the part that counts. A box starting at (600,
// 500) gives x 600 to 650 and y 500 to 590, so the rest of the spoon cannot set off a stage.
Rect Milk_Popup::spoonTip() const {
    Rect box = Spoon->getBoundingBox();
    return Rect(Vec2(box.minX(), box.minY()), kTip);
}

// Lets the child pick up the spoon or the jug, never both: kJugReady locks the spoon and opens the
// jug, until spoonComesBack changes the tag. Touches while the spoon is animating are dropped.
bool Milk_Popup::OnTouchBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Spoon->getNumberOfRunningActions() != 0) return true;
    // The spoon is 70 wide: a child's finger gets the wider window about it.
    if (pc::game::childWindow(Spoon->getBoundingBox()).containsPoint(Touch_Point) && !Dragging &&
        Jug_Thumb->getTag() != kJugReady) {
        TAP_SOUND();
        Hint->HideHand();
        Dragging = true;
        if (Spoon->getTag() == -1)
            Hint->TapEffect(Spoon_Home + kAtTin, kTapDelay, 1.0f, kEndless, 0);
        else if (Spoon->getTag() == 1 || Spoon->getTag() == 2)
            Hint->TapEffect(design(kIntoGlass), kTapDelay, 1.0f, kEndless, kPointRotation);
    } else if (Jug_Thumb->getBoundingBox().containsPoint(Touch_Point) && !Dragging &&
               Jug_Thumb->getTag() == kJugReady && Jug_Thumb->isVisible()) {
        // The visibility test matters because the tag stays kJugReady during the pour and the
        // glide home; with the thumb hidden, the jug cannot be taken a second time then.
        TAP_SOUND();
        Hint->HideHand();
        Dragging = true;
        Hint->TapEffect(design(kIntoGlass), kTapDelay, 1.0f, kEndless, kPointRotation);
        Jug_Thumb->setVisible(false);
        Jug->setPosition(Touch_Point);
        Jug->setVisible(true);
    }
    return true;
}

// Moves the jug or the spoon with the finger. The stages clear Dragging first, so one overlap
// starts one stage and the rest of the touch is ignored.
void Milk_Popup::OnTouchMove(Touch* touch) {
    if (!Dragging) return;
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Jug_Thumb->getTag() == kJugReady) {
        Jug->setPosition(Touch_Point);
        // The whole overlay is the target: the first move pours.
        if (Jug->getBoundingBox().intersectsRect(Hint->getBoundingBox())) pourWater();
        return;
    }
    Spoon->setPosition(Touch_Point);
    if (!spoonTip().intersectsRect(Hint->hand->getBoundingBox())) return;
    switch (Spoon->getTag()) {
    case -1: scoop(); break;
    case 1: tipPowder(); break;
    case 2: stir(); break;
    default: break;
    }
}

// The water moves in 0.8 s, inside the 1.0 s hold, so both levels are done before the jug turns
// back. With two tilts of 0.2 s the spoon returns after 1.4 s.
void Milk_Popup::pourWater() {
    Dragging = false;
    Hint->HideHand();
    Jug->setPosition(design(kPourAt));
    Jug->runAction(Sequence::create({RotateBy::create(kJugTilt, -90), CallFunc::create([this] {
                                         if (Water_Stream) Water_Stream->resetSystem();
                                         Sound = pc::game::playCue("Pour_water.mp3");
                                         Jug_Water->runAction(ProgressTo::create(kPour, 0));
                                         Glass_Water->runAction(ProgressTo::create(kPour, 100));
                                     }),
                                     DelayTime::create(kPourHold), CallFunc::create([this] {
                                         pc::game::stopLoop(Sound);
                                     }),
                                     RotateBy::create(kJugTilt, 90), Hide::create(),
                                     CallFunc::create([this] { spoonComesBack(); })}));
}

// The new tag frees the spoon again. tipPowder sent it off to the left, so it is set down on the
// right and slides in as at the start. Its own tag is still 2, which makes the next drop a stir.
void Milk_Popup::spoonComesBack() {
    Jug_Thumb->setTag(kJugPoured);
    Hint->Particle(Glass->getPosition(), 0, false, "Tool_Complite_1.plist");
    Spoon_Home = design(kSpoonHome);
    Spoon->setPosition(design(kSpoonHome) + kSlideIn);
    Spoon->runAction(Sequence::create(
        {EaseBackIn::create(MoveTo::create(kSpoonEnter, Spoon_Home)), CallFunc::create([this] { spoonArrives(); })}));
}

// Sets the tag to 1 so the next grab aims at the glass. The spoon jumps to its new home, and the
// new picture is swapped in at the far end of the turn, after 0.2 s.
void Milk_Popup::scoop() {
    Dragging = false;
    Hint->HideHand();
    Spoon->setTag(1);
    Spoon_Home = design(kFullHome);
    Spoon->setPosition(Spoon_Home);
    pc::game::playCue("Spoon_Sugar_Sfx.mp3");
    Spoon->runAction(Sequence::create({RotateXBy::create(kSpoonTurn, 50), CallFunc::create([this] {
                                           Spoon->setTexture("MP_Spoon_2.png");
                                       }),
                                       RotateXBy::create(kSpoonTurn, -50), CallFunc::create([this] {
                                           Hint->Particle(Powder_Tin->getPosition(), 0, false, "Tool_Complete.plist");
                                           tapSpoon();
                                       })}));
}

// Same pattern as scoop, with the powder growing in the glass from the middle of the turn. The
// spoon then slides 500 left, out of the way until the water is in.
void Milk_Popup::tipPowder() {
    Dragging = false;
    Hint->HideHand();
    Spoon->setTag(2);
    Spoon_Home = design(kEmptyHome);
    Spoon->setPosition(Spoon_Home);
    pc::game::playCue("Spoon_Sugar_Sfx.mp3");
    Spoon->runAction(Sequence::create({RotateXBy::create(kSpoonTurn, -10), CallFunc::create([this] {
                                           Spoon->setTexture("MP_Spoon_3.png");
                                           Glass_Powder->runAction(ScaleTo::create(kSlide, 1.0f));
                                       }),
                                       RotateXBy::create(kSpoonTurn, 10), CallFunc::create([this] {
                                           Hint->Particle(Glass->getPosition(), 0, false, "Tool_Complete.plist");
                                           Powder_Tin->runAction(MoveBy::create(kSlide, kSlideIn));
                                           Jug_Thumb->runAction(MoveBy::create(kSlide, -kSlideIn));
                                           Tool_Indication(3);
                                           Jug_Thumb->setTag(kJugReady);
                                       }),
                                       MoveBy::create(kSlide, -kSlideIn)}));
}

// Ends the child's part: events go off and the rest plays by itself. The spoon becomes a child of
// the glass, so its position is now in the glass's space, and z 0 keeps it behind Glass_Front at
// 1.
void Milk_Popup::stir() {
    Dragging = false;
    Hint->HideHand();
    pc::game::setEvents(false);
    Spoon->reparent(Glass, 0);
    Spoon->setTag(3);
    Glass_Milk->runAction(ProgressTo::create(kStirRise, 100));
    Glass_Water->runAction(FadeOut::create(kStirRise));
    Sound = pc::game::playLoop("Stair_in_Glass.mp3");
    Spoon_Home = centreOf(Glass) + kStirAbove;
    // -10 + 20 - 10 = 0, so the spoon is back where it began after each stroke and the repeats do
    // not drift.
    auto stroke = Sequence::create({MoveBy::create(kStirStroke, Vec2(-10, 0)), MoveBy::create(kStirStroke, Vec2(20, 0)),
                                    MoveBy::create(kStirStroke, Vec2(-10, 0))});
    Spoon->runAction(Sequence::create(
        {Spawn::create({RotateBy::create(0, -60), Place::create(Spoon_Home)}), Repeat::create(stroke, kStirs),
         CallFunc::create([this] {
             pc::game::stopLoop(Sound);
             // Read before the move starts, so the burst lands where the glass will stop.
             const Vec2 before = Glass->getPosition();
             Glass->runAction(MoveBy::create(kSlide, kGlassAway));
             Hint->Particle(before + kGlassAway, kDoneBurstDelay, false, "Tool_Complete.plist");
         }),
         Hide::create()}));
    scheduleOnce([this](float) { View_Done(); }, "View_Done", kViewDone);
}

// A drag that reached no target ends here: the jug glides to the tin's old place and turns back
// into Jug_Thumb, or the spoon glides to Spoon_Home. Once a stage has started, Dragging is false
// and the pictures are left alone.
void Milk_Popup::OnTouchEnd(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Dragging) {
        pc::game::playCue("Tool_Exit.mp3");
        if (Jug_Thumb->getTag() == kJugReady) {
            Jug->runAction(Sequence::create({EaseIn::create(MoveTo::create(kHomeGlide, design(kTinAt)), 1.0f),
                                             Hide::create(), CallFunc::create([this] {
                                                 Tool_Indication(3);
                                                 Jug_Thumb->setVisible(true);
                                             })}));
        } else {
            Spoon->runAction(Sequence::create({EaseIn::create(MoveTo::create(kHomeGlide, Spoon_Home), 1.0f),
                                               CallFunc::create([this] {
                                                   if (Spoon->getTag() != 3) tapSpoon();
                                               })}));
        }
        Dragging = false;
    }
    PC_LOGD("X=%0.2f,Y=%0.2f", Touch_Point.x, Touch_Point.y);
}

// Runs from the timer set in stir, 5 s after the stirring began.
void Milk_Popup::View_Done() {
    pc::game::setEvents(false);
    pc::game::finishSideGame(this, kPopDelay);
}
