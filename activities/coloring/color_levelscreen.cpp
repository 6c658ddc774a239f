/*
 * Lets the child leaf through the pictures one at a time and opens the canvas for the one tapped.
 * init sets every thumbnail on one row, the chosen one in the middle and the rest off screen. A
 * press is handled wholly in OnTouchBegan: an arrow goes through stepPicture to Next_Prev_Click,
 * which slides two thumbnails, and any other press is tried on the picture. isSelectedLevel and
 * Prev_Level are not members of the class, and Next_Prev_Click relies on both being set before it
 * runs. Opacity and running actions decide whether an arrow may be pressed.
 */
#include "activities/coloring/color_levelscreen.h"

#include <algorithm>

#include "activities/coloring/color_tables.h"
#include "activities/coloring/color_view.h"
#include "activities/coloring/painting_store.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/exit_popup_ad_view.h"

using namespace pc;
using pc::game::design;
using pc::game::kThumbActive;
using pc::game::kThumbFaded;

namespace {
constexpr float kBounce = 0.1f;
constexpr float kSlide = 0.5f;
// Far enough to clear the window: from the centre at 384 a picture ends at 1384 or -616, outside a
// width of 768.
constexpr float kSlideBy = 1000;
constexpr float kLeaveDelay = 1.0f;
constexpr float kOffRight = 1500;  // not scaled by POSX
constexpr Vec2 kMoreGames{2000, 2000};

Sprite* addScaled(Node* parent, const std::string& file, const std::string& name, Vec2 at) {
    Sprite* s = pc::game::addPicture(parent, file, name, at);
    s->setScale(POSX(), POSY());
    return s;
}

// Over a thumbnail, the child's painting of it with its line art, as the
// canvas showed it last (the thumbnail is the card at a smaller scale).
void showPainting(Sprite* thumbnail, int picture) {
    const Size card = pc::game::coloring::kCardSize;
    Image painting = pc::game::coloring::loadPainting(picture, card);
    // With no painting kept, the thumbnail stays as its own picture shows it.
    if (painting.empty()) return;
    const Size shown = thumbnail->getContentSize();
    // The smaller ratio keeps the whole card inside the thumbnail without distorting it. For a
    // card of 600 x 600 on a thumbnail of 300 x 400, the ratios 0.5 and 0.67 give 0.5.
    const float scale = std::min(shown.width / card.width, shown.height / card.height);
    // Children are placed in the thumbnail's own coordinates, so the middle is half its content
    // size and not a design point.
    const Vec2 middle(shown.width / 2, shown.height / 2);
    auto paint = Sprite::createWithTexture(
        Texture::createFromImage(std::move(painting), pc::game::coloring::paintingPath(picture)));
    paint->setName("Painting");
    paint->setPosition(middle);
    paint->setScale(scale);
    // As a child of the thumbnail the painting slides and bounces with it. The line art is added
    // afterwards, with the same middle and scale, so that it lies over the colour.
    thumbnail->addChild(paint);
    Sprite* lines = pc::game::addPicture(thumbnail, pc::game::numberedName("CV_Outline_%d.png", picture), "Painting_Lines",
                                 middle);
    lines->setScale(scale);
}

// Builds a new action on each call, 0.2 s long. While it runs, the arrow counts as busy in
// OnTouchBegan.
Ptr<Action> bounce() {
    return Sequence::create({ScaleTo::create(kBounce, 0.9f), ScaleTo::create(kBounce, 1.0f)});
}
}  // namespace

Ptr<Scene> Color_Levelscreen::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<Color_Levelscreen> Color_Levelscreen::create() { return createNode<Color_Levelscreen>(); }

bool Color_Levelscreen::init() {
    Quorra::hideIconAd();
    Quorra::removeQuorraRewardListener();
    // Must come before the loop below, which uses it to choose the side each thumbnail waits on.
    isSelectedLevel = 1;

    addScaled(this, "CLV_BG.png", "Bg", design(kCentre));
    Home_Btn = addScaled(this, "Trelli_btn_level.png", "Home_Btn", design({65, 896 + 0.6f * IPHONEHEIGHT}));
    MoreGames_Btn = addScaled(this, "Trelli_btn_moregames.png", "MoreGames_Btn", design(kMoreGames));
    // Higher numbers wait on the left, because a step forward brings the new picture in from the
    // left and sends the old one off to the right. Picture 1 is put on the right here and then
    // moved to the centre after the loop.
    for (int k = 1; k <= kPictures; ++k) {
        // The off-screen x is not a design point: it stays where it is in every window.
        const float x = k <= isSelectedLevel ? kOffRight : -kOffRight;
        Level_Picture[k] = addScaled(this, pc::game::numberedName("CLS_Level_%d.png", k),
                                     pc::game::numberedName("Level_Picture_%d", k), {x, design(kCentre).y});
        showPainting(Level_Picture[k], k);
    }
    Level_Picture[1]->setPosition(design(kCentre));
    Next_Btn = addScaled(this, "CLS_Next.png", "Next_Btn", design({656, 512}));
    Next_Btn->setOpacity(kThumbActive);
    Prev_Btn = addScaled(this, "CLS_Next.png", "Prev_Btn", design({97, 512}));
    Prev_Btn->setFlippedX(true);
    Prev_Btn->setOpacity(kThumbFaded);

    setScaleY(IPHONESCALE);
    pc::game::listenToTouches(this, {.began = [this](Touch* t) { return OnTouchBegan(t); },
                                     .moved = [this](Touch* t) { OnTouchMove(t); },
                                     .ended = [this](Touch* t) { OnTouchEnd(t); },
                                     .cancelled = [this](Touch* t) { OnTouchEnd(t); },
                                     .swallow = true});
    // Any key opens the exit popup; which one it was is not looked at.
    pc::game::listenToKeyReleases(this, [this](KeyCode) { onKeyRealeased(); });
    viewScale(this);
    return true;
}

