/*
 * Builds SkeletonData from JSON bytes in a fixed order: bones, then slots, then animations. Bones
 * come first because a slot finds its bone by looking up the name among those already stored. The
 * readers give up through fail() with a message that says which element is wrong, and
 * parseSkeletonJson turns that into its error text. The skeleton under construction is a local, so
 * a caller gets a complete one or none.
 */
#include "engine/skeleton/skeleton_json.h"

#include <cmath>
#include <unordered_set>

#include "engine/skeleton/json_reader.h"

namespace pc {
namespace skeleton_json {
namespace {

// Index 3 with the name "arm" gives "bone 3 ('arm')"; an empty name gives just "bone 3".
std::string label(const char* kind, size_t index, const std::string& name) {
    std::string s = std::string(kind) + " " + std::to_string(index);
    if (!name.empty()) s += " ('" + name + "')";
    return s;
}

// Appends bones in file order, so the index findBone returns is final as soon as a bone is stored.
// A parent must already be in the list: this puts parents before their children and rules out
// cycles, even a bone naming itself, since it is added last.
void readBones(const Json& root, SkeletonData& data) {
    if (!root.contains("bones")) fail("'bones' is missing");
    const Json& bones = arrayField(root, "bones", "skeleton");
    if (bones.empty()) fail("'bones' is empty");
    for (size_t i = 0; i < bones.size(); ++i) {
        const Json& b = bones[i];
        // Until the name has been read, faults can only point to the index; the label is rebuilt
        // with the name straight after.
        std::string where = label("bone", i, "");
        if (!b.is_object()) fail(where + " is not an object");
        BoneData bone;
        bone.name = requiredString(b, "name", where);
        where = label("bone", i, bone.name);
        // Parents and slots refer to bones by name, so a second bone of the same name would make
        // those references ambiguous.
        if (data.findBone(bone.name) >= 0) fail(where + ": the name is used twice");
        std::string parent = optionalString(b, "parent", "", where);
        // An absent or empty parent leaves bone.parent at its default, which marks a root.
        if (!parent.empty()) {
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) fail(where + ": parent '" + parent + "' is not an earlier bone");
        }
        bone.x = number(b, "x", 0, where);
        bone.y = number(b, "y", 0, where);
        bone.rotation = number(b, "rotation", 0, where);
        bone.scaleX = number(b, "scaleX", 1, where);
        bone.scaleY = number(b, "scaleY", 1, where);
        bone.length = number(b, "length", 0, where);
        data.bones.push_back(std::move(bone));
    }
}

// The rectangle's corners carried into bone space by the attachment's own
// offset, rotation (counter-clockwise) and scale.
void placeCorners(RegionAttachment& a) {
    float rad = degreesToRadians(a.rotation), c = std::cos(rad), s = std::sin(rad);
    // Half sizes, because the rectangle is centred on the attachment's origin. A negative scale
    // flips the sign and so mirrors the picture.
    float hw = a.width * a.scaleX / 2, hh = a.height * a.scaleY / 2;
    // The corners go round the rectangle, and drawing splits it into triangles 0-1-2 and 2-3-0,
    // pairing corner i with uv i; another order would break both. Example: size 4 by 2, scale 1,
    // rotation 90, x 10, y 0 takes corner 0 from (-2, -1) to (11, -2).
    const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i)
        a.corners[i] = {a.x + local[i].x * c - local[i].y * s, a.y + local[i].x * s + local[i].y * c};
}

RegionAttachment readAttachment(const Json& j, const std::string& where) {
    if (!j.is_object()) fail(where + " is not an object");
    RegionAttachment a;
    a.name = requiredString(j, "name", where);
    std::string w = where + " ('" + a.name + "')";
    // Without a region of its own the attachment uses its name as the region name.
    a.region = optionalString(j, "region", a.name, w);
    a.x = number(j, "x", 0, w);
    a.y = number(j, "y", 0, w);
    a.rotation = number(j, "rotation", 0, w);
    a.scaleX = number(j, "scaleX", 1, w);
    a.scaleY = number(j, "scaleY", 1, w);
    a.width = requiredNumber(j, "width", w);
    a.height = requiredNumber(j, "height", w);
    // Zero is accepted and gives a flat rectangle.
    if (a.width < 0 || a.height < 0) fail(w + ": negative size");
    placeCorners(a);
    return a;
}

// Needs the bones to be in data already. Slots keep their file order, which is also the order they
// are drawn in.
void readSlots(const Json& root, SkeletonData& data) {
    const Json& slots = arrayField(root, "slots", "skeleton");
    for (size_t i = 0; i < slots.size(); ++i) {
        const Json& s = slots[i];
        std::string where = label("slot", i, "");
        if (!s.is_object()) fail(where + " is not an object");
        SlotData slot;
        slot.name = requiredString(s, "name", where);
        where = label("slot", i, slot.name);
        std::string bone = requiredString(s, "bone", where);
        slot.bone = data.findBone(bone);
        if (slot.bone < 0) fail(where + ": unknown bone '" + bone + "'");
        slot.color = color(s, "color", Color4F{}, where);
        const Json& atts = arrayField(s, "attachments", where);
        std::unordered_set<std::string> names;
        for (size_t k = 0; k < atts.size(); ++k) {
            slot.attachments.push_back(readAttachment(atts[k], where + " attachment " + std::to_string(k)));
            // insert() reports false for a name seen before in this slot; different slots may
            // reuse a name.
            if (!names.insert(slot.attachments.back().name).second)
                fail(where + ": attachment '" + slot.attachments.back().name + "' appears twice");
        }
        std::string shown = optionalString(s, "attachment", "", where);
        // Turns the starting attachment's name into its index: with "a" and "b" listed, "b" gives
        // 1. An empty name means the slot starts with nothing shown, and the check below relies on
        // the index being negative until a match is found.
        if (!shown.empty()) {
            for (size_t k = 0; k < slot.attachments.size(); ++k)
                if (slot.attachments[k].name == shown) slot.attachment = static_cast<int>(k);
            if (slot.attachment < 0) fail(where + ": unknown attachment '" + shown + "'");
        }
        data.slots.push_back(std::move(slot));
    }
}

}  // namespace
}  // namespace skeleton_json

std::optional<SkeletonData> parseSkeletonJson(std::string_view bytes, std::string& error) {
    using namespace skeleton_json;
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before root is used.
    Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the top level is not an object";
        return std::nullopt;
    }
    SkeletonData data;
    try {
        readBones(root, data);
        readSlots(root, data);
        readAnimations(root, data);
    } catch (const JsonFault& f) {
        error = f.why;
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // Every access is checked first; this only guards against a missed case.
        error = std::string("unexpected content: ") + e.what();
        return std::nullopt;
    }
    return data;
}

}  // namespace pc
