/*
 * Keeps each picture's painting as a PNG in the data folder and hands it back when the picture is
 * opened. Writes are queued on the stage's writer, where the job straightens the pixels, encodes
 * them and stores the file; loading first waits for a pending write to the same path. A file that
 * cannot be decoded or has the wrong size is renamed out of the way, and the caller gets an empty
 * image, just as when none exists.
 */
#include "activities/coloring/painting_store.h"

#include <cstring>
#include <filesystem>

#include "common/numbered_name.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/stage.h"

namespace pc::game::coloring {
namespace {

constexpr const char* kPaintingFile = "Painting_%d.png";
constexpr const char* kDamagedSuffix = ".damaged";

// Upright and straight, padded onto a clear canvas when one is asked for.
Image upright(const Image& raw, Size canvas) {
    Image out = raw;
    flipRows(out);
    // PNG holds straight alpha, so the premultiplied colours are divided back here; loadPainting
    // multiplies them again.
    unpremultiply(out);
    const int w = static_cast<int>(canvas.width), h = static_cast<int>(canvas.height);
    if (w <= 0 || h <= 0 || (w == out.width && h == out.height)) return out;
    Image padded;
    padded.width = w;
    padded.height = h;
    padded.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    // Centres the picture: 500 x 600 on a 600 x 640 canvas gets margins of 50 and 20. A larger
    // picture gives negative margins, and the bounds checks below crop it.
    const int left = (w - out.width) / 2, top = (h - out.height) / 2;
    for (int y = 0; y < out.height; ++y) {
        const int py = top + y;
        if (py < 0 || py >= h) continue;
        for (int x = 0; x < out.width; ++x) {
            const int px = left + x;
            if (px >= 0 && px < w) std::memcpy(padded.pixel(px, py), out.pixel(x, y), 4);
        }
    }
    return padded;
}

void setAside(const std::string& path, const std::string& why) {
    std::error_code ec;
    std::filesystem::rename(path, path + kDamagedSuffix, ec);
    if (ec)
        PC_LOGW("colouring: painting %s is damaged (%s) and cannot be set aside: %s; the picture opens blank",
                path.c_str(), why.c_str(), ec.message().c_str());
    else
        PC_LOGW("colouring: painting %s is damaged (%s); set aside as %s%s, the picture opens blank", path.c_str(),
                why.c_str(), path.c_str(), kDamagedSuffix);
}

}  // namespace

std::string paintingPath(int picture) { return Files::dataPath(numberedName(kPaintingFile, picture)); }

Image loadPainting(int picture, Size size) {
    const std::string path = paintingPath(picture);
    // Must come before the existence check, or a painting still being written would be missed or
    // read in its older state.
    if (Stage* s = Stage::current()) s->writer().wait(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    Image image;
    std::string reason;
    if (!loadImagePremultiplied(path, image, reason)) {
        setAside(path, reason);
        return {};
    }
    if (image.width != static_cast<int>(size.width) || image.height != static_cast<int>(size.height)) {
        setAside(path, std::to_string(image.width) + " x " + std::to_string(image.height) + ", not the picture's size");
        return {};
    }
    return image;
}

void writePicture(const std::string& path, RawPicture raw, Size canvas) {
    Stage* s = Stage::current();
    if (!s || !raw || raw->empty()) return;
    // The job runs after this call may have returned, so it captures its own path, canvas and
    // handle to the pixels.
    s->writer().write(path, [path, raw, canvas](std::string& reason) {
        std::string png;
        return encodeImagePng(upright(*raw, canvas), png, reason) && Files::writeDurable(path, png, reason);
    });
}

void flushPictures() {
    if (Stage* s = Stage::current()) s->writer().flush();
}

}  // namespace pc::game::coloring
