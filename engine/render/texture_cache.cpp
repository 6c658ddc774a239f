// The shared texture cache, keyed by full path, with a failure memory so each bad name logs once.
#include "engine/render/texture_cache.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace pc {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Ptr<Texture> TextureCache::get(const std::string& name) {
    std::string path = Files::fullPath(name);
    if (path.empty()) {
        if (failed_.insert(name).second) PC_LOGE("texture: '%s' not found", name.c_str());
        return nullptr;
    }
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    if (failed_.count(name)) return nullptr;
    Ptr<Texture> t = Texture::createFromFile(path);
    if (!t) {
        failed_.insert(name);
        return nullptr;
    }
    textures_[path] = t;
    return t;
}

bool TextureCache::fileExists(const std::string& name) const { return Files::exists(name); }

bool TextureCache::isCached(const std::string& name) const {
    std::string path = Files::fullPath(name);
    return !path.empty() && textures_.count(path) != 0;
}

void TextureCache::remove(const std::string& name) {
    textures_.erase(Files::fullPath(name));
    failed_.erase(name);
}

void TextureCache::purge() {
    textures_.clear();
    failed_.clear();
}

Ptr<Texture> TextureCache::white() {
    if (!white_) {
        Image img;
        img.width = img.height = 1;
        img.rgba = {255, 255, 255, 255};
        white_ = Texture::createFromImage(std::move(img), "<white>");
    }
    return white_;
}

}  // namespace pc
