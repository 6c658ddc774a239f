// Touches of the canvas: page arrows and fill taps when a finger goes down,
// brush and eraser strokes while it moves, tool and colour choice when it
// lifts. A fill or a stroke marks the painting to be kept.
#include <cmath>

#include "activities/coloring/color_tables.h"
#include "activities/coloring/color_view.h"
#include "activities/coloring/pixel_collision.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/kit_values.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/event/touch.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"

using namespace pc;
using namespace pc::game::coloring;

namespace {
constexpr float kArrowBounce = 0.2f;
constexpr float kPaintSound = 1.59f;
constexpr const char* kPaintSoundFile = "cream apply.mp3";
constexpr float kToolLock = 1.5f;
// Must stay shorter than kDrawingOrder: the eraser's preparation draws Base_Picture into the
// paint, and that has to be the new photo.
constexpr float kSetPhoto = 0.01f;
constexpr float kDrawingOrder = 0.1f;
constexpr float kThinDab = 0.5f, kThickDab = 1.5f;
constexpr int kFilledZ = 7;
// Puts the brush paint below kFilledZ, so a fresh fill covers older strokes.
constexpr int kClipBehindFillZ = 2;
constexpr float kPulseHalf = 0.2f;
constexpr float kPulseLow = 1.4f;

}  // namespace

bool ColorView::onTouchesBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    pageArrowTapped();
    if (Tool_Mode == 1) fillRegion();
    return true;
}

bool ColorView::pageArrowTapped() {
    Sprite* arrow = nullptr;
    if (Sub_Up->getBoundingBox().containsPoint(Touch_Point) && Sub_Up->getOpacity() == pc::game::kThumbActive)
        arrow = Sub_Up;
    else if (Sub_Down->getBoundingBox().containsPoint(Touch_Point) && Sub_Down->getOpacity() == pc::game::kThumbActive)
        arrow = Sub_Down;
    if (!arrow) return false;
    TAP_SOUND();
    Bg->runAction(DelayTime::create(kPickSound));
    arrow->runAction(
        Sequence::create({ScaleTo::create(kArrowBounce, 0.9f * meanScale()), ScaleTo::create(kArrowBounce, meanScale())}));
    if (arrow == Sub_Up)
        Up_Method();
    else
        Down_Method();
    return true;
}

void ColorView::fillRegion() {
    PixelCollision* hit = CV_Color.get();
    if (!hit) return;
    settleToolChange();
    for (int k = Regions; k >= 1; --k) {
        Sprite* region = Region_Image[static_cast<size_t>(k)];
        if (!hit->collidesWithPoint(region, Touch_Point)) continue;
        reorderChild(Paint_Clip, kClipBehindFillZ);
        reorderChild(region, kFilledZ);
        region->setColor(paletteColour(Selected_Color[1]));
        paintingTouched();
        return;
    }
}

void ColorView::onTouchesMoved(Touch* touch) {
    if (Tool_Mode != 1) Smooth_Move(touch->getLocation(), touch->getPreviousLocation());
}

void ColorView::Smooth_Move(Vec2 current, Vec2 previous) {
    if ((Tool_Mode == 2 || Tool_Mode == 3) && Bg->getNumberOfRunningActions() == 0) {
        Bg->runAction(DelayTime::create(kPaintSound));
        pc::game::playCue(kPaintSoundFile);
    }
    settleToolChange();
    // The paint lies under the finger whatever room the banner takes: both
    // points are carried into the texture's own pixels, where the dabs go.
    const Vec2 to = Paint_Texture->convertToNodeSpace(current);
    const Vec2 from = Paint_Texture->convertToNodeSpace(previous);
    const float d = to.distance(from);
    if (d <= 1) return;
    dab_->setBlendFunc(Brush_Blend);
    dab_->setScale(Tool_Mode == 2 ? kThinDab : kThickDab);
    dab_->setColor(paletteColour(Selected_Color[static_cast<size_t>(Tool_Mode)]));
    Paint_Texture->begin();
    const int dabs = static_cast<int>(std::floor(d));
    for (int i = 0; i < dabs; ++i) {
        dab_->setPosition(to + (from - to) * (static_cast<float>(i) / d));
        Paint_Texture->drawNode(dab_.get());
    }
    Paint_Texture->end();
    paintingTouched();
}

