// File checks: libpng for pictures, an MPEG frame walk for sounds (every
// frame header valid and every frame complete), the engine's plist reader
// for property lists, a structural walk of the skeleton and its atlas, and
// SDL_ttf for the font.
#include "tools/assetgen/checks.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <SDL.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include "engine/core/files.h"
#include "engine/core/plist.h"

namespace pc::assetgen {

namespace fs = std::filesystem;

// Decodes the whole picture, not just its header, so a file cut off in the pixel data fails at the
// second step. `width` and `height` may be null and are written only on success.
bool checkPng(const std::string& bytes, std::string& why, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        why = std::string("not a readable PNG (") + image.message + ")";
        return false;
    }
    // The format is set before PNG_IMAGE_SIZE, which works out the buffer from it. RGBA takes four
    // bytes a pixel, so 100x50 needs 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        why = std::string("PNG does not decode (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    if (width) *width = int(image.width);
    if (height) *height = int(image.height);
    return true;
}

// Passes when every pixel on the outermost row or column of each side is clear. The inside is not
// looked at. The picture is decoded again here, so the function also works without checkPng before
// it.
bool checkClearSurround(const std::string& bytes, std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        why = std::string("not a readable PNG (") + image.message + ")";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        why = std::string("PNG does not decode (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    const int w = int(image.width), h = int(image.height);
    constexpr int kClear = 8;  // faint antialiasing is no hit
    int opaque = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (y != 0 && y != h - 1 && x != 0 && x != w - 1) continue;
            // The fourth byte of each RGBA pixel is its alpha. In a picture 10 wide, pixel 9,2 is
            // number 29 and its alpha is byte 119. Alpha 7 still counts as clear, 8 does not.
            if (px[size_t(y * w + x) * 4 + 3] < kClear) continue;
            // The count is still zero only for the first hit, so its position is kept while later
            // hits just add to the count.
            if (!opaque++) firstX = x, firstY = y;
        }
    if (!opaque) return true;
    why = "a screen tests its opaque pixels but it lacks a clear surround (" + std::to_string(opaque) +
          " edge pixels opaque, the first at " + std::to_string(firstX) + "," + std::to_string(firstY) + ")";
    return false;
}

namespace {

// Bit rates in kbit/s for layer III, by MPEG version (1, then 2 and 2.5).
const int kRatesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
// In both tables the first and last entries are not positive, which makes frameLength refuse those
// indexes. Index 9 means 128 kbit/s in the version 1 table but 80 here.
const int kRatesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1};
// Rows are MPEG version 1, 2 and 2.5, in that order, which is not the order of the header's
// version bits; frameLength maps one to the other.
const int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

// The length of the frame whose header starts at p, or 0 when it is not a
// layer III frame header; `seconds` gets the frame's playing time.
size_t frameLength(const unsigned char* p, double& seconds) {
    // A frame starts with eleven set bits. Three bytes are read from `p` without a length test, so
    // the caller must make sure they exist.
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
    int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    int layer = (p[1] >> 1) & 3;    // 1: layer III
    int rateIndex = p[2] >> 4, srIndex = (p[2] >> 2) & 3, pad = (p[2] >> 1) & 1;
    // Values without a meaning for layer III are refused before any table is indexed; a sample
    // rate index of 3 would run past its row.
    if (version == 1 || layer != 1 || srIndex == 3) return 0;
    int kbps = version == 3 ? kRatesV1[rateIndex] : kRatesV2[rateIndex];
    if (kbps <= 0) return 0;
    int sr = kSampleRates[version == 3 ? 0 : version == 2 ? 1 : 2][srIndex];
    seconds = (version == 3 ? 1152.0 : 576.0) / sr;
    // Worked example: the bytes FF FB 90 mean version 1, 128 kbit/s and 44100 Hz without padding.
    // 144 * 128000 / 44100 rounds down to 417 bytes, or 418 with the padding bit, and the frame
    // plays 1152 / 44100 = 0.026 seconds.
    return size_t((version == 3 ? 144 : 72) * kbps * 1000 / sr + pad);
}

}  // namespace

