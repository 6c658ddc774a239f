// SkeletonAsset: one skeleton file and one atlas read, checked and bound
// together (attachments to atlas regions), shared by every instance made
// from that pair. SkeletonCache keeps one asset per (skeleton, atlas) name
// pair. A missing or malformed file is logged with its name and reason and
// gives an empty asset (no bones, no slots, no animations), never a crash.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace pc {

class Texture;

class SkeletonAsset : public Ref {
public:
    // From the two files' contents; the names are for log lines and for
    // finding the page images. Never null.
    static Ptr<SkeletonAsset> fromBuffers(std::string_view json, std::string_view atlas,
                                          const std::string& jsonName, const std::string& atlasName);
    // Reads both files from the asset folders. Never null.
    static Ptr<SkeletonAsset> load(const std::string& jsonFile, const std::string& atlasFile);
    ~SkeletonAsset() override;

    const SkeletonData& data() const { return data_; }
    const AtlasData& atlas() const { return atlas_; }
    bool empty() const { return data_.empty(); }

    // The page's picture through the texture cache, loaded on first use;
    // null when it cannot be loaded (logged by the cache).
    Texture* pageTexture(int page);

private:
    SkeletonAsset() = default;
    void bindRegions(const std::string& jsonName, const std::string& atlasName);

    SkeletonData data_;
    AtlasData atlas_;
    std::string atlasDir_;
    std::vector<Ptr<Texture>> textures_;
    std::vector<bool> textureTried_;
};

class SkeletonCache {
public:
    static SkeletonCache& shared();
    // The asset of the pair, loaded on first request. Failed loads are not
    // kept, so a file that appears later is read then.
    Ptr<SkeletonAsset> get(const std::string& jsonFile, const std::string& atlasFile);
    bool isCached(const std::string& jsonFile, const std::string& atlasFile) const;
    // Drops the cache's hold; instances keep their asset alive.
    void purge() { assets_.clear(); }

private:
    std::map<std::pair<std::string, std::string>, Ptr<SkeletonAsset>> assets_;
};

}  // namespace pc
