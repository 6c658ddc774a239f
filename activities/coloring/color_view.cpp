// The canvas frame: start-up, the paper, the picture and its regions, the
// kept painting, the two panels, the input switches.
#include "activities/coloring/color_view.h"

#include "activities/coloring/color_tables.h"
#include "activities/coloring/painting_store.h"
#include "activities/coloring/pixel_collision.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/small_animations.h"
#include "engine/event/event_hub.h"
#include "engine/event/touch.h"
#include "engine/render/texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/ui/menu.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using namespace pc::game::coloring;
using pc::game::addPicture;
using pc::game::design;
using pc::game::numberedName;

namespace {
constexpr int kPanelZ = 100;
constexpr int kClipZ = 4;
constexpr int kBehindZ = -1;
constexpr float kStencilAlpha = 0.2f;
constexpr float kPanelSquash = 0.85f;
constexpr float kInputBlock = 1.0f;
constexpr float kKeysOn = 2.0f;
constexpr float kIconAdAway = -200000;
constexpr Vec2 kNextAway{2000, 2000};
// Both tables are indexed from 1, like the tools and swatches they place, so slot 0 is only
// filler: tool 1 stands at x 175 and tool 4 at 613.
constexpr float kToolX[] = {0, 175, 326, 470, 613};
constexpr Vec2 kSwatchAt[] = {{0, 0}, {110, 63}, {245, 64}, {385, 64}, {525, 64}, {665, 60}};

}  // namespace

Ptr<Scene> ColorView::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<ColorView> ColorView::create() { return createNode<ColorView>(); }

bool ColorView::init() {
    Quorra::removeQuorraRewardListener();
    Color_PainSelection = isSelectedLevel;
    // Reached by another path than the chooser (a start at this scene), the
    // activity number is no picture: show the first one.
    Picture = (Color_PainSelection >= 1 && Color_PainSelection <= kPictures) ? Color_PainSelection : 1;

    auto panel = Trelli_Setting_Panal::create();
    CV_stn = panel.get();
    if (panel->nextMenu) panel->nextMenu->setPosition(kNextAway);
    panel->setScaleX(IPHONESCALE);
    addChild(panel, kPanelZ);
    Quorra::hideIconAd();
    StoreiconadX = kIconAdAway;

    Bg = addPicture(this, "CV_BG.png", "Bg", design(kWindowCentre));
    Bg->setScale(POSX(), POSY());
    Paper = addPicture(this, numberedName("CV_Outline_White_%d.png", Picture), "Paper", design(kPictureAt));
    Paper->setScale(POSX(), POSY());
    Base_Picture =
        addPicture(this, numberedName("CV_Outline_With_White_%d.png", Picture), "Base_Picture", design(kPictureAt));
    Base_Picture->setScale(POSX(), POSY());
    CV_Color = PixelCollision::getInstance();
    Regions = regionCount(Picture);
    // Regions count from 1, as in their file names and in regionPosition. Region_Image has 30
    // slots, which holds the largest picture's 29 with slot 0 unused; a picture with more regions
    // needs a larger array.
    for (int k = 1; k <= Regions; ++k) {
        Sprite* region = addPicture(this, "CV_Image_" + std::to_string(Picture) + "_" + std::to_string(k) + ".png",
                                    numberedName("Region_Image_%d", k), design(kWindowCentre));
        region->setScale(meanScale());
        Region_Image[static_cast<size_t>(k)] = region;
        // A fill tap then looks the point up in the region's pixels.
        CV_Color->keepOpacity(region);
    }
    Color_Position();

    // The stencil is the Base_Picture sprite itself, so giving that sprite a new texture also
    // changes where paint can show.
    auto clip = ClippingNode::create(Ptr<Node>(Base_Picture));
    clip->setName("Paint_Clip");
    clip->setAlphaThreshold(kStencilAlpha);
    clip->setPosition(Vec2(0, 0));
    Paint_Clip = clip.get();
    addChild(clip, kClipZ);
    // The paint covers the card, the only place it can show.
    auto newPaint = [] {
        // The target has the card's size and is placed at the card's point. Smooth_Move converts
        // touches into this node's space, so moving or resizing it moves the strokes too.
        auto paint = RenderTarget::create(static_cast<int>(kCardSize.width), static_cast<int>(kCardSize.height));
        paint->setName("Paint_Texture");
        paint->setPosition(design(kPictureAt));
        return paint;
    };
    Ptr<RenderTarget> paint = newPaint();
    Paint_Texture = paint.get();
    Paint_Clip->addChild(paint);
    // The spare has the same size and position, so swapping it in shifts nothing. It has no parent
    // yet, and cleanPaint_ keeps it alive.
    cleanPaint_ = newPaint();

    // At z 10 the line art stays over the paint's clip at 4 and over a filled region, which
    // fillRegion raises to 7.
    Outline_Picture =
        addPicture(this, numberedName("CV_Outline_%d.png", Picture), "Outline_Picture", design(kPictureAt), kOutlineZ);
    Outline_Picture->setScale(meanScale());
    buildPanels();
    showKeptPainting();

    dab_ = Sprite::create("CV_Dummy.png");
    DefaultSet_Method();
    setScaleY(IPHONESCALE);
    scheduleOnce([this](float) { KeyBackON(); }, "KeyBackON", kKeysOn);
    // onTouchesBegan returns true whatever was hit, so a finger that lands off the picture is
    // still followed to its lift, which is where tools and colours are chosen.
    pc::game::listenToTouches(this, {.began = [this](Touch* t) { return onTouchesBegan(t); },
                                     .moved = [this](Touch* t) { onTouchesMoved(t); },
                                     .ended = [this](Touch* t) { onTouchesEnded(t); },
                                     .swallow = true});
    keys_ = pc::game::listenToKeyReleases(this, [this](KeyCode) { onKeyReleased(); });
    keys_->setEnabled(false);
    // This switches off events for the whole stage, not just this layer, until Touch_Enable runs a
    // second later.
    if (Stage* s = Stage::current()) s->events().setEnabled(false);
    scheduleOnce([this](float) { Touch_Enable(); }, "Touch_Enable", kInputBlock);
    viewScale(this);
    return true;
}