// Walks from header to header by each frame's computed length, so one wrong length shows up as a
// bad header at the next step. The sound data itself is not decoded. `seconds` may be null and is
// written only on success.
bool checkMp3(const std::string& bytes, std::string& why, double* seconds) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size(), at = 0;
    if (size >= 10 && bytes.compare(0, 3, "ID3") == 0) {
        // The tag size is stored as four bytes of seven bits each: 00 00 02 01 means 2 * 128 + 1 =
        // 257. With the 10-byte tag header the first frame is then at byte 267. The flag bit
        // tested below adds 10 more bytes for a footer.
        size_t tag = (size_t(data[6] & 0x7F) << 21) | (size_t(data[7] & 0x7F) << 14) |
                     (size_t(data[8] & 0x7F) << 7) | size_t(data[9] & 0x7F);
        at = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    }
    int frames = 0;
    double total = 0, frameTime = 0;
    // Four bytes must remain because frameLength reads the header without a bound of its own.
    while (at + 4 <= size) {
        if (size - at == 128 && bytes.compare(at, 3, "TAG") == 0) break;  // a closing ID3v1 tag
        size_t len = frameLength(data + at, frameTime);
        if (len == 0) {
            why = frames ? "bad frame header after frame " + std::to_string(frames)
                         : "no MPEG layer III frame at the start";
            return false;
        }
        // The header is complete but its frame runs past the end of the file, so the last sound is
        // cut off.
        if (at + len > size) {
            why = "truncated in frame " + std::to_string(frames + 1);
            return false;
        }
        at += len;
        total += frameTime;
        ++frames;
    }
    // Reached by an empty file, one shorter than a header, or one that holds nothing but tags.
    if (frames == 0) {
        why = "no audio frames";
        return false;
    }
    // One to three bytes may be left when the loop ends, too few for a header; that counts as
    // truncated. The closing tag that broke the loop is let through.
    if (at < size && !(size - at == 128 && bytes.compare(at, 3, "TAG") == 0)) {
        why = "truncated after frame " + std::to_string(frames);
        return false;
    }
    if (seconds) *seconds = total;
    return true;
}

namespace {

// Four numbers are required, but their range is not tested.
bool isColorValue(const PlistValue& v) {
    if (!v.isArray() || v.size() != 4) return false;
    for (const auto& c : v.array())
        if (!c.isNumber()) return false;
    return true;
}

}  // namespace

// Checks in order: key types, known words, format version, then the picture. An effect passes with
// few keys, as the words are tested only when present, but it always needs a picture that decodes.
bool checkParticles(const std::string& bytes, const std::string& dir, std::string& why) {
    std::string error;
    PlistValue root = PlistValue::parse(bytes, &error);
    if (!root.isDict()) {
        why = root.isNull() ? "not a property list (" + error + ")" : "the root is not a dict";
        return false;
    }
    static const std::set<std::string> strings = {"mode", "positionType", "texture", "blendSource",
                                                  "blendDestination"};
    static const std::set<std::string> colors = {"startColor", "startColorVariance", "endColor",
                                                 "endColorVariance"};
    static const std::set<std::string> modes = {"gravity", "radial"};
    static const std::set<std::string> positions = {"free", "relative", "grouped"};
    static const std::set<std::string> notNumbers = {"textureData", "note"};
    // A key in none of the sets has to be a number. A misspelt word key with a string value is
    // therefore reported as the wrong type, while an unknown key with a number passes.
    for (const auto& [key, value] : root.dict()) {
        bool ok = strings.count(key) ? value.isString()
                : colors.count(key)  ? isColorValue(value)
                : notNumbers.count(key) ? true
                                        : value.isNumber();
        if (!ok) {
            why = "key '" + key + "' has the wrong type";
            return false;
        }
    }
    if (root.has("mode") && !modes.count(root.getString("mode"))) {
        why = "unknown mode '" + root.getString("mode") + "'";
        return false;
    }
    if (root.has("positionType") && !positions.count(root.getString("positionType"))) {
        why = "unknown positionType '" + root.getString("positionType") + "'";
        return false;
    }
    // A missing formatVersion counts as 1.
    if (root.getInt("formatVersion", 1) != 1) {
        why = "formatVersion must be 1";
        return false;
    }
    std::string texture = root.getString("texture"), pngWhy, file;
    // The named file is tried first and the embedded picture next; one that decodes is enough. A
    // missing texture file is thus no problem when textureData is good.
    if (!texture.empty() && Files::readAll((fs::path(dir) / texture).string(), file) && checkPng(file, pngWhy))
        return true;
    const PlistValue* data = root.find("textureData");
    if (data && data->isData() && checkPng(data->asString(), pngWhy)) return true;
    why = "no usable particle picture (texture or textureData)";
    return false;
}

