/*
 * Drives a request loop and a mood loop that run side by side. update() calls
 * Random_Number_Create() while Thinking_Popup's tag is -1; a successful draw opens the bubble, and
 * the derived stage's OnTouchBegan() may then call startDrag(). OnTouchMove() hands over to the
 * stage's feed(), which uses swallowDragFood() and closeRequest() to finish. Expression() takes
 * the puppy from eating through happy to idle and, if left alone, to sad. A stage must create
 * Hint, Drag_Food and Thinking_Popup before touches or updates arrive.
 */
#include "activities/feeding/eating_stage.h"

#include "common/design_point.h"
#include "common/hand_indication.h"
#include "activities/feeding/feeding_parts.h"
#include "common/listeners.h"
#include "common/pictures.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/skeleton/skeleton_animation.h"

using namespace pc;

namespace {
constexpr Vec2 kDogAt{375.81f, 190};
constexpr float kDogScale = 0.5f;
// The mouth the food is held to. The shared puppy is drawn with its mouth
// far above it at this seat (the jaw is 665 skeleton units over the feet),
// so the feeding draws the figure shifted inside its node until the mouth
// slot lies on the middle of this rectangle; the node stays where it is.
constexpr Rect kMouth{300, 410, 100, 50};
const char* const kMouthSlot = "mouth";

constexpr Vec2 kFoodLands{360.45f, 403.57f};
constexpr float kSwallow = 0.3f;
constexpr float kSwallowHold = 2.0f;
constexpr float kReturn = 0.25f;
constexpr float kRequestOpen = 0.4f;
constexpr float kRequestTouchOff = 0.5f;
constexpr float kCloseDelay = 0.2f;
constexpr float kClose = 0.4f;
constexpr float kAfterClose = 1.0f;
constexpr float kClapStart = 0.23f;
constexpr float kClapLength = 1.8f;
constexpr int kIdleCyclesBeforeSad = 3;
constexpr int kNoSadAfter = 6;

const char* const kOtherActivitiesParts[] = {
    "Drt1",    "Drt2",    "Drt3",    "Drt4",    "Drt5",        "cactus1",     "cactus2",
    "cactus3", "cactus4", "shuye_zhiliaoshi1",  "shuye_zhiliaoshi2",          "Brush_Hair1",
    "Brush_Hair2", "Brush_Hair3", "Brush_Hair4", "Brush_Hair5", "Brush_Hair6", "Brush_Hair7",
};

using pc::game::addPicture;
using pc::game::design;

}  // namespace

Rect Eating_Stage::mouthRect() { return design(kMouth); }

// Compares where the mouth would be drawn without any shift with the target rectangle's centre in
// the puppy's own space, and makes the difference the figure offset. With design units taken one
// to one, the target lies (435 - 190) / 0.5 = 490 above the feet, so a mouth at 665 needs a shift
// of -175. The puppy must already be scaled, placed and added, because the conversion depends on
// all three.
void Eating_Stage::seatPuppy() {
    Slot* mouth = dog->findSlot(kMouthSlot);
    if (!mouth) return;
    const Bone& jaw = dog->getBones()[static_cast<size_t>(mouth->data->bone)];
    const RegionAttachment* picture = mouth->shownAttachment();
    const Vec2 drawn = jaw.world.apply(picture ? Vec2(picture->x, picture->y) : Vec2()) - dog->getFigureOffset();
    const Rect m = mouthRect();
    const Vec2 wanted = dog->convertToNodeSpace(convertToWorldSpace(Vec2(m.midX(), m.midY())));
    dog->setFigureOffset(wanted - drawn);
}

void Eating_Stage::buildTable() {
    Bg = addPicture(this, "EV1_Bg.png", "Bg", design({384, 512}), 1);
    addPicture(this, "EV1_Chair.png", "Chair", design({385.02f, 420.65f}), 1);

    auto puppy = SkeletonAnimation::createWithFiles("Dog.json", "Dog.atlas", 1.0f);
    puppy->setName("dog");
    puppy->setScale(kDogScale);
    puppy->setPosition(design(kDogAt));
    dog = puppy.get();
    addChild(puppy, 1);
    seatPuppy();
    Expression(kIdle);
    for (const Slot& slot : dog->getSlots()) PC_LOGD("dog->findSlot(%s)->color.a=0;", slot.data->name.c_str());
    for (const char* name : kOtherActivitiesParts)
        for (Slot* slot : dog->findSlots(name)) slot->color.a = 0;

    // The pieces here share z 1, so the order of adding is the drawing order and the table, added
    // last, covers the puppy.
    addPicture(this, "EV1_Table.png", "Table", design({384, 500}), 1);
}

