// The canvas frame: start-up, the picture and its regions, the two panels,
// the input switches.
#include "activities/coloring/color_view.h"

#include "activities/coloring/color_tables.h"
#include "activities/coloring/pixel_collision.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/small_animations.h"
#include "engine/event/event_hub.h"
#include "engine/event/touch.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/ui/menu.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using namespace pc::game::coloring;
using pc::game::numberedName;

namespace {
constexpr int kPanelZ = 100;
constexpr int kClipZ = 4;
constexpr int kOutlineZ = 10;
constexpr float kStencilAlpha = 0.2f;
constexpr float kPanelSquash = 0.85f;
// Touches and keys wait one second for Touch_Enable; KeyBackON comes at two seconds and enables
// the keys once more.
constexpr float kInputBlock = 1.0f;
constexpr float kKeysOn = 2.0f;
constexpr float kIconAdAway = -200000;
constexpr Vec2 kNextAway{2000, 2000};
// Tools and swatches are counted from 1, so the first entry of both tables only fills index 0 and
// is not used for placing anything.
constexpr float kToolX[] = {0, 175, 326, 470, 613};
constexpr Vec2 kSwatchAt[] = {{0, 0}, {110, 63}, {245, 64}, {385, 64}, {525, 64}, {665, 60}};

}  // namespace

Ptr<Scene> ColorView::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<ColorView> ColorView::create() { return createNode<ColorView>(); }

// The layer owns the sprite through addChild. The raw pointer that comes back is good only while
// the sprite stays a child.
Sprite* ColorView::addSprite(const std::string& file, Vec2 at, int z) {
    auto s = Sprite::create(file);
    s->setPosition(at);
    Sprite* raw = s.get();
    addChild(s, z);
    return raw;
}

// The steps depend on each other: Picture must be settled before any file name is built,
// Base_Picture must exist before the clip takes it as its stencil, and keys_ must exist before
// Touch_Enable can run.
bool ColorView::init() {
    Quorra::removeQuorraRewardListener();
    Color_PainSelection = isSelectedLevel;
    // Reached by another path than the chooser (a start at this scene), the
    // activity number is no picture: show the first one.
    Picture = (Color_PainSelection >= 1 && Color_PainSelection <= kPictures) ? Color_PainSelection : 1;

    auto panel = Trelli_Setting_Panal::create();
    CV_stn = panel.get();
    // The next button is pushed far outside the window instead of being removed, so the panel
    // keeps its menu but the child can't reach it here.
    if (panel->nextMenu) panel->nextMenu->setPosition(kNextAway);
    panel->setScaleX(IPHONESCALE);
    addChild(panel, kPanelZ);
    Quorra::hideIconAd();
    StoreiconadX = kIconAdAway;

    Bg = addSprite("CV_BG.png", design(kWindowCentre), 0);
    Bg->setName("Bg");
    Bg->setScale(POSX(), POSY());
    Base_Picture = addSprite(numberedName("CV_Outline_With_White_%d.png", Picture), design(kPictureAt), 0);
    Base_Picture->setName("Base_Picture");
    Base_Picture->setScale(POSX(), POSY());
    Regions = regionCount(Picture);
    // Regions count from 1 and slot 0 stays null. Region_Image has 30 slots, so regionCount may
    // return at most 29.
    for (int k = 1; k <= Regions; ++k) {
        auto region = Sprite::create("CV_Image_" + std::to_string(Picture) + "_" + std::to_string(k) + ".png");
        region->setName(numberedName("Region_Image_%d", k));
        region->setScale(meanScale());
        // The centre is only a starting place; Color_Position moves each region to its own spot
        // once all of them are made.
        region->setPosition(design(kWindowCentre));
        Region_Image[static_cast<size_t>(k)] = region.get();
        addChild(region, 0);
    }
    Color_Position();

    // The base picture does two jobs: it stays a child of the layer and is drawn as usual, and it
    // is also the stencil that bounds the paint. The alpha threshold makes the clip follow the
    // picture's shape and not its rectangle.
    auto clip = ClippingNode::create(Ptr<Node>(Base_Picture));
    clip->setName("Paint_Clip");
    clip->setAlphaThreshold(kStencilAlpha);
    clip->setPosition(Vec2(0, 0));
    Paint_Clip = clip.get();
    // Layering decides what the child sees: base picture and regions at 0, paint at 4, outline at
    // 10, settings panel at 100. Paint therefore covers the region fills but never hides the black
    // lines.
    addChild(clip, kClipZ);
    // Without a stage the design size of 768 by 1024 stands in, so the paint texture still gets a
    // usable size.
    const Size window = Stage::current() ? Stage::current()->view().getDesignSize() : Size(768, 1024);
    auto paint = RenderTarget::create(static_cast<int>(window.width), static_cast<int>(window.height));
    paint->setName("Paint_Texture");
    paint->setPosition(design(kWindowCentre));
    Paint_Texture = paint.get();
    Paint_Clip->addChild(paint);

    Outline_Picture = addSprite(numberedName("CV_Outline_%d.png", Picture), design(kPictureAt), kOutlineZ);
    Outline_Picture->setName("Outline_Picture");
    Outline_Picture->setScale(meanScale());
    buildPanels();

    // The dab is not added to the tree, so this Ptr alone keeps it alive.
    dab_ = Sprite::create("CV_Dummy.png");
    CV_Color = PixelCollision::getInstance();
    DefaultSet_Method();
    setScaleY(IPHONESCALE);
    scheduleOnce([this](float) { KeyBackON(); }, "KeyBackON", kKeysOn);
    pc::game::listenToTouches(this, {.began = [this](Touch* t) { return onTouchesBegan(t); },
                                     .moved = [this](Touch* t) { onTouchesMoved(t); },
                                     .ended = [this](Touch* t) { onTouchesEnded(t); },
                                     .swallow = true});
    keys_ = pc::game::listenToKeyReleases(this, [this](KeyCode) { onKeyReleased(); });
    // Input starts switched off twice over: this layer's key listener, and the events of the stage
    // as a whole. The second switch is not the layer's own, so if Touch_Enable did not run, the
    // stage's events would stay off.
    keys_->setEnabled(false);
    if (Stage* s = Stage::current()) s->events().setEnabled(false);
    scheduleOnce([this](float) { Touch_Enable(); }, "Touch_Enable", kInputBlock);
    viewScale(this);
    return true;
}

