// Textures: decode for the size at once, upload under the current GL context on first use.
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"

namespace pc {
namespace {
bool contextCurrent() { return GLContext::anyCurrent(); }

// Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. An image without
// pixels does not count as opaque.
bool isOpaque(const Image& img) {
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] != 255) return false;
    return !img.rgba.empty();
}
}  // namespace

Ptr<Texture> Texture::createFromFile(const std::string& path) {
    Image img;
    std::string reason;
    if (!loadImagePremultiplied(path, img, reason)) {
        PC_LOGE("texture: cannot load '%s': %s", path.c_str(), reason.c_str());
        return nullptr;
    }
    return createFromDecoded(path, std::move(img));
}

// Setting path_ marks the texture as backed by a file, which lets upload() drop the pixels
// afterwards and read them again when needed.
Ptr<Texture> Texture::createFromDecoded(const std::string& path, Image img) {
    Ptr<Texture> t(new Texture);
    t->name_ = path;
    t->path_ = path;
    t->width_ = img.width;
    t->height_ = img.height;
    // With a context the pixels go up at once; without one only the size is
    // needed now and the file is read again if a context appears.
    if (contextCurrent()) {
        // The pixels must be in place before glName(), or upload() would find none and decode the
        // file a second time.
        t->pixels_ = std::move(img);
        t->glName();
    }
    return t;
}

// path_ stays empty, so there is no file to fall back on and upload() keeps the pixels.
Ptr<Texture> Texture::createFromImage(Image image, const std::string& name) {
    Ptr<Texture> t(new Texture);
    t->name_ = name;
    t->width_ = image.width;
    t->height_ = image.height;
    t->pixels_ = std::move(image);
    return t;
}

Ptr<Texture> Texture::createEmpty(int width, int height) {
    Ptr<Texture> t(new Texture);
    t->empty_ = true;
    t->width_ = width;
    t->height_ = height;
    return t;
}

// A GL name means something only in the context that made it. After a context change the same
// number may belong to another texture, so it is deleted only if the generation still matches.
Texture::~Texture() {
    if (id_ && generation_ == GLContext::generation() && contextCurrent()) {
        GLuint id = id_;
        glDeleteTextures(1, &id);
    }
}

// Without a live GL texture only the setting is stored, and upload() applies it later. With one,
// the texture is left bound on the active unit.
void Texture::setFilter(Filter f) {
    filter_ = f;
    if (id_ && generation_ == GLContext::generation() && contextCurrent()) {
        glBindTexture(GL_TEXTURE_2D, id_);
        applyFilter();
    }
}

// Acts on whichever texture is bound, so callers bind first. No mipmaps are made, and GL's default
// minifying filter would need them.
void Texture::applyFilter() {
    GLint f = filter_ == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

// A name from an earlier generation is dropped and a new texture uploaded: an id made in
// generation 1 is not returned in generation 2. The generation is recorded only after the upload
// succeeds.
uint32_t Texture::glName() {
    if (id_ && generation_ == GLContext::generation()) return id_;
    if (!contextCurrent() || width_ <= 0 || height_ <= 0) return 0;
    id_ = 0;
    if (!upload()) return 0;
    generation_ = GLContext::generation();
    return id_;
}

bool Texture::upload() {
    // Pixels are absent if the texture was created without a context or if an earlier upload
    // released them.
    if (!empty_ && pixels_.empty()) {
        std::string reason;
        if (path_.empty() || !loadImagePremultiplied(path_, pixels_, reason)) {
            PC_LOGE("texture: cannot re-read '%s': %s", name_.c_str(), path_.empty() ? "no file" : reason.c_str());
            return false;
        }
        // The new pixels are uploaded at their own size while width_ and height_ keep the old one,
        // so sizes already handed out stay valid.
        if (pixels_.width != width_ || pixels_.height != height_)
            PC_LOGW("texture: '%s' changed size on disk; drawing it stretched", name_.c_str());
    }
    // Opacity and coverage are worked out from the pixels, so both must come before the release at
    // the end.
    opaque_ = !empty_ && isOpaque(pixels_);
    if (!empty_) measureCoverage();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    applyFilter();
    // OpenGL ES 2.0 requires clamping for sizes that are not powers of two; with repeat such a
    // texture would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const void* data = empty_ ? nullptr : pixels_.rgba.data();
    int w = empty_ ? width_ : pixels_.width, h = empty_ ? height_ : pixels_.height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    id_ = id;
    // File pixels can be read again; generated ones must survive a context change.
    if (!path_.empty()) pixels_ = Image{};
    return glGetError() == GL_NO_ERROR;
}

// Integer scaling maps texels to cells: at a width of 256 there are 64 columns, and x = 255 falls
// in 255 * 64 / 256 = 63. A picture 10 wide gets 10 columns, one per texel. As x stays below w,
// the index stays in range.
void Texture::measureCoverage() {
    const int w = pixels_.width, h = pixels_.height;
    if (w <= 0 || h <= 0 || pixels_.rgba.size() < static_cast<size_t>(w) * h * 4) return;
    coverCols_ = std::min(w, kCoverageCells);
    coverRows_ = std::min(h, kCoverageCells);
    coverage_.assign(static_cast<size_t>(coverCols_) * coverRows_, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = pixels_.rgba.data() + static_cast<size_t>(y) * w * 4;
        uint8_t* cells = coverage_.data() + static_cast<size_t>(y * coverRows_ / h) * coverCols_;
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3]) cells[x * coverCols_ / w] = 1;
    }
}

}  // namespace pc
