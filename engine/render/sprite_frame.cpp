// Sprite frames and the atlas property-list reader (key layouts in docs/rendering.md).
#include "engine/render/sprite_frame.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/plist.h"
#include "engine/render/texture_cache.h"

namespace pc {
namespace {

// "{a,b}" and "{{a,b},{c,d}}": the numbers in order, whatever the braces.
std::vector<float> numbers(const std::string& s) {
    // Scans for a character that can start a number, lets strtof take as much as it can and goes
    // on from where that stopped; all else is skipped. "{{2,3},{40,50}}" gives 2, 3, 40, 50, and
    // an empty string gives an empty list, so callers check the count.
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtof(p, &end));
            // A lone sign or dot passes the test above, yet strtof consumes nothing; without this
            // exit the loop would stay on that character forever.
            if (end == p) break;
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Needs exactly four numbers; otherwise out is left untouched and the caller rejects the frame.
bool readRect(const PlistValue& v, const char* key, Rect& out) {
    auto n = numbers(v.getString(key));
    if (n.size() != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Anything but two numbers gives a default Vec2, so an unreadable offset does not cost the frame.
Vec2 readVec(const PlistValue& v, const char* key) {
    auto n = numbers(v.getString(key));
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size readSize(const PlistValue& v, const char* key, Size fallback) {
    auto n = numbers(v.getString(key));
    return n.size() == 2 ? Size(n[0], n[1]) : fallback;
}

// One frame entry in any of the three layouts we read.
bool readFrame(const PlistValue& f, Rect& rect, bool& rotated, Vec2& offset, Size& original) {
    // Each key is chosen on its own, with the first name of a pair winning if both are present.
    // Once a rectangle key exists this layout is final: a malformed rectangle fails the entry
    // without trying the flat layout below.
    if (f.has("frame") || f.has("textureRect")) {
        if (!readRect(f, f.has("frame") ? "frame" : "textureRect", rect)) return false;
        rotated = f.getBool(f.has("rotated") ? "rotated" : "textureRotated", false);
        offset = readVec(f, f.has("offset") ? "offset" : "spriteOffset");
        // The rectangle must be read before this, since its size stands in for a missing untrimmed
        // size.
        original = readSize(f, f.has("sourceSize") ? "sourceSize" : "spriteSourceSize", rect.size);
        return true;
    }
    // The flat layout keeps each number under its own key. Having x and width is enough to select
    // it; y and height fall back to 0, and rotation is not read.
    if (f.has("x") && f.has("width")) {
        rect = Rect(f.getFloat("x", 0), f.getFloat("y", 0), f.getFloat("width", 0), f.getFloat("height", 0));
        rotated = false;
        offset = Vec2(f.getFloat("offsetX", 0), f.getFloat("offsetY", 0));
        // The sign is dropped, so an original width of -64 is taken as 64.
        original = Size(std::abs(f.getFloat("originalWidth", rect.size.width)),
                        std::abs(f.getFloat("originalHeight", rect.size.height)));
        return true;
    }
    return false;
}

// The atlas picture: as named, else beside the list.
std::string resolveTexture(const std::string& plist, const std::string& name) {
    // For "ui/a.plist" naming "a.png", the name is tried as it stands, then as "ui/a.png". A list
    // without a directory has no second place to try.
    if (Files::exists(name)) return name;
    std::filesystem::path dir = std::filesystem::path(plist).parent_path();
    if (!dir.empty()) {
        std::string beside = (dir / name).string();
        if (Files::exists(beside)) return beside;
    }
    // The unresolved name goes back so that the texture cache looks it up and reports the failure.
    return name;
}

}  // namespace

Ptr<SpriteFrame> SpriteFrame::create(const Ptr<Texture>& texture, Rect rect, bool rotated, Vec2 offset,
                                     Size originalSize) {
    Ptr<SpriteFrame> f(new SpriteFrame);
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // An original size with either side zero or negative counts as not given, and the frame is
    // treated as untrimmed.
    f->original_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return f;
}

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, {}); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // Returns before the file is read, so textureFile has no effect on a list already loaded; the
    // list has to be removed before it can be loaded with another texture.
    if (byFile_.count(plist)) return true;
    std::string error;
    PlistValue root = PlistValue::load(plist, &error);
    if (root.isNull()) {
        PC_LOGE("sprite frames: cannot read '%s': %s", plist.c_str(), error.c_str());
        return false;
    }
    return addFrames(plist, root, textureFile);
}

// The dictionary and the texture are both checked before byFile_ is touched, so a failed load
// leaves no record and a later call tries again.
bool SpriteFrameCache::addFrames(const std::string& plist, const PlistValue& root, const std::string& textureFile) {
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        PC_LOGE("sprite frames: '%s': no 'frames' dictionary", plist.c_str());
        return false;
    }
    std::string texName = textureFile;
    // The texture name is taken from the caller, then textureFileName, then realTextureFileName,
    // and last from the list's own name: "ui/a.plist" becomes "ui/a.png".
    if (texName.empty()) {
        if (const PlistValue* meta = root.find("metadata"))
            texName = meta->getString("textureFileName", meta->getString("realTextureFileName"));
    }
    if (texName.empty()) texName = std::filesystem::path(plist).replace_extension(".png").string();
    Ptr<Texture> tex = TextureCache::shared().get(resolveTexture(plist, texName));
    if (!tex) {
        PC_LOGE("sprite frames: '%s': texture '%s' unavailable", plist.c_str(), texName.c_str());
        return false;
    }
    // This creates the entry even if no frame turns out readable, and its presence is what marks
    // the list as loaded.
    std::vector<std::string>& names = byFile_[plist];
    for (const auto& [name, entry] : frames->dict()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (!entry.isDict() || !readFrame(entry, rect, rotated, offset, original)) {
            PC_LOGW("sprite frames: '%s': frame '%s' has no readable rectangle", plist.c_str(), name.c_str());
            continue;
        }
        // A frame already stored under this name is replaced in the cache; whoever holds a Ptr to
        // the earlier one keeps it alive.
        frames_[name] = SpriteFrame::create(tex, rect, rotated, offset, original);
        names.push_back(name);
    }
    return true;
}

// Frames added here are not recorded in byFile_, as they belong to no list. A null frame is
// ignored.
void SpriteFrameCache::addSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

Ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

// The names are read through the iterator, so the record is erased last. Erasing it also allows
// the list to be loaded again.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = byFile_.find(plist);
    if (it == byFile_.end()) return;
    for (const auto& n : it->second) frames_.erase(n);
    byFile_.erase(it);
}

// Both maps must be emptied together: a record left in byFile_ would make the next load return
// true without adding frames.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    byFile_.clear();
}

}  // namespace pc