// Works from the table to the picture: the wanted frames must be listed, the sheet must decode,
// and then every listed frame must lie inside it, including those not asked for.
bool checkAtlasPlist(const std::string& bytes, const std::string& dir,
                     const std::vector<std::string>& frames, std::string& why) {
    std::string error;
    PlistValue root = PlistValue::parse(bytes, &error);
    const PlistValue* table = root.find("frames");
    if (!table || !table->isDict()) {
        why = root.isNull() ? "not a property list (" + error + ")" : "no 'frames' dictionary";
        return false;
    }
    for (const auto& name : frames)
        if (!table->has(name)) {
            why = "frame '" + name + "' is missing";
            return false;
        }
    const PlistValue* meta = root.find("metadata");
    std::string sheet = meta ? meta->getString("textureFileName") : "", png;
    int w = 0, h = 0;
    // The order of the tests matters: checkPng runs last and fills `w` and `h`, which the frame
    // test below needs.
    if (sheet.empty() || !Files::readAll((fs::path(dir) / sheet).string(), png) || !checkPng(png, error, &w, &h)) {
        why = "its sheet picture '" + sheet + "' is missing or does not decode";
        return false;
    }
    for (const auto& [name, f] : table->dict()) {
        // The default of -1 makes a missing key fail the same test as a bad value. A frame may
        // touch the sheet's edge: x 64 with width 64 fits a sheet 128 wide.
        double x = f.getDouble("x", -1), y = f.getDouble("y", -1);
        double fw = f.getDouble("width", -1), fh = f.getDouble("height", -1);
        if (x < 0 || y < 0 || fw <= 0 || fh <= 0 || x + fw > w || y + fh > h) {
            why = "frame '" + name + "' has no rectangle inside the sheet";
            return false;
        }
    }
    return true;
}

// "walk1-3,idle" becomes walk1, walk2, walk3 and idle. Both ends of a range are included, and the
// numbers are written without leading zeros.
std::vector<std::string> expandNameList(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        size_t dash = item.rfind('-');
        // Steps back over the digits before the last dash. In "walk1-3" the dash is at 5 and
        // `digits` stops at 4, so the prefix is "walk" and the range starts at 1.
        size_t digits = dash == std::string::npos ? 0 : dash;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(item[digits - 1]))) --digits;
        // A dash with no digit before it is part of the name, so "side-step" is kept whole.
        if (dash != std::string::npos && digits < dash && dash + 1 < item.size()) {
            int a = std::stoi(item.substr(digits, dash - digits)), b = std::stoi(item.substr(dash + 1));
            for (int i = a; i <= b; ++i) out.push_back(item.substr(0, digits) + std::to_string(i));
        } else if (!item.empty()) {
            out.push_back(item);
        }
    }
    return out;
}

namespace {

// A rectangle in pixels of the page it was listed under.
struct AtlasRegion {
    int x, y, w, h;
};

// Reads the atlas line by line. A page line applies to the region lines after it until the next
// page line, so their order carries meaning. `regions` is filled as lines are read and is complete
// only when the result is true.
bool readAtlas(const std::string& text, const std::string& dir, std::map<std::string, AtlasRegion>& regions,
               std::string& why) {
    std::istringstream in(text);
    std::string line;
    int number = 0, pageW = 0, pageH = 0;
    bool page = false;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the file.
        ++number;
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        auto fail = [&](const std::string& what) {
            why = "atlas line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (kind == "page") {
            std::string file, png, pngWhy;
            int w = 0, h = 0;
            if (!(words >> file >> pageW >> pageH)) return fail("expected page <image> <width> <height>");
            if (!Files::readAll((fs::path(dir) / file).string(), png)) return fail("page picture " + file + " is missing");
            if (!checkPng(png, pngWhy, &w, &h)) return fail("page picture " + file + ": " + pngWhy);
            // The written size must equal the real one, since the regions below are tested against
            // the written numbers.
            if (w != pageW || h != pageH) return fail("page picture " + file + " is not " +
                                                      std::to_string(pageW) + "x" + std::to_string(pageH));
            page = true;
        } else if (kind == "region") {
            std::string name;
            AtlasRegion r{};
            if (!page) return fail("a region before any page");
            if (!(words >> name >> r.x >> r.y >> r.w >> r.h)) return fail("expected region <name> <x> <y> <w> <h>");
            // A region of zero width or height is accepted here; only negative sizes and overhang
            // are refused.
            if (r.x < 0 || r.y < 0 || r.w < 0 || r.h < 0 || r.x + r.w > pageW || r.y + r.h > pageH)
                return fail("region " + name + " lies outside its page");
            // The map spans all pages, so a name may be used only once in the whole atlas, not
            // once per page.
            if (!regions.emplace(name, r).second) return fail("region " + name + " is listed twice");
        } else {
            return fail("unknown line '" + kind + "'");
        }
    }
    if (regions.empty()) {
        why = "the atlas has no regions";
        return false;
    }
    return true;
}

}  // namespace

