// TextureCache: textures by asset name or absolute path, shared by every
// sprite. Purging drops the cache's hold only: textures in use stay alive,
// and the next load of a name reads the file from disk again. A name that
// cannot be loaded is logged once until the next purge.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/texture.h"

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

    // A 1 x 1 opaque white texture for flat colour quads.
    Ptr<Texture> white();

private:
    std::map<std::string, Ptr<Texture>> textures_;  // by full path
    std::set<std::string> failed_;
    Ptr<Texture> white_;
};

}  // namespace pc