bool Color_Levelscreen::OnTouchBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Home_Btn->getBoundingBox().containsPoint(Touch_Point)) {
        openExitPopup();
        // Played after openExitPopup has paused the running effects, so that the pause does not
        // catch this sound too.
        TAP_SOUND();
    }
    if (MoreGames_Btn->getBoundingBox().containsPoint(Touch_Point)) TAP_SOUND();

    auto usable = [this](Sprite* arrow) {
        // The opacity test is what keeps isSelectedLevel within 1 to 8: the arrow is faded at
        // either end, and stepPicture does no check of its own.
        return arrow->getBoundingBox().containsPoint(Touch_Point) && arrow->getNumberOfRunningActions() == 0 &&
               arrow->getOpacity() == kThumbActive;
    };
    // The arrows are tried before the picture, so where a usable arrow overlaps the thumbnail the
    // press turns the page and does not open the canvas.
    if (usable(Next_Btn)) {
        TAP_SOUND();
        Next_Btn->runAction(bounce());
        stepPicture(+1);
    } else if (usable(Prev_Btn)) {
        TAP_SOUND();
        Prev_Btn->runAction(bounce());
        stepPicture(-1);
    } else {
        pictureTapped();
    }
    return true;
}

bool Color_Levelscreen::pictureTapped() {
    Sprite* picture = Level_Picture[isSelectedLevel];
    // Anywhere on the thumbnail a child's finger lands.
    if (!picture->getBoundingBox().containsPoint(Touch_Point)) return false;

    // The burst is only decoration: if the particle file gives nothing, the tap still goes on to
    // the canvas.
    if (auto burst = ParticleSystem::create("Tool_Complete.plist")) {
        burst->setScale(1.0f);
        burst->setPosition(picture->getPosition());
        burst->resetSystem();
        addChild(burst);
        burst->resetSystem();
    }
    pc::game::playCue("Sparkle_SFx.mp3");
    TAP_SOUND();
    // The canvas opens 1.2 s after the tap: 0.2 s of bounce and 1.0 s of waiting, which leaves the
    // burst time to be seen.
    picture->runAction(Sequence::create({ScaleTo::create(kBounce, 0.9f), ScaleTo::create(kBounce, 1.0f),
                                         DelayTime::create(kLeaveDelay), CallFunc::create([] {
                                             Quorra::hideIconAd();
                                             if (Stage* s = Stage::current())
                                                 s->replaceScene(ColorView::createScene(), Transition::crossFade(kCrossFade));
                                         })}));
    // Without this, a second tap during that wait would start another scene change, and an arrow
    // could alter isSelectedLevel before the canvas opens.
    Disable_touch();
    return true;
}

void Color_Levelscreen::stepPicture(int step) {
    // The old number has to be saved before the step, as the comparison in Next_Prev_Click takes
    // the direction from the pair. From picture 3, a step of +1 leaves Prev_Level 3 and
    // isSelectedLevel 4.
    Prev_Level = isSelectedLevel;
    isSelectedLevel += step;
    Next_Prev_Click();
}

void Color_Levelscreen::Next_Prev_Click() {
    // Both arrows are made active first, so leaving either end brightens the arrow that was faded
    // there.
    Next_Btn->setOpacity(kThumbActive);
    Prev_Btn->setOpacity(kThumbActive);
    if (isSelectedLevel == 1) Prev_Btn->setOpacity(kThumbFaded);
    if (isSelectedLevel == kPictures) Next_Btn->setOpacity(kThumbFaded);
    // The arriving picture moves to a fixed point, so it lands in the centre whether it comes from
    // its first place at 1500 or from where an earlier slide left it.
    Level_Picture[isSelectedLevel]->runAction(EaseBackOut::create(MoveTo::create(kSlide, design(kCentre))));
    // The leaving picture goes to the side it will return from. Going from 3 to 4 sends picture 3
    // right; stepping back sends 4 left and brings 3 in from the right.
    if (Prev_Level > isSelectedLevel)
        Level_Picture[Prev_Level]->runAction(EaseBackOut::create(MoveBy::create(kSlide, {-kSlideBy, 0})));
    else if (Prev_Level < isSelectedLevel)
        Level_Picture[Prev_Level]->runAction(EaseBackOut::create(MoveBy::create(kSlide, {kSlideBy, 0})));
}

void Color_Levelscreen::OnTouchMove(Touch* touch) { Touch_Point = convertToNodeSpace(touch->getLocation()); }

void Color_Levelscreen::OnTouchEnd(Touch*) { PC_LOGD("X=%0.2f,Y=%0.2f", Touch_Point.x, Touch_Point.y); }

void Color_Levelscreen::onKeyRealeased() { openExitPopup(); }

void Color_Levelscreen::openExitPopup() {
    // A non-zero open_check blocks a further popup. The flag is only read here, not set.
    if (open_check != 0) return;
    if (AudioEngine* a = AudioEngine::current()) {
        a->pauseAllEffects();
        a->pauseBackgroundMusic();
    }
    // Pauses the stage along with the sound; neither is resumed in this class.
    if (Stage* s = Stage::current()) s->pause();
    addChild(Exit_PopUp_Ad_View::create(), kPopupZ);
}

void Color_Levelscreen::Disable_touch() {
    // Switches off events for the whole stage, not just for this layer, so they stay off until
    // something enables them again.
    if (Stage* s = Stage::current()) s->events().setEnabled(false);
}

void Color_Levelscreen::Enable_touch() {
    if (Stage* s = Stage::current()) s->events().setEnabled(true);
}
