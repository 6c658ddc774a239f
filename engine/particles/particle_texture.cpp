#include "engine/particles/particle_texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/particles/particle_config.h"
#include "engine/render/texture_cache.h"

namespace pc {

bool decodeImagePremultiplied(const std::string& bytes, Image& out, std::string& reason) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        reason = "no picture data";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        reason = std::string("cannot decode the picture: ") + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        reason = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.rgba.data() + y * row, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiply(img);
    out = std::move(img);
    return true;
}

Ptr<Texture> loadParticleTexture(const ParticleConfig& config, const std::string& sourceName) {
    TextureCache& cache = TextureCache::shared();
    if (!config.texture.empty() && cache.fileExists(config.texture)) {
        if (Ptr<Texture> t = cache.get(config.texture)) return t;
    }
    if (!config.textureData.empty()) {
        Image img;
        std::string reason;
        if (decodeImagePremultiplied(config.textureData, img, reason))
            return Texture::createFromImage(std::move(img), sourceName + "#textureData");
        PC_LOGE("particle file %s: embedded picture: %s", sourceName.c_str(), reason.c_str());
        return nullptr;
    }
    if (!config.texture.empty())
        PC_LOGE("particle file %s: picture '%s' not found", sourceName.c_str(), config.texture.c_str());
    return nullptr;
}

}  // namespace pc
