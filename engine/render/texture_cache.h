// TextureCache: textures by asset name or absolute path, shared by every
// sprite. Purging drops the cache's hold only: textures in use stay alive,
// and the next load of a name reads the file from disk again. A name that
// cannot be loaded is logged once until the next purge.
//
// Between screens the cache keeps what the next screen needs and what is in
// use, and lets go of the rest (keepOnly); its preloader makes the next
// screen's pictures ready while the current one still plays.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/render/texture_preloader.h"

namespace pc {

class TextureCache {
public:
    static TextureCache& shared();

    // Null (logged once per name) when missing or undecodable.
    Ptr<Texture> get(const std::string& name);
    // Whether the name resolves to a file (asset folders or absolute path).
    bool fileExists(const std::string& name) const;
    bool isCached(const std::string& name) const;
    void remove(const std::string& name);
    void purge();
    size_t size() const { return textures_.size(); }

    // Drops the cache's hold on every texture that is neither named here nor
    // in use by anyone but the cache.
    void keepOnly(const std::vector<std::string>& names);
    // Moving towards the next screen: keeps what the screen now showing
    // names (it may still load some lazily), what the next one names and
    // what is in use; lets go of the rest and preloads the next screen's.
    void prepareNext(const std::vector<std::string>& showing, const std::vector<std::string>& next);
    // A texture made elsewhere (the preloader), cached under its full path.
    void adopt(const std::string& path, const Ptr<Texture>& texture);
    // Logs a name that cannot be loaded, once until the next purge.
    void noteMissing(const std::string& name);
    TexturePreloader& preloader();
    // Once a frame: the preloader's uploads, if it has work.
    void stepPreload(double budgetSeconds) {
        if (preloader_) preloader_->step(budgetSeconds);
    }

    // A 1 x 1 opaque white texture for flat colour quads.
    Ptr<Texture> white();
    // A small opaque white texture of the given size class (Texture::sizeClass).
    Ptr<Texture> whiteOfClass(int sizeClass);

private:
    std::map<std::string, Ptr<Texture>> textures_;  // by full path
    std::set<std::string> failed_;
    Ptr<Texture> white_;
    Ptr<Texture> classWhite_[Texture::kSizeClasses];
    std::unique_ptr<TexturePreloader> preloader_;
};

}  // namespace pc