// Follows the references in one direction: atlas regions and bones first, then slots that use
// both, then animations that use bones and slots. Each stage collects the names the next one looks
// up, so the stages cannot be reordered.
bool checkSkeleton(const std::string& text, const std::string& atlasText, const std::string& dir,
                   const std::vector<std::string>& wantSlots, const std::vector<std::string>& wantAnimations,
                   std::string& why) {
    std::map<std::string, AtlasRegion> regions;
    if (!readAtlas(atlasText, dir, regions, why)) return false;
    // The last argument turns exceptions off; a syntax error gives a discarded value, which the
    // next test catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    auto fail = [&](const std::string& what) {
        why = what;
        return false;
    };
    const nlohmann::json bones = doc.value("bones", nlohmann::json::array());
    if (!bones.is_array() || bones.empty()) return fail("no bones");
    std::set<std::string> boneNames, slotNames;
    for (const auto& b : bones) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return fail("a bone without a name");
        // Only bones read so far are known, so a parent must be listed before its children. A bone
        // cannot name itself either, as its own name is added after this test.
        if (b.contains("parent") && !boneNames.count(b.value("parent", ""))) return fail("bone " + b.value("name", "") + ": unknown parent");
        boneNames.insert(b["name"].get<std::string>());
    }
    const nlohmann::json slots = doc.value("slots", nlohmann::json::array());
    for (const auto& s : slots) {
        std::string name = s.value("name", "");
        if (name.empty() || !boneNames.count(s.value("bone", ""))) return fail("slot '" + name + "' has no known bone");
        std::set<std::string> attachments;
        const nlohmann::json list = s.value("attachments", nlohmann::json::array());
        for (const auto& a : list) {
            // Without a region key the attachment's name is also its region: one named "hat" needs
            // a region "hat" in the atlas.
            std::string region = a.contains("region") ? a.value("region", "") : a.value("name", "");
            if (!regions.count(region)) return fail("slot '" + name + "': region '" + region + "' is not in the atlas");
            // Both sizes must be written out. Zero is accepted; a negative value is not.
            if (!a.contains("width") || !a.contains("height") || a.value("width", -1.0) < 0 || a.value("height", -1.0) < 0)
                return fail("slot '" + name + "': an attachment without a size");
            attachments.insert(a.value("name", ""));
        }
        // The set-up attachment must be one of this slot's own. A null value passes, as only
        // strings are looked up.
        if (s.contains("attachment") && s["attachment"].is_string() && !attachments.count(s["attachment"].get<std::string>()))
            return fail("slot '" + name + "': unknown set-up attachment");
        slotNames.insert(name);
    }
    const nlohmann::json animations = doc.value("animations", nlohmann::json::object());
    for (const auto& [name, anim] : animations.items()) {
        const nlohmann::json animBones = anim.value("bones", nlohmann::json::object());
        const nlohmann::json animSlots = anim.value("slots", nlohmann::json::object());
        // Only the names of the moved bones and slots are checked; what their timelines hold is
        // not read.
        for (const auto& [bone, timelines] : animBones.items())
            if (!boneNames.count(bone)) return fail("animation " + name + ": unknown bone " + bone);
        for (const auto& [slot, timelines] : animSlots.items())
            if (!slotNames.count(slot)) return fail("animation " + name + ": unknown slot " + slot);
    }
    // The manifest's lists are a minimum: further slots and animations in the skeleton are no
    // problem.
    for (const auto& s : wantSlots)
        if (!slotNames.count(s)) return fail("slot '" + s + "' is missing");
    for (const auto& a : wantAnimations)
        if (!animations.contains(a)) return fail("animation '" + a + "' is missing");
    return true;
}

// The font library is started on first use and left running for later calls. It is state shared by
// the whole process, so calls must not overlap; checkPack keeps fonts off its worker threads for
// this.
bool checkFont(const std::string& bytes, std::string& why) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        why = std::string("the font library does not start: ") + TTF_GetError();
        return false;
    }
    // SDL reads the bytes in place without a copy, so `bytes` must outlive the font, which is
    // closed before returning.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 hands the stream over to SDL_ttf, which closes it even when opening fails, so it is
    // not freed here.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, 24) : nullptr;
    if (!font) {
        why = std::string("not a usable font (") + TTF_GetError() + ")";
        return false;
    }
    int w = 0, h = 0;
    // A file can open as a font and still give no width; measuring a short text catches that.
    bool ok = TTF_SizeUTF8(font, "Loading...", &w, &h) == 0 && w > 0;
    TTF_CloseFont(font);
    if (!ok) why = "the font draws no text";
    return ok;
}

}  // namespace pc::assetgen
