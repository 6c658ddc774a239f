/*
 * Keeps only the alpha byte of each decoded pixel, then answers touches by carrying a world point
 * through the sprite's content space and texture rectangle to one of those bytes. load() builds
 * its table through of(), and hit() ends in alphaAt(), which reads 0 outside the picture.
 */
#include "engine/scene/picture_opacity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/files.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"

namespace pc {

bool PictureOpacity::load(const std::string& name, PictureOpacity& out, std::string& reason) {
    const std::string path = Files::fullPath(name);
    if (path.empty()) {
        reason = "no such picture";
        return false;
    }
    Image image;
    if (!loadImagePremultiplied(path, image, reason)) return false;
    // Assigned only after a successful decode, so a failed load leaves the caller's table
    // untouched.
    out = of(image);
    return true;
}

PictureOpacity PictureOpacity::of(const Image& image) {
    PictureOpacity o;
    if (image.empty()) return o;
    o.width_ = image.width;
    o.height_ = image.height;
    o.alpha_.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < o.alpha_.size(); ++i) o.alpha_[i] = image.rgba[i * 4 + 3];
    return o;
}

uint8_t PictureOpacity::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return alpha_[static_cast<size_t>(y) * width_ + x];
}

bool PictureOpacity::hit(const Sprite& sprite, Vec2 world, uint8_t minAlpha) const {
    if (empty() || !sprite.hasPicture() || sprite.isTextureRectRotated()) return false;
    const Size content = sprite.getContentSize();
    if (content.width <= 0 || content.height <= 0) return false;
    const Vec2 local = sprite.convertToNodeSpace(world);
    if (local.x < 0 || local.y < 0 || local.x >= content.width || local.y >= content.height) return false;
    // Content space has its origin bottom-left, the picture top-left.
    const float across = sprite.isFlippedX() ? content.width - local.x : local.x;
    const float down = sprite.isFlippedY() ? local.y : content.height - local.y;
    const Rect& rect = sprite.getTextureRect();
    // With content 100 high, a rect 50 high starting at 10 and local.y 30 unflipped, down is 70
    // and y is 45.
    const float x = rect.origin.x + across * rect.size.width / content.width;
    const float y = rect.origin.y + down * rect.size.height / content.height;
    // floor sends -0.5 to -1, outside, where a bare cast would give pixel 0. The minimum of 1
    // keeps transparent pixels from hitting when minAlpha is 0.
    return alphaAt(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))) >= std::max<uint8_t>(minAlpha, 1);
}

}  // namespace pc
