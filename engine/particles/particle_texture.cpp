/*
 * Tries the named file, then the embedded bytes, and otherwise returns null, so callers must cope
 * with having no picture.
 */
#include "engine/particles/particle_texture.h"

#include "engine/core/log.h"
#include "engine/particles/particle_config.h"
#include "engine/render/texture_cache.h"

namespace pc {

Ptr<Texture> loadParticleTexture(const ParticleConfig& config, const std::string& sourceName) {
    TextureCache& cache = TextureCache::shared();
    // Checked before get() so that an absent file moves on to the embedded bytes; a null from
    // get() does the same.
    if (!config.texture.empty() && cache.fileExists(config.texture)) {
        if (Ptr<Texture> t = cache.get(config.texture)) return t;
    }
    if (!config.textureData.empty()) {
        Image img;
        std::string reason;
        if (decodeImagePremultiplied(config.textureData, img, reason))
            return Texture::createFromImage(std::move(img), sourceName + "#textureData");
        PC_LOGE("particle file %s: embedded picture: %s", sourceName.c_str(), reason.c_str());
        // Returning here keeps it to one logged line even when a file name was also given.
        return nullptr;
    }
    if (!config.texture.empty())
        PC_LOGE("particle file %s: picture '%s' not found", sourceName.c_str(), config.texture.c_str());
    return nullptr;
}

}  // namespace pc
