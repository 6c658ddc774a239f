// The photograph taken at every tool change: the canvas as it stands is
// drawn off screen, cut to the picture's card and shown at once, from
// memory, as the new base picture. The snapshot files and the kept painting
// are written from the same pixels off the main thread, so a slow or failed
// write never holds up the canvas nor changes what it shows. Also the
// eraser's preparation, which copies the base picture into the paint so
// that erasing takes colour from it too, and the painting kept after a
// fill or stroke and on leaving.
//
// Each capture draws the layer unscaled, in design units, and then puts the
// banner room back.
#include <memory>

#include "activities/coloring/color_tables.h"
#include "activities/coloring/color_view.h"
#include "activities/coloring/painting_store.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/numbered_name.h"
#include "engine/core/files.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace pc;
using namespace pc::game::coloring;
using pc::game::design;

namespace {
constexpr const char* kClickFile = "Picture_Click.png";
constexpr const char* kSetUseFile = "Picture_Set_Use.png";
constexpr const char* kSetFile = "Picture_Set.png";
constexpr int kSnapshotZ = -1;
constexpr int kComposedZ = -5;
constexpr int kBehindZ = -1;
constexpr int kBaseBrushZ = 1;
constexpr int kClipOnTopZ = 8;

Size windowSize() { return Stage::current() ? Stage::current()->view().getDesignSize() : Size(768, 1024); }

Ptr<RenderTarget> windowTarget() {
    const Size w = windowSize();
    auto t = RenderTarget::create(static_cast<int>(w.width), static_cast<int>(w.height));
    t->setPosition(Vec2(w.width / 2, w.height / 2));
    return t;
}

// A sprite showing what was drawn into `t`, upright.
Ptr<Sprite> spriteOf(RenderTarget* t) {
    auto s = Sprite::createWithTexture(Ptr<Texture>(t->getTexture()));
    s->setFlippedY(true);
    return s;
}

// Something can be drawn now (not while the program shuts its window).
bool canDraw() {
    Stage* s = Stage::current();
    Renderer* r = s ? s->renderer() : nullptr;
    return r && !r->isNull() && GLContext::anyCurrent();
}

RawPicture readBack(RenderTarget* t) { return std::make_shared<const Image>(t->readRaw()); }
}  // namespace

void ColorView::restoreScale() {
    setScaleY(IPHONESCALE);
    GetBannerHeight(this);
}

void ColorView::drawUnscaled(RenderTarget* target, Node* node, bool clear) {
    setScale(1.0f);
    if (clear)
        target->beginWithClear(0, 0, 0, 0);
    else
        target->begin();
    target->drawNode(node);
    target->end();
    restoreScale();
}

Ptr<RenderTarget> ColorView::photograph(bool hideBase, bool pictureOnly) {
    Ptr<RenderTarget> shot = windowTarget();
    std::vector<Node*> hidden;
    auto hide = [&hidden](Node* n) {
        if (!n->isVisible()) return;
        n->setVisible(false);
        hidden.push_back(n);
    };
    hide(Outline_Picture);
    if (hideBase) hide(Base_Picture);
    if (pictureOnly)
        for (const Ptr<Node>& child : getChildren())
            if (child->getLocalZOrder() >= kOutlineZ) hide(child.get());
    if (pictureOnly) {
        // Drawn at the layer's own scale put back exactly: nothing asked of the banner.
        const float sx = getScaleX(), sy = getScaleY();
        setScale(1.0f);
        shot->beginWithClear(0, 0, 0, 0);
        shot->drawNode(this);
        shot->end();
        setScale(sx, sy);
    } else {
        drawUnscaled(shot.get(), this, true);
    }
    for (Node* n : hidden) n->setVisible(true);
    return shot;
}

void ColorView::click_photo() {
    Ptr<RenderTarget> shot = photograph(Prev_Tool_Mode == kEraser, false);
    writePicture(Files::dataPath(kClickFile), readBack(shot.get()));

    const Vec2 centre = design(kWindowCentre);
    auto mask = Sprite::create(pc::game::numberedName("CV_Outline_White_%d.png", Picture));
    mask->setPosition(centre);
    Ptr<Sprite> photo = spriteOf(shot.get());
    photo->setPosition(centre);
    const Vec2 offset = design(kPictureAt) - centre;
    Sprite* cut = maskedSpriteWithSprite(photo.get(), mask.get(), offset.x, offset.y);
    if (!cut) return;
    cut->setPosition(centre);
}

