/*
 * Loads a skeleton and atlas pair, gives each attachment its page and texture coordinates, and
 * shares the result. load reads the files and passes their contents to fromBuffers, which parses
 * both and then binds attachments to regions. Page textures wait until pageTexture first asks for
 * them. SkeletonCache sits in front and hands out the same asset for a repeated name pair.
 */
#include "engine/skeleton/skeleton_asset.h"

#include <filesystem>
#include <set>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton_json.h"

namespace pc {
namespace {

// Texture coordinates of the quad corners (bottom-left, bottom-right,
// top-right, top-left of the picture). v = 0 is the page's top row; a
// rotated region is stored turned 90 degrees clockwise.
void regionUvs(const AtlasRegion& r, const AtlasPage& p, Vec2 (&uv)[4]) {
    // Converted to float so that the divisions below are not integer divisions.
    float W = static_cast<float>(p.width), H = static_cast<float>(p.height);
    float x0 = r.x / W, y0 = r.y / H;
    if (!r.rotate) {
        float x1 = (r.x + r.width) / W, y1 = (r.y + r.height) / H;
        uv[0] = {x0, y1};
        uv[1] = {x1, y1};
        uv[2] = {x1, y0};
        uv[3] = {x0, y0};
    } else {
        // The extents are swapped and the corners move round by one. On a 100 x 100 page, a 30 x
        // 80 picture at (0, 0) gets x1 = 0.8 and y1 = 0.3, and its bottom-left corner is read from
        // the stored rectangle's top-left, (0, 0).
        float x1 = (r.x + r.height) / W, y1 = (r.y + r.width) / H;
        uv[0] = {x0, y0};
        uv[1] = {x0, y1};
        uv[2] = {x1, y1};
        uv[3] = {x1, y0};
    }
}

}  // namespace

SkeletonAsset::~SkeletonAsset() = default;

Ptr<SkeletonAsset> SkeletonAsset::fromBuffers(std::string_view json, std::string_view atlas,
                                              const std::string& jsonName, const std::string& atlasName) {
    Ptr<SkeletonAsset> asset(new SkeletonAsset());
    std::string why;
    // Both texts are parsed before either is stored, so a fault in one leaves the asset wholly
    // empty and not half filled. The atlas goes first; when both are malformed, only its fault is
    // logged.
    auto a = parseAtlas(atlas, why);
    if (!a) {
        PC_LOGE("skeleton: atlas %s: %s", atlasName.c_str(), why.c_str());
        return asset;
    }
    auto d = parseSkeletonJson(json, why);
    if (!d) {
        PC_LOGE("skeleton: %s: %s", jsonName.c_str(), why.c_str());
        return asset;
    }
    asset->atlas_ = std::move(*a);
    asset->data_ = std::move(*d);
    // Both lists get one entry per page, since pageTexture checks the index against textures_ and
    // then uses it for both.
    asset->textures_.resize(asset->atlas_.pages.size());
    asset->textureTried_.resize(asset->atlas_.pages.size(), false);
    asset->bindRegions(jsonName, atlasName);
    return asset;
}

Ptr<SkeletonAsset> SkeletonAsset::load(const std::string& jsonFile, const std::string& atlasFile) {
    std::string json, atlas;
    std::string jsonPath = Files::fullPath(jsonFile), atlasPath = Files::fullPath(atlasFile);
    if (jsonPath.empty() || !Files::readAll(jsonPath, json)) {
        PC_LOGE("skeleton: %s: file not found or unreadable", jsonFile.c_str());
        return Ptr<SkeletonAsset>(new SkeletonAsset());
    }
    if (atlasPath.empty() || !Files::readAll(atlasPath, atlas)) {
        PC_LOGE("skeleton: atlas %s: file not found or unreadable", atlasFile.c_str());
        return Ptr<SkeletonAsset>(new SkeletonAsset());
    }
    Ptr<SkeletonAsset> asset = fromBuffers(json, atlas, jsonFile, atlasFile);
    // Taken from the resolved path, not the requested name. An asset made by fromBuffers alone
    // keeps this empty, and pageTexture then skips the search beside the atlas.
    asset->atlasDir_ = std::filesystem::path(atlasPath).parent_path().string();
    return asset;
}

// Works on the asset's own data before it is handed out. An attachment whose region is missing
// keeps page -1, and the set limits the warning to one per region name, even when several
// attachments use it.
void SkeletonAsset::bindRegions(const std::string& jsonName, const std::string& atlasName) {
    std::set<std::string> reported;
    for (auto& slot : data_.slots) {
        for (auto& att : slot.attachments) {
            const AtlasRegion* r = atlas_.findRegion(att.region);
            if (!r) {
                if (reported.insert(att.region).second)
                    PC_LOGW("skeleton: %s: region '%s' is not in atlas %s; its attachments are not drawn",
                            jsonName.c_str(), att.region.c_str(), atlasName.c_str());
                continue;
            }
            att.page = r->page;
            // The page index needs no check: parseLine refuses a region that comes before any
            // page.
            regionUvs(*r, atlas_.pages[static_cast<size_t>(r->page)], att.uvs);
        }
    }
}

Texture* SkeletonAsset::pageTexture(int page) {
    if (page < 0 || page >= static_cast<int>(textures_.size())) return nullptr;
    size_t i = static_cast<size_t>(page);
    if (!textureTried_[i]) {
        // Marked before the load, so a failure is remembered too and later calls return null
        // without trying the files again.
        textureTried_[i] = true;
        const AtlasPage& p = atlas_.pages[i];
        // The page is looked up by name first, then beside the atlas file.
        std::string name = p.image;
        // For image "hero.png" and an atlas in "chars", the second place tried is
        // "chars/hero.png". If neither exists, the plain name goes to the texture cache.
        if (!Files::exists(name) && !atlasDir_.empty()) {
            std::string beside = (std::filesystem::path(atlasDir_) / p.image).string();
            if (Files::exists(beside)) name = beside;
        }
        textures_[i] = TextureCache::shared().get(name);
        if (textures_[i]) textures_[i]->setFilter(p.linear ? Texture::Filter::Linear : Texture::Filter::Nearest);
    }
    // The asset keeps the reference; the caller gets a plain pointer that is valid while the asset
    // lives.
    return textures_[i].get();
}

SkeletonCache& SkeletonCache::shared() {
    static SkeletonCache cache;
    return cache;
}

Ptr<SkeletonAsset> SkeletonCache::get(const std::string& jsonFile, const std::string& atlasFile) {
    // The key is the two names exactly as given, so two spellings of one path load two separate
    // assets.
    auto key = std::make_pair(jsonFile, atlasFile);
    auto it = assets_.find(key);
    if (it != assets_.end()) return it->second;
    Ptr<SkeletonAsset> asset = SkeletonAsset::load(jsonFile, atlasFile);
    // A failed load is still returned to the caller, who gets an empty asset and not null.
    if (!asset->empty()) assets_[key] = asset;
    return asset;
}

bool SkeletonCache::isCached(const std::string& jsonFile, const std::string& atlasFile) const {
    return assets_.count({jsonFile, atlasFile}) > 0;
}

}  // namespace pc