void Eating_Stage::listen() {
    pc::game::listenAsScene(this, {.began = [this](Touch* t) { return OnTouchBegan(t); },
                                   .moved = [this](Touch* t) { OnTouchMove(t); },
                                   .ended = [this](Touch* t) { OnTouchEnd(t); },
                                   .keyReleased = [this] { onKeyRealeased(); }});
}

Eating_Stage::Eating_Cue Eating_Stage::eatingCue() const { return {"Dog_N_eat.mp3", "Eating"}; }

void Eating_Stage::OnTouchMove(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (!Is_Dragging) return;
    Drag_Food->setPosition(Touch_Point);
    // feed() clears Is_Dragging, so later moves of the finger stop at the check above. A wrong
    // food over the mouth changes nothing and stays in hand.
    if (heldOverMouth() && Selected_Food == Wanted_Food) feed();
}

void Eating_Stage::Expression(int type) {
    // Drops the pending step to the next mood; otherwise the timer of an earlier mood would cut
    // the new one short.
    dog->stopAllActions();
    auto thenExpression = [this](float wait, int next) {
        dog->runAction(
            Sequence::create({DelayTime::create(wait), CallFunc::create([this, next] { Expression(next); })}));
    };
    switch (type) {
    case kEat: {
        dog->setTag(2);
        dog->clearTracks();
        pc::game::stopLoop(Clap_Sound_Id);
        const Eating_Cue cue = eatingCue();
        pc::game::playCue(cue.sound);
        dog->setAnimation(0, cue.animation, false);
        thenExpression(dog->getAnimationDuration(cue.animation), kHappy);
        break;
    }
    case kSad:
        dog->clearTracks();
        pc::game::playCue("Dog_Idle_sad.mp3");
        dog->setTag(1);
        dog->addAnimation(0, "Sad", true, 0);
        break;
    case kIdle: {
        dog->setTag(2);
        dog->clearTracks();
        const char* animation = sharedRandom().range(1, 2) == 1 ? "Normal" : "Tail";
        dog->addAnimation(0, animation, true, 0);
        // A 2 s animation, for example, leads to the sad mood after 6 s. With exactly six feeds
        // counted no timer starts and the puppy stays idle.
        if (Fed_Count != kNoSadAfter)
            thenExpression(kIdleCyclesBeforeSad * dog->getAnimationDuration(animation), kSad);
        break;
    }
    case kHappy:
        dog->setTag(2);
        dog->clearTracks();
        // Runs on the layer, not on the puppy, because the next Expression() stops the puppy's
        // actions and would leave the clap loop playing. The clap lasts from 0.23 s to 2.03 s.
        runAction(Sequence::create({DelayTime::create(kClapStart), CallFunc::create([this] {
                                        Clap_Sound_Id = pc::game::playLoop("CLAP.mp3");
                                    }),
                                    DelayTime::create(kClapLength), CallFunc::create([this] {
                                        pc::game::stopLoop(Clap_Sound_Id);
                                    })}));
        dog->setAnimation(0, "Happy", false);
        thenExpression(dog->getAnimationDuration("Happy"), kIdle);
        break;
    default: break;
    }
}

void Eating_Stage::Scale_Action(float delay, int repetitions, Node* node, float step, bool sound, float target) {
    Press_Pulse(delay, repetitions, node, step, sound, target);
}

void Eating_Stage::Enter_Effect_Update() { scheduleUpdate(); }

void Eating_Stage::update(float) {
    if (Thinking_Popup->getTag() == -1) Random_Number_Create();
}