Ptr<RenderTarget> ColorView::cutOut(Sprite* sprite, Sprite* mask, Vec2 offset) {
    const Vec2 spriteAt = sprite->getPosition(), maskAt = mask->getPosition();
    const Size ss = sprite->getContentSize(), ms = mask->getContentSize();
    if (ms.width < 1 || ms.height < 1) return nullptr;  // no mask picture: nothing to cut
    // The picture's part of the full-window photo over the mask's pixels.
    // Upright on both sides, so the vertical offset goes the same way as x.
    sprite->setPosition(Vec2(ss.width / 2 - maskAt.x + ms.width / 2 - offset.x,
                             ss.height / 2 - maskAt.y + ms.height / 2 - offset.y));
    mask->setPosition(Vec2(ms.width / 2, ms.height / 2));
    auto cutTarget = RenderTarget::create(static_cast<int>(ms.width), static_cast<int>(ms.height));
    mask->setBlendFunc(BlendFunc{blend::kOne, blend::kZero});
    if (Texture* t = mask->getTexture()) t->setFilter(Texture::Filter::Nearest);
    sprite->setBlendFunc(BlendFunc{blend::kDstAlpha, blend::kZero});
    cutTarget->beginWithClear(0, 0, 0, 0);
    cutTarget->drawNode(mask);
    cutTarget->drawNode(sprite);
    cutTarget->end();
    sprite->setPosition(spriteAt);
    mask->setPosition(maskAt);
    return cutTarget;
}

Sprite* ColorView::maskedSpriteWithSprite(Sprite* sprite, Sprite* mask, float dx, float dy) {
    Ptr<RenderTarget> cutTarget = cutOut(sprite, mask, Vec2(dx, dy));
    if (!cutTarget) return nullptr;
    Ptr<Sprite> cut = spriteOf(cutTarget.get());
    cut->setPosition(mask->getPosition());

    // One read-back serves the cut picture's file, the same picture centred
    // on a window-sized canvas (the base picture's frame), and the painting.
    RawPicture pixels = readBack(cutTarget.get());
    writePicture(Files::dataPath(kSetUseFile), pixels);
    writePicture(Files::dataPath(kSetFile), pixels, windowSize());
    writePicture(paintingPath(Picture), pixels);
    photo_ = cutTarget;
    paintingChanged = false;
    unschedule("keep_painting");

    Ptr<Sprite> composed = spriteOf(cutTarget.get());
    composed->setPosition(design(kWindowCentre));
    // Only the newest pair is kept behind the background; older ones would
    // pile up a texture at every tool change.
    for (Sprite* old : snapshots_) removeChild(old);
    snapshots_.clear();
    snapshots_.push_back(composed.get());
    addChild(composed, kComposedZ);
    snapshots_.push_back(cut.get());
    addChild(cut, kSnapshotZ);
    return cut.get();
}

// The picture just cut out, straight from memory: a write that failed or is
// still on its way changes nothing here.
void ColorView::set_photo() {
    if (!photo_) return;
    Base_Picture->setTexture(Ptr<Texture>(photo_->getTexture()));
    Base_Picture->setFlippedY(true);
}

void ColorView::change_drawing_order() {
    if (Tool_Mode == 2 || Tool_Mode == 3) {
        if (Prev_Tool_Mode != kEraser) {
            Paint_Texture->clear(0, 0, 0, 0);
            reorderChild(Base_Picture, kBaseBrushZ);
        }
    } else if (Tool_Mode == kEraser) {
        drawUnscaled(Paint_Texture, Base_Picture, false);
        reorderChild(Base_Picture, kBehindZ);
    }
    for (int k = 1; k <= Regions; ++k) reorderChild(Region_Image[static_cast<size_t>(k)], kBehindZ);
    reorderChild(Paint_Clip, kClipOnTopZ);
}

void ColorView::keepPainting() {
    unschedule("keep_painting");
    if (!paintingChanged || !canDraw()) return;
    Ptr<RenderTarget> shot = photograph(false, true);
    auto mask = Sprite::create(pc::game::numberedName("CV_Outline_White_%d.png", Picture));
    mask->setPosition(design(kWindowCentre));
    Ptr<Sprite> photo = spriteOf(shot.get());
    photo->setPosition(design(kWindowCentre));
    Ptr<RenderTarget> cut = cutOut(photo.get(), mask.get(), design(kPictureAt) - design(kWindowCentre));
    if (!cut) return;
    writePicture(paintingPath(Picture), readBack(cut.get()));
    paintingChanged = false;
}
