// The photograph taken at every tool change: the canvas as it stands is
// drawn off screen, cut to the picture's card the next frame and shown from
// memory as the new base picture. The snapshot files and the kept painting
// are made from the same pixels: read back a frame after they are drawn,
// then encoded and written off the main thread, so neither the rasteriser
// nor a slow or failed write holds up the canvas or changes what it shows.
// Also the eraser's preparation, which copies the base picture into the
// paint so that erasing takes colour from it too, the paint started afresh
// for a brush, and the painting kept after a fill or stroke and on leaving.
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

}  // namespace

void ColorView::restoreScale() {
    setScaleY(IPHONESCALE);
    GetBannerHeight(this);
}

void ColorView::drawUnscaled(RenderTarget* target, Node* node, bool clear, Vec2 origin) {
    setScale(1.0f);
    if (clear)
        target->beginWithClear(0, 0, 0, 0);
    else
        target->begin();
    target->drawNode(node, Affine::translation(-origin.x, -origin.y));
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
    // What waits behind an opaque background (blank regions, old snapshots)
    // adds nothing to the photograph but the time to draw it.
    const bool bgOpaque = Bg->getTexture() && Bg->getTexture()->opaque();
    for (const Ptr<Node>& child : getChildren())
        if ((bgOpaque && child->getLocalZOrder() < 0) || (pictureOnly && child->getLocalZOrder() >= kOutlineZ))
            hide(child.get());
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

void ColorView::readLater(Ptr<RenderTarget> target, ReadBack use) {
    reads_.push_back({std::move(target), std::move(use)});
    if (!isScheduled("read_pending")) scheduleOnce([this](float) { readPending(); }, "read_pending", 0);
}

void ColorView::readPending() {
    unschedule("read_pending");
    std::vector<PendingRead> reads = std::move(reads_);
    reads_.clear();
    // Without a renderer there is nothing to read, and nothing is written.
    if (!canDraw()) return;
    for (PendingRead& r : reads) r.use(std::make_shared<const Image>(r.target->readRaw()));
}

// The photograph; it is cut out when the base picture takes it (set_photo,
// the next frame), so that frame, not this one, waits for it to be drawn.
void ColorView::click_photo() {
    shot_ = photograph(Prev_Tool_Mode == kEraser, false);
    readLater(shot_, [](RawPicture pixels) { writePicture(Files::dataPath(kClickFile), pixels); });
}

void ColorView::cutPhoto() {
    Ptr<RenderTarget> shot = std::move(shot_);
    if (!shot) return;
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
    const int picture = Picture;
    readLater(cutTarget, [picture](RawPicture pixels) {
        writePicture(Files::dataPath(kSetUseFile), pixels);
        writePicture(Files::dataPath(kSetFile), pixels, windowSize());
        writePicture(paintingPath(picture), pixels);
    });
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
    cutPhoto();
    if (!photo_) return;
    Base_Picture->setTexture(Ptr<Texture>(photo_->getTexture()));
    Base_Picture->setFlippedY(true);
}

void ColorView::change_drawing_order() {
    if (Tool_Mode == 2 || Tool_Mode == 3) {
        if (Prev_Tool_Mode != kEraser) {
            startCleanPaint();
            reorderChild(Base_Picture, kBaseBrushZ);
        }
    } else if (Tool_Mode == kEraser) {
        const Vec2 corner = Paint_Texture->getPosition() - Vec2(kCardSize.width / 2, kCardSize.height / 2);
        drawUnscaled(Paint_Texture, Base_Picture, false, corner);
        reorderChild(Base_Picture, kBehindZ);
    }
    for (int k = 1; k <= Regions; ++k) reorderChild(Region_Image[static_cast<size_t>(k)], kBehindZ);
    reorderChild(Paint_Clip, kClipOnTopZ);
}

// The paint cleared to transparent: the clean one takes its place, and the
// used one is cleared to wait for the next turn.
void ColorView::startCleanPaint() {
    if (!cleanPaint_) {
        Paint_Texture->clear(0, 0, 0, 0);
        return;
    }
    Ptr<RenderTarget> used(Paint_Texture);
    Paint_Clip->removeChild(used.get());
    Paint_Clip->addChild(cleanPaint_);
    Paint_Texture = cleanPaint_.get();
    used->clear(0, 0, 0, 0);
    cleanPaint_ = used;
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
    const int picture = Picture;
    readLater(cut, [picture](RawPicture pixels) { writePicture(paintingPath(picture), pixels); });
    paintingChanged = false;
}
