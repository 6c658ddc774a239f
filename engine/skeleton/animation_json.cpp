// Reading the "animations" member of a skeleton file: bone and slot
// timelines, each a list of keys in time order.
#include <algorithm>

#include "engine/skeleton/json_reader.h"

namespace pc::skeleton_json {
namespace {

// Common to every key: an object with a time no earlier than the last one.
float keyTime(const Json& k, float previous, const std::string& where) {
    // The checks here and in the callers rely on fail() not returning. Equal times pass, so two
    // keys may share one time.
    if (!k.is_object()) fail(where + " is not an object");
    float t = requiredNumber(k, "time", where);
    if (t < 0) fail(where + ": negative time");
    if (t < previous) fail(where + ": keys out of time order");
    return t;
}

// Reads one timeline; the value callback supplies the part that differs between key types.
// duration is both input and output: it only grows, so passing the same variable through all
// timelines of an animation leaves the time of its latest key. If rotation ends at 1.5 and
// translation at 2.0, it ends as 2.0.
template <class Key, class ReadValue>
std::vector<Key> readKeys(const Json& list, const std::string& where, float& duration, ReadValue value) {
    std::vector<Key> keys;
    float previous = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // The position goes into each message, so an error names the exact key.
        std::string w = where + " key " + std::to_string(i);
        Key key;
        key.time = previous = keyTime(list[i], previous, w);
        key.value = value(list[i], w);
        key.curve = curve(list[i], w);
        duration = std::max(duration, key.time);
        keys.push_back(key);
    }
    return keys;
}

BoneTimeline readBoneTimeline(int bone, const Json& j, const std::string& where, float& duration) {
    if (!j.is_object()) fail(where + " is not an object");
    BoneTimeline tl;
    tl.bone = bone;
    tl.rotate = readKeys<FloatKey>(arrayField(j, "rotate", where), where + " rotate", duration,
                                   [](const Json& k, const std::string& w) { return number(k, "value", 0, w); });
    // Builds a reader for x and y where a missing coordinate takes the given default. That is 0
    // for a translation and 1 for a scale, the values that change nothing: a scale key with only x
    // = 2 reads as (2, 1). def is captured by value because the returned reader outlives this
    // call.
    auto pair = [](float def) {
        return [def](const Json& k, const std::string& w) { return Vec2(number(k, "x", def, w), number(k, "y", def, w)); };
    };
    tl.translate = readKeys<Vec2Key>(arrayField(j, "translate", where), where + " translate", duration, pair(0));
    tl.scale = readKeys<Vec2Key>(arrayField(j, "scale", where), where + " scale", duration, pair(1));
    return tl;
}

// Turns a name into a position in slot.attachments, so that list must not be reordered afterwards.
// An empty name gives -1, meaning no attachment; if names repeat, the first match wins.
int attachmentIndex(const SlotData& slot, const Json& key, const std::string& where) {
    std::string name = optionalString(key, "name", "", where);
    if (name.empty()) return -1;
    for (size_t i = 0; i < slot.attachments.size(); ++i)
        if (slot.attachments[i].name == name) return static_cast<int>(i);
    fail(where + ": slot '" + slot.name + "' has no attachment '" + name + "'");
}

SlotTimeline readSlotTimeline(const SkeletonData& data, int slot, const Json& j, const std::string& where,
                              float& duration) {
    if (!j.is_object()) fail(where + " is not an object");
    SlotTimeline tl;
    tl.slot = slot;
    tl.color = readKeys<ColorKey>(arrayField(j, "color", where), where + " color", duration,
                                  [](const Json& k, const std::string& w) { return color(k, "color", Color4F{}, w); });
    // Attachment keys have no curve and need the slot to look up their names, so they don't go
    // through readKeys. The loop keeps the same rules for time order and duration.
    const Json& att = arrayField(j, "attachment", where);
    float previous = 0;
    for (size_t i = 0; i < att.size(); ++i) {
        std::string w = where + " attachment key " + std::to_string(i);
        AttachmentKey key;
        key.time = previous = keyTime(att[i], previous, w);
        key.attachment = attachmentIndex(data.slots[static_cast<size_t>(slot)], att[i], w);
        duration = std::max(duration, key.time);
        tl.attachment.push_back(key);
    }
    return tl;
}

// Names are resolved to indices here, so the skeleton's bones, slots and attachments must already
// be in data. An unknown bone or slot name is an error rather than being skipped.
AnimationData readAnimation(const SkeletonData& data, const std::string& name, const Json& j) {
    std::string where = "animation '" + name + "'";
    if (!j.is_object()) fail(where + " is not an object");
    AnimationData anim;
    anim.name = name;
    for (const auto& [boneName, tl] : objectField(j, "bones", where).items()) {
        int bone = data.findBone(boneName);
        if (bone < 0) fail(where + ": unknown bone '" + boneName + "'");
        // anim.duration goes down by reference and collects the latest key time over all bones,
        // then over all slots.
        anim.bones.push_back(readBoneTimeline(bone, tl, where + " bone '" + boneName + "'", anim.duration));
    }
    for (const auto& [slotName, tl] : objectField(j, "slots", where).items()) {
        bool found = false;
        // The search doesn't stop at the first match: if several slots share the name, each gets
        // its own timeline.
        for (size_t s = 0; s < data.slots.size(); ++s) {
            if (data.slots[s].name != slotName) continue;
            found = true;
            anim.slots.push_back(readSlotTimeline(data, static_cast<int>(s), tl, where + " slot '" + slotName + "'",
                                                  anim.duration));
        }
        if (!found) fail(where + ": unknown slot '" + slotName + "'");
    }
    return anim;
}

}  // namespace

// Call this after the rest of the skeleton has been read, since timelines refer to it by index.
// New animations are appended to those already in data.
void readAnimations(const Json& root, SkeletonData& data) {
    for (const auto& [name, anim] : objectField(root, "animations", "skeleton").items())
        data.animations.push_back(readAnimation(data, name, anim));
}

}  // namespace pc::skeleton_json
