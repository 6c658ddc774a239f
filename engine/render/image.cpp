// PNG decode (premultiplied on the way in) and atomic PNG writes, via SDL_image.
#include "engine/render/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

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

bool saveImagePng(const std::string& path, const Image& img, std::string& reason) {
    if (img.empty()) {
        reason = "empty image";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                                        img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        reason = SDL_GetError();
        return false;
    }
    // Written beside the target and renamed over it, so a reader never sees
    // half a file.
    std::string tmp = path + ".part";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        reason = IMG_GetError();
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
