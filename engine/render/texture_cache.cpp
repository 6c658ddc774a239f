// The shared texture cache, keyed by full path, with a failure memory so each bad name logs once.
#include "engine/render/texture_cache.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace pc {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

// insert() reports true only for a name not yet in the set, which limits the log to one line per
// name.
void TextureCache::noteMissing(const std::string& name) {
    if (failed_.insert(name).second) PC_LOGE("texture: '%s' not found", name.c_str());
}

// Textures are keyed by full path, so different names for one file share a texture, while failures
// are keyed by the name asked for. A cached texture wins over a remembered failure; otherwise a
// failed name returns null until remove() or purge(), even if its file has since appeared.
Ptr<Texture> TextureCache::get(const std::string& name) {
    std::string path = Files::fullPath(name);
    if (path.empty()) {
        noteMissing(name);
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

// preloader_ is tested directly because preloader() would create one just to cancel it. The white
// textures live outside textures_ and survive.
void TextureCache::purge() {
    if (preloader_) preloader_->cancel();
    textures_.clear();
    failed_.clear();
}

void TextureCache::keepOnly(const std::vector<std::string>& names) {
    std::set<std::string> keep;
    for (const std::string& n : names) {
        std::string path = Files::fullPath(n);
        if (!path.empty()) keep.insert(path);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The map itself holds one reference, so a count above 1 means somebody else is using the
        // texture.
        bool inUse = it->second->refCount() > 1;
        if (inUse || keep.count(it->first)) ++it;
        else it = textures_.erase(it);
    }
}

// The next names are kept too, so those already loaded are not dropped and read again. Trimming
// comes before the request, which releases unused textures before new ones are asked for.
void TextureCache::prepareNext(const std::vector<std::string>& showing, const std::vector<std::string>& next) {
    std::vector<std::string> keep = showing;
    keep.insert(keep.end(), next.begin(), next.end());
    keepOnly(keep);
    preloader().request(next);
}

// The path must be in the form Files::fullPath() returns, or get() will not find the texture. An
// existing entry is replaced.
void TextureCache::adopt(const std::string& path, const Ptr<Texture>& texture) {
    if (texture) textures_[path] = texture;
}

TexturePreloader& TextureCache::preloader() {
    if (!preloader_) preloader_ = std::make_unique<TexturePreloader>(*this);
    return *preloader_;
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

// Bit 0 asks for a width that is not a power of two and bit 1 for such a height, matching
// Texture::sizeClass(): class 2 gives 2 x 3. An out-of-range class is treated as 0, which keeps
// the array index valid.
Ptr<Texture> TextureCache::whiteOfClass(int sizeClass) {
    if (sizeClass < 0 || sizeClass >= Texture::kSizeClasses) sizeClass = 0;
    Ptr<Texture>& t = classWhite_[sizeClass];
    if (!t) {
        // Not 1 x 1: a driver may treat a single texel as a special case.
        Image img;
        img.width = (sizeClass & 1) ? 3 : 2;
        img.height = (sizeClass & 2) ? 3 : 2;
        img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 255);
        t = Texture::createFromImage(std::move(img), "<white>");
    }
    return t;
}

}  // namespace pc
