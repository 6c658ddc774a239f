// Sprite frames: named rectangles of an atlas texture, and the cache that
// loads them from atlas property lists (XML plist; the keys read are listed
// in docs/rendering.md).
//
// A frame knows its texture, its rectangle in texture pixels (origin
// top-left, the size as the sprite shows it), whether it is stored turned a
// quarter turn clockwise in the atlas, the offset of the trimmed rectangle
// from the centre of the untrimmed picture, and the untrimmed size.
#pragma once

#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"

namespace pc {

class PlistValue;

class SpriteFrame : public Ref {
public:
    static Ptr<SpriteFrame> create(const Ptr<Texture>& texture, Rect rect, bool rotated = false,
                                   Vec2 offset = {}, Size originalSize = {});
    Texture* texture() const { return texture_.get(); }
    const Ptr<Texture>& texturePtr() const { return texture_; }
    const Rect& rect() const { return rect_; }
    bool rotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return original_; }

private:
    SpriteFrame() = default;
    Ptr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size original_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Every frame of an atlas property list; false (file and reason logged)
    // when the list or its texture cannot be read. Loading a list twice is
    // cheap: it is remembered by name.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same, with the texture given instead of named by the list.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name);
    // Null when no frame has that name (not logged: callers decide).
    Ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeAll();
    size_t size() const { return frames_.size(); }

private:
    bool addFrames(const std::string& plist, const PlistValue& root, const std::string& textureFile);

    std::map<std::string, Ptr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> byFile_;
};

}  // namespace pc
