/*
 * Runs six feeding requests and then replaces the scene. init() builds the picture and, after a
 * delay, starts the base class's per-frame update, which draws the first request. A touch that
 * begins on a food starts a drag, the base class's OnTouchMove() calls feed() once the wanted food
 * meets the mouth, and the closing bubble's callback either asks again or leaves. Fed_Count, the
 * food tags and the running actions on Drag_Food and Thinking_Popup carry the state between these
 * steps.
 */
#include "activities/feeding/eating_part_1.h"

#include "activities/feeding/eating_part_2.h"
#include "activities/feeding/feeding_parts.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/event/touch.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using pc::game::numberedName;

namespace {
constexpr int kOverlayZ = 6;
constexpr float kEnterDelay = 2.0f;
constexpr float kPopStep = 0.2f;
constexpr float kPopTime = 0.1f;
constexpr float kLeaveDelay = 1.5f;
constexpr Vec2 kBurstAt{352.26f, 438.12f};
constexpr float kBurstDelay = 0.2f;
constexpr Vec2 kBubbleAt{591.87f, 583.96f};

struct PlateLayout {
    Vec2 at;
    float scale;
};
constexpr PlateLayout kPlates[] = {{{131.07f, 310.88f}, 1},     {{130.05f, 310.88f}, 1}, {{392.19f, 268}, 1.15f},
                                   {{652.29f, 260.68f}, 1},     {{112.64f, 149.69f}, 1}, {{384, 125.12f}, 1.15f},
                                   {{645.12f, 145.85f}, 1}};
// Food i takes entry i - 1, and the order does not follow kPlates: food 1 lies in the bowl made of
// plates 0 and 1, food 3 on plate 5 and food 6 on plate 3.
constexpr Vec2 kFoodAt[] = {{125.95f, 311.65f}, {394.24f, 310.88f}, {377.86f, 132.8f},
                            {108.54f, 182.69f}, {641.02f, 168.11f}, {656.38f, 318.56f}};

using pc::game::addPicture;
using pc::game::design;
}  // namespace

Ptr<Scene> Eating_Part_1::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<Eating_Part_1> Eating_Part_1::create() { return createNode<Eating_Part_1>(); }

std::string Eating_Part_1::popupPicture(int food) const { return numberedName("EV1_Food_Popup_%d.png", food); }

bool Eating_Part_1::init() {
    Quorra::removeQuorraRewardListener();
    Log_Index = 1;
    Prev_Wanted_Food = Wanted_Food;
    Wanted_Food = sharedRandom().range(1, kFoods);

    Hint = Hand_Indication::addTo(this, EP_Hand, kOverlayZ);
    Panel = Trelli_Setting_Panal::addTo(this, EP_stn, kOverlayZ);

    buildTable();
    buildPlatesAndFoods();

    // Added after the bowl's front half at the same z of 3, so a dragged food is drawn over the
    // bowl.
    Drag_Food = addPicture(this, "", "Drag_Food", Vec2(), 3);

    Thinking_Popup = addPicture(this, "", "Thinking_Popup", design(kBubbleAt), 1);
    Thinking_Popup->setAnchorPoint(Vec2(0.3f, 0));
    Thinking_Popup->setScale(0);

    scheduleOnce([this](float) { Enter_Effect(); }, "Enter_Effect", kEnterDelay);
    listen();
    setScaleY(IPHONESCALE);
    viewScale(this);
    return true;
}

void Eating_Part_1::buildPlatesAndFoods() {
    for (int k = 0; k <= 6; ++k) {
        Plate[k] = addPicture(this, "EV1_Plate.png", numberedName("Plate_%d", k), design(Vec2(384, 512)), 1);
    }
    for (int i = 1; i <= kFoods; ++i) {
        Food[i] = addPicture(this, numberedName("EV1_Food_%d.png", i), numberedName("Food_%d", i), Vec2(), 2);
        Food[i]->setScale(0);
        // The foods pop in one after another, food 1 after 0.2 s and food 6 after 1.2 s, ahead of
        // the first request, which waits for kEnterDelay.
        Scale_Action(i * kPopStep, 1, Food[i], kPopTime, true, 1.0f);
    }
    Plate[0]->setTexture("EV1_Bone_Back.png");
    Plate[1]->setTexture("EV1_Bone_Up.png");
    for (int k = 0; k <= 6; ++k) {
        Plate[k]->setPosition(design(kPlates[k].at));
        Plate[k]->setScale(kPlates[k].scale);
    }
    reorderChild(Plate[1], 3);  // the bowl's front half is drawn over its food
    for (int i = 1; i <= kFoods; ++i) Food[i]->setPosition(design(kFoodAt[i - 1]));
}

bool Eating_Part_1::OnTouchBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // A running action on either sprite means that a food is gliding back or being swallowed, or
    // that the bubble is opening or closing, so no new drag may start.
    if (Drag_Food->getNumberOfRunningActions() != 0 || Thinking_Popup->getNumberOfRunningActions() != 0) return true;
    for (int i = 1; i <= kFoods; ++i) {
        if (!Food[i]->getBoundingBox().containsPoint(Touch_Point) || Is_Dragging || !Food[i]->isVisible()) continue;
        startDrag(touch, i, numberedName("EV1_Food_Use_%d.png", i));
        return true;
    }
    return true;
}

void Eating_Part_1::feed() {
    ++Fed_Count;
    Food[Selected_Food]->setTag(1);
    Expression(kEat);
    swallowDragFood();
    // Cleared so that further moves of the same finger do not feed the food twice.
    Is_Dragging = false;
    Hint->Particle(design(kBurstAt), kBurstDelay, false, "Star_Tool_Particle.plist");
    closeRequest([this] {
        // With all six foods tagged as eaten a new draw could never succeed, so the sixth feed
        // must leave here instead of asking again.
        if (Fed_Count > 5) {
            View_Done();
            return;
        }
        Thinking_Popup->setTag(-1);
        Random_Number_Create();
    });
}

void Eating_Part_1::OnTouchEnd(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Is_Dragging) letGoOfFood();
    PC_LOGD("Food[%d]->setPosition(Vec2(POSX*%0.2f, POSY*%0.2f));", Log_Index, Touch_Point.x, Touch_Point.y);
    ++Log_Index;
}

void Eating_Part_1::letGoOfFood() {
    returnDragFood(nullptr);
    Is_Dragging = false;
}

void Eating_Part_1::View_Done() {
    if (AudioEngine* a = AudioEngine::current()) a->stopAllEffects();
    Bg->runAction(Sequence::create({DelayTime::create(kLeaveDelay), CallFunc::create([] {
                                        // Effects are stopped a second time because the puppy's
                                        // mood changes go on during the 1.5 s wait and can start
                                        // the clap loop after the first stop.
                                        if (AudioEngine* a = AudioEngine::current()) a->stopAllEffects();
                                        if (Stage* s = Stage::current()) s->replaceScene(Eating_Part_2::createScene());
                                    })}));
}