void Eating_Stage::Random_Number_Create() {
    Random& rnd = sharedRandom();
    const int r = rnd.range(1, foodCount());
    Wanted_Food = r;
    // Success needs a food that is neither the last one asked for nor tagged 1. With foods 1 to 5
    // of six eaten, only a 6 passes, so several frames may go by; the bubble's tag of -1 brings
    // update() back each time.
    if (r != Prev_Wanted_Food && Food[r]->getTag() != 1) {
        Prev_Wanted_Food = r;
        Thinking_Popup->setTag(1);
        Thinking_Popup_Create();
        return;
    }
    // Asked last time or already eaten: try again on the next frame.
    Wanted_Food = rnd.range(1, foodCount());
}

void Eating_Stage::Thinking_Popup_Create() {
    Thinking_Popup->stopAllActions();
    pc::game::playCue("popup_on.mp3");
    Thinking_Popup->runAction(EaseBackOut::create(ScaleTo::create(kRequestOpen, 1.0f)));
    Thinking_Popup->setTexture(popupPicture(Wanted_Food));
    Disable_touch();
    // Removes a timer still pending, which would switch touches on too early. The new one outlasts
    // the 0.4 s opening by 0.1 s.
    unschedule("Enable_touch");
    scheduleOnce([this](float) { Enable_touch(); }, "Enable_touch", kRequestTouchOff);
    afterRequestShown();
}

void Eating_Stage::Disable_touch() { pc::game::setEvents(false); }

void Eating_Stage::Enable_touch() {
    pc::game::setEvents(true);
    // A finger lifted while touches were off let go of nothing: the food it
    // held would float there, its plate empty, until the next touch.
    Stage* stage = Stage::current();
    if (Is_Dragging && stage && !stage->events().isTouchDown(dragTouch_)) letGoOfFood();
}

void Eating_Stage::Tap_Sound() { pc::game::playCue("button_press.mp3"); }

// Touch_Point must already hold this touch's place, as the picture is put there. Scale and
// visibility are reset because an earlier swallow shrank the sprite or an earlier return hid it.
void Eating_Stage::startDrag(Touch* touch, int i, const std::string& picture, bool tap) {
    if (tap) TAP_SOUND();
    dragTouch_ = touch->getId();
    Selected_Food = i;
    Hint->HideHand();
    Food[i]->setVisible(false);
    Drag_Food->setVisible(true);
    Drag_Food->setScale(1.0f);
    Drag_Food->setTexture(picture);
    Drag_Food->setPosition(Touch_Point);
    Is_Dragging = true;
    // Ends the countdown to sad. Only a puppy that is already sad goes back to idle, which starts
    // a new countdown.
    dog->stopAllActions();
    if (dog->getTag() == 1) Expression(kIdle);
}

// Any overlap counts: in design units, a box reaching from x 210 to 310 already meets the mouth,
// which begins at 300, if their heights overlap too.
bool Eating_Stage::heldOverMouth() const { return Drag_Food->getBoundingBox().intersectsRect(mouthRect()); }

void Eating_Stage::swallowDragFood() {
    Drag_Food->setPosition(design(kFoodLands));
    // The hold keeps new touches out while the puppy eats.
    Drag_Food->runAction(Sequence::create({ScaleTo::create(kSwallow, 0), DelayTime::create(kSwallowHold)}));
}

void Eating_Stage::closeRequest(std::function<void()> then) {
    Thinking_Popup->runAction(Sequence::create({DelayTime::create(kCloseDelay),
                                                EaseBackIn::create(ScaleTo::create(kClose, 0)),
                                                DelayTime::create(kAfterClose), CallFunc::create(std::move(then))}));
}

// The food is looked up at the call, so a later change of Selected_Food cannot redirect the glide.
// It shows only after Drag_Food has arrived and been hidden, so the two are not seen at once.
void Eating_Stage::returnDragFood(std::function<void()> then) {
    Sprite* food = Food[Selected_Food];
    Drag_Food->runAction(Sequence::create({MoveTo::create(kReturn, food->getPosition()), Hide::create(),
                                           CallFunc::create([food, then = std::move(then)] {
                                               food->setVisible(true);
                                               if (then) then();
                                           })}));
}