// The picture as the child last left it: the base picture shows the kept
// painting, and the blank regions wait behind the background until a fill
// brings one forward, as after a tool change.
void ColorView::showKeptPainting() {
    // An empty image means no painting, a damaged one or one of the wrong size; the base picture
    // and the regions then stay as init made them.
    Image painting = loadPainting(Picture, kCardSize);
    if (painting.empty()) return;
    Base_Picture->setTexture(Texture::createFromImage(std::move(painting), paintingPath(Picture)));
    // Out of sight, the regions can still be filled: fillRegion searches Region_Image rather than
    // the drawing order, then lifts the one it hits to z 7.
    for (int k = 1; k <= Regions; ++k) reorderChild(Region_Image[static_cast<size_t>(k)], kBehindZ);
}

// The order matters: keepPainting can leave a picture waiting to be read back, and readPending
// must fetch it before the layer goes, or the last strokes would not reach the file.
void ColorView::onExit() {
    keepPainting();
    readPending();
    // Undoes the keepOpacity calls of init, while the region sprites still exist.
    if (CV_Color)
        for (int k = 1; k <= Regions; ++k) CV_Color->forgetOpacity(Region_Image[static_cast<size_t>(k)]);
    Layer::onExit();
}

// Every panel height is lowered by IPHONEHEIGHT design units, so the rows keep their distances:
// with 50, the tools stand at 180 and the swatch panel at 20.
void ColorView::buildPanels() {
    const float IH = IPHONEHEIGHT;
    addPicture(this, "CV_Panal.png", "", design({384, 230 - IH}))->setScale(POSX(), kPanelSquash * POSY());
    for (int t = 1; t <= kTools; ++t) {
        Sprite* thumb = addPicture(this, numberedName("CV_Panal_Thumb_%d.png", t), numberedName("Panal_Thumb_%d", t),
                                   design({kToolX[t], 230 - IH}));
        thumb->setScale(kThumbScale * meanScale());
        thumb->setTag(1);
        Panal_Thumb[static_cast<size_t>(t)] = thumb;
    }
    // Matches the initial Tool_Mode of 1. chooseTool passes over a button with running actions, so
    // the active tool is not chosen twice.
    Scale_In_Out(Panal_Thumb[1], kThumbScale * meanScale());
    addPicture(this, "CV_Sub_Panal.png", "", design({384, 70 - IH}))->setScale(meanScale());
    for (int i = 1; i <= kSwatches; ++i) {
        Sprite* swatch = addPicture(this, "CV_Sub_PanalThumn_1.png", numberedName("Color_Thumb_%d", i),
                                    design(kSwatchAt[i] - Vec2(0, IH)));
        swatch->setScale(kThumbScale * meanScale());
        // These are the colours of page 1, where pageIndex(1, i) is 5 - 5 + i, so swatch 3 shows
        // palette entry 3.
        swatch->setColor(paletteColour(i));
        Color_Thumb[static_cast<size_t>(i)] = swatch;
    }
    Sub_Up = addPicture(this, "CV_Sub_Up.png", "Sub_Up", design({27, 64 - IH}));
    Sub_Up->setScale(meanScale());
    Sub_Up->setRotation(-90);
    // pageArrowTapped accepts an arrow only at kThumbActive opacity, so fading is also the lock:
    // this arrow does nothing until its opacity is raised.
    Sub_Up->setOpacity(pc::game::kThumbFaded);
    Sub_Down = addPicture(this, "CV_Sub_Down.png", "Sub_Down", design({736, 64 - IH}));
    Sub_Down->setScale(meanScale());
    Sub_Down->setRotation(-90);
}

void ColorView::Color_Position() {
    for (int k = 1; k <= Regions; ++k) Region_Image[static_cast<size_t>(k)]->setPosition(design(regionPosition(Picture, k)));
}

void ColorView::Touch_Enable() {
    keys_->setEnabled(true);
    if (Stage* s = Stage::current()) s->events().setEnabled(true);
}

void ColorView::KeyBackON() { keys_->setEnabled(true); }
