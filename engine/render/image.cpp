// PNG decode (premultiplied on the way in, via SDL_image) and fast atomic PNG
// writes (our own encoder over zlib).
#include "engine/render/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace pc {

bool loadImagePremultiplied(const std::string& path, Image& out, std::string& reason) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        reason = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        reason = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixel(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiply(out);
    return true;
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

namespace {

void putU32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void putChunk(std::string& out, const char type[4], const uint8_t* data, size_t n) {
    putU32(out, static_cast<uint32_t>(n));
    const size_t start = out.size();
    out.append(type, 4);
    out.append(reinterpret_cast<const char*>(data), n);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(n + 4));
    putU32(out, static_cast<uint32_t>(crc));
}

// A complete PNG file: RGBA 8 bits, every row filtered against the one above
// and deflated fast with run-length matching. Canvas snapshots are saved at
// every tool change, so speed matters more than the last bytes of size.
bool encodePng(const Image& img, std::string& out, std::string& reason) {
    const size_t stride = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> rows((stride + 1) * static_cast<size_t>(img.height));
    for (int y = 0; y < img.height; ++y) {
        uint8_t* o = rows.data() + static_cast<size_t>(y) * (stride + 1);
        const uint8_t* row = img.rgba.data() + static_cast<size_t>(y) * stride;
        if (y == 0) {
            o[0] = 0;  // none
            std::memcpy(o + 1, row, stride);
            continue;
        }
        o[0] = 2;  // up
        const uint8_t* up = row - stride;
        for (size_t i = 0; i < stride; ++i) o[1 + i] = static_cast<uint8_t>(row[i] - up[i]);
    }
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        reason = "deflate: cannot start";
        return false;
    }
    std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(rows.size())));
    z.next_in = rows.data();
    z.avail_in = static_cast<uInt>(rows.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const int rc = deflate(&z, Z_FINISH);
    const size_t packedSize = z.total_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END) {
        reason = "deflate: incomplete";
        return false;
    }
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    out.assign(kSignature, 8);
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(static_cast<uint32_t>(img.width) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(img.height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    putChunk(out, "IHDR", header, sizeof header);
    putChunk(out, "IDAT", packed.data(), packedSize);
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace

bool saveImagePng(const std::string& path, const Image& img, std::string& reason) {
    if (img.empty()) {
        reason = "empty image";
        return false;
    }
    std::string bytes;
    if (!encodePng(img, bytes, reason)) return false;
    // Written beside the target and renamed over it, so a reader never sees
    // half a file.
    std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        reason = "cannot open " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        reason = "cannot write " + tmp;
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        reason = ec.message();
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace pc