// Kept half a second after the last change, so a stroke is saved once.
void ColorView::paintingTouched() {
    paintingChanged = true;
    unschedule("keep_painting");
    scheduleOnce([this](float) { keepPainting(); }, "keep_painting", kKeepAfter);
}

// A fill or a stroke within the tool change's 0.1 s would be pushed behind
// the background or cleared by the follow-ups: run them first.
void ColorView::settleToolChange() {
    // The photo goes first, as in the schedule, because the reordering may draw it into the paint.
    // Each task is unscheduled before it runs, so it doesn't run a second time.
    if (isScheduled("set_photo")) {
        unschedule("set_photo");
        set_photo();
    }
    if (isScheduled("change_drawing_order")) {
        unschedule("change_drawing_order");
        change_drawing_order();
    }
}

void ColorView::onTouchesEnded(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // Runs before chooseColour, which stores the colour under the Tool_Mode set here.
    chooseTool();
    chooseColour();
}

// Takes the first thumb that is hit and at rest, and returns false if there is none. The photo is
// taken at once; loading it and reordering the layers follow in two scheduled steps.
bool ColorView::chooseTool() {
    int c = 0;
    for (int t = 1; t <= kTools && c == 0; ++t) {
        Sprite* thumb = Panal_Thumb[static_cast<size_t>(t)];
        if (thumb->getBoundingBox().containsPoint(Touch_Point) && thumb->getNumberOfRunningActions() == 0) c = t;
    }
    if (c == 0) return false;
    for (int t = 1; t <= kTools; ++t) {
        Panal_Thumb[static_cast<size_t>(t)]->stopAllActions();
        Panal_Thumb[static_cast<size_t>(t)]->setScale(kThumbScale * meanScale());
    }
    // Saved before Tool_Mode changes: click_photo hides the base picture when the tool being left
    // is the eraser, and change_drawing_order reads both values.
    Prev_Tool_Mode = Tool_Mode;
    Tool_Mode = c;
    TAP_SOUND();
    // Holds back the paint sound for 1.5 s; strokes are still drawn in that time.
    Bg->runAction(DelayTime::create(kToolLock));
    click_photo();
    scheduleOnce([this](float) { set_photo(); }, "set_photo", kSetPhoto);
    scheduleOnce([this](float) { change_drawing_order(); }, "change_drawing_order", kDrawingOrder);
    Scale_In_Out(Panal_Thumb[static_cast<size_t>(c)], kThumbScale * meanScale());
    // The new tool's page first, so the highlight lands on its own colour.
    DefaultSet_Method();
    Panal_Open();
    // A brush dab is laid over the paint. The eraser adds no colour of its own and only scales
    // down what is there: a dab alpha of 1 leaves nothing, 0.5 leaves half.
    Brush_Blend = c != kEraser ? BlendFunc{blend::kOne, blend::kOneMinusSrcAlpha}
                               : BlendFunc{blend::kZero, blend::kOneMinusSrcAlpha};
    return true;
}

void ColorView::chooseColour() {
    // The eraser takes no colour.
    if (Tool_Mode == kEraser) return;
    for (int i = 1; i <= kSwatches; ++i) {
        Sprite* swatch = Color_Thumb[static_cast<size_t>(i)];
        if (!swatch->getBoundingBox().containsPoint(Touch_Point) || swatch->getNumberOfRunningActions() != 0)
            continue;
        TAP_SOUND();
        Selected_Color[static_cast<size_t>(Tool_Mode)] = swatch->getTag();
        SubPanal_SelectedEffect();
        Bg->runAction(DelayTime::create(kPickSound));
        swatch->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(kPulseHalf, kPulseLow * meanScale()), ScaleTo::create(kPulseHalf, kThumbScale * meanScale())})));
        return;
    }
}
