// The photograph taken at every tool change: the canvas as it stands is
// drawn off screen, cut to the picture's silhouette, saved, and read back as
// the new base picture. Also the eraser's preparation, which copies the base
// picture into the paint so that erasing removes colour from it.
//
// Each capture draws the layer unscaled, in design units, and then puts the
// banner room back. Every file is written through a temporary file renamed
// into place, so a crash mid-save leaves the last good picture.
#include <filesystem>

#include "activities/coloring/color_tables.h"
#include "activities/coloring/color_view.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/numbered_name.h"
#include "engine/core/files.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace pc;
using namespace pc::game::coloring;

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

void ColorView::click_photo() {
    TextureCache::shared().purge();
    Ptr<RenderTarget> shot = windowTarget();
    Outline_Picture->setVisible(false);
    const bool hideBase = Prev_Tool_Mode == kEraser;
    if (hideBase) Base_Picture->setVisible(false);
    drawUnscaled(shot.get(), this, true);
    shot->saveToFile(kClickFile);
    Outline_Picture->setVisible(true);
    if (hideBase) Base_Picture->setVisible(true);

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

Sprite* ColorView::maskedSpriteWithSprite(Sprite* sprite, Sprite* mask, float dx, float dy) {
    const Vec2 spriteAt = sprite->getPosition(), maskAt = mask->getPosition();
    const Size ss = sprite->getContentSize(), ms = mask->getContentSize();
    if (ms.width < 1 || ms.height < 1) return nullptr;  // no mask picture: nothing to cut
    // The picture's part of the full-window photo over the mask's pixels.
    // Upright on both sides, so the vertical offset goes the same way as x.
    sprite->setPosition(Vec2(ss.width / 2 - maskAt.x + ms.width / 2 - dx, ss.height / 2 - maskAt.y + ms.height / 2 - dy));
    mask->setPosition(Vec2(ms.width / 2, ms.height / 2));

    auto cutTarget = RenderTarget::create(static_cast<int>(ms.width), static_cast<int>(ms.height));
    mask->setBlendFunc(BlendFunc{blend::kOne, blend::kZero});
    if (Texture* t = mask->getTexture()) t->setFilter(Texture::Filter::Nearest);
    sprite->setBlendFunc(BlendFunc{blend::kDstAlpha, blend::kZero});
    cutTarget->beginWithClear(0, 0, 0, 0);
    cutTarget->drawNode(mask);
    cutTarget->drawNode(sprite);
    cutTarget->end();

    Ptr<Sprite> cut = spriteOf(cutTarget.get());
    cut->setPosition(maskAt);
    sprite->setPosition(spriteAt);
    mask->setPosition(maskAt);
    cutTarget->saveToFile(kSetUseFile);

    // The cut picture on a window-sized canvas, centred: the base picture's
    // frame, so that it sits where the white silhouette sat.
    Ptr<Sprite> composed = spriteOf(cutTarget.get());
    composed->setPosition(design(kWindowCentre));
    Ptr<RenderTarget> canvas = windowTarget();
    drawUnscaled(canvas.get(), composed.get(), true);
    canvas->saveToFile(kSetFile);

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

void ColorView::set_photo() {
    const std::string path = Files::dataPath(kSetFile);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    Base_Picture->setTexture(path);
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