// Each position is lowered by IPHONEHEIGHT, so both panels shift down together and keep their
// spacing.
void ColorView::buildPanels() {
    const float IH = IPHONEHEIGHT;
    addSprite("CV_Panal.png", design({384, 230 - IH}), 0)->setScale(POSX(), kPanelSquash * POSY());
    for (int t = 1; t <= kTools; ++t) {
        Sprite* thumb = addSprite(numberedName("CV_Panal_Thumb_%d.png", t), design({kToolX[t], 230 - IH}), 0);
        thumb->setName(numberedName("Panal_Thumb_%d", t));
        thumb->setScale(kThumbScale * meanScale());
        // The tag holds the tool's colour page, so each tool starts on the first one.
        thumb->setTag(1);
        Panal_Thumb[static_cast<size_t>(t)] = thumb;
    }
    // Tool 1 gets the selection movement because Tool_Mode also starts at 1; the two must agree.
    Scale_In_Out(Panal_Thumb[1], kThumbScale * meanScale());
    addSprite("CV_Sub_Panal.png", design({384, 70 - IH}), 0)->setScale(meanScale());
    for (int i = 1; i <= kSwatches; ++i) {
        Sprite* swatch = addSprite("CV_Sub_PanalThumn_1.png", design(kSwatchAt[i] - Vec2(0, IH)), 0);
        swatch->setName(numberedName("Color_Thumb_%d", i));
        swatch->setScale(kThumbScale * meanScale());
        // Swatch i starts with palette colour i, so the first page shows colours 1 to 5.
        swatch->setColor(paletteColour(i));
        Color_Thumb[static_cast<size_t>(i)] = swatch;
    }
    Sub_Up = addSprite("CV_Sub_Up.png", design({27, 64 - IH}), 0);
    Sub_Up->setName("Sub_Up");
    Sub_Up->setScale(meanScale());
    Sub_Up->setRotation(-90);
    // Sub_Up starts dimmed while Sub_Down keeps full opacity, in step with the swatches starting
    // at the first five colours.
    Sub_Up->setOpacity(kInactive);
    Sub_Down = addSprite("CV_Sub_Down.png", design({736, 64 - IH}), 0);
    Sub_Down->setName("Sub_Down");
    Sub_Down->setScale(meanScale());
    Sub_Down->setRotation(-90);
}

// Needs Picture, Regions and the Region_Image slots 1 to Regions filled beforehand, since the
// pointers are used unchecked.
void ColorView::Color_Position() {
    for (int k = 1; k <= Regions; ++k) Region_Image[static_cast<size_t>(k)]->setPosition(design(regionPosition(Picture, k)));
}

// Undoes both switches set at the end of init. It uses keys_ unchecked, so it may run only after
// the listener has been made.
void ColorView::Touch_Enable() {
    keys_->setEnabled(true);
    if (Stage* s = Stage::current()) s->events().setEnabled(true);
}

void ColorView::KeyBackON() { keys_->setEnabled(true); }
