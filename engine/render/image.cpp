// Picture decode (premultiplied on the way in) and atomic PNG writes, via
// stb_image and stb_image_write: header-only, so the desktop and the browser
// build share this one path.
#include "engine/render/image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/files.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#endif
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace pc {
namespace {

// Pictures larger than this on a side are refused before decoding, so a
// hostile header cannot ask for gigabytes.
constexpr int kMaxSide = 16384;

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool decodeImagePremultiplied(const std::string& bytes, Image& out, std::string& reason) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        reason = "no picture data";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        reason = std::string("cannot decode the picture: ") + stbi_failure_reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        reason = "picture too large (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        reason = std::string("cannot decode the picture: ") + stbi_failure_reason();
        return false;
    }
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    premultiply(img);
    out = std::move(img);
    return true;
}

bool loadImagePremultiplied(const std::string& path, Image& out, std::string& reason) {
    std::string bytes;
    if (!Files::readAll(path, bytes)) {
        reason = "cannot read the file";
        return false;
    }
    return decodeImagePremultiplied(bytes, out, reason);
}

void premultiply(Image& img) {
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) img.rgba[i + c] = static_cast<uint8_t>((img.rgba[i + c] * a + 127) / 255);
    }
}

void unpremultiply(Image& img) {
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            img.rgba[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (img.rgba[i + c] * 255 + a / 2) / a));
    }
}

void flipRows(Image& img) {
    size_t row = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < img.height / 2; ++y) {
        uint8_t* a = img.pixel(0, y);
        uint8_t* b = img.pixel(0, img.height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool saveImagePng(const std::string& path, const Image& img, std::string& reason) {
    if (img.empty()) {
        reason = "empty image";
        return false;
    }
    std::string png;
    if (!stbi_write_png_to_func(appendBytes, &png, img.width, img.height, 4, img.rgba.data(), img.width * 4) ||
        png.empty()) {
        reason = "cannot encode the picture";
        return false;
    }
    // Written beside the target and renamed over it, so a reader never sees
    // half a file. The caller logs the failure, with the reason given here.
    std::string tmp = path + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        reason = std::string("cannot write ") + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        reason = ok ? ec.message() : std::string("cannot write ") + tmp;
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace pc
