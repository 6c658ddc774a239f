// Label fonts in the browser build: stb_truetype faces (header only, so
// nothing to port). Sizes follow the desktop's: the pixel size is the em
// height, a line is ascent - descent + line gap, rounded up.
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/label_font.h"

#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace pc {
namespace {

// Code points of a UTF-8 line; a malformed byte reads as U+FFFD.
std::vector<int> codePoints(const std::string& s) {
    // The lead byte's high bits give the sequence length: below 0x80 one byte, 110 two, 1110
    // three, 11110 four. Anything else, such as a stray continuation byte, gets length 0.
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The size check also catches a sequence cut off by the end of the string, so the loop
        // further down can't read past it. Stepping on by a single byte lets decoding pick up
        // again at the next lead byte.
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For E2 82 AC it leaves 2, and the two continuation bytes then make 0x82
        // and 0x20AC.
        int cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// One file's bytes, shared by every size opened from it.
struct FontFile {
    // The font info keeps a pointer into these bytes, so they must stay unchanged and in place as
    // long as the info is used.
    std::string bytes;
    stbtt_fontinfo info{};
};

// One file at one pixel size. It only refers to the file's data, which must outlive it; the cache
// below sees to that.
class StbLabelFont : public LabelFont {
public:
    StbLabelFont(const FontFile& file, int size) : file_(file) {
        // Font units times scale_ give pixels. With 2048 units per em and size 32 the scale is
        // 1/64, so an ascent of 1900 becomes 29.7 and rounds to 30.
        scale_ = stbtt_ScaleForMappingEmToPixels(&file_.info, static_cast<float>(size));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&file_.info, &ascent, &descent, &gap);
        ascent_ = static_cast<int>(std::lround(static_cast<float>(ascent) * scale_));
        // The descent is negative below the baseline, so subtracting it adds its depth. With
        // ascent 1900, descent -500, no gap and scale 1/64 the line is 37.5, rounded up to 38.
        lineSkip_ = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * scale_));
    }

    int width(const std::string& line) override {
        float x = 0;
        // Without glyphsOnly the walk calls back once, with the final pen position, so x ends as
        // the advance of the whole line; an empty line gives 0.
        walk(line, [&](int, float pen) { x = pen; });
        return static_cast<int>(std::ceil(x));
    }
    int lineSkip() override { return lineSkip_; }
    void draw(Image& canvas, const std::string& line, int x, int y, Color4B color) override {
        // y is the top of the line, and adding the ascent gives the baseline that drawGlyph works
        // from. Passing true drops the closing call, whose code point 0 would otherwise be drawn
        // as a glyph.
        walk(line, [&](int cp, float pen) { drawGlyph(canvas, cp, static_cast<float>(x) + pen, y + ascent_, color); },
             true);
    }

private:
    // Calls fn(codepoint, pen x before it) for each glyph and, at the end,
    // fn(0, advance of the whole line) unless glyphsOnly.
    template <typename Fn>
    void walk(const std::string& line, Fn fn, bool glyphsOnly = false) {
        std::vector<int> cps = codePoints(line);
        // The pen stays fractional along the line; rounding each advance would let the error add
        // up. Both width and draw come through here, so measured and drawn text use the same
        // advances and kerning.
        float pen = 0;
        for (size_t i = 0; i < cps.size(); ++i) {
            if (glyphsOnly) fn(cps[i], pen);
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&file_.info, cps[i], &advance, &bearing);
            pen += static_cast<float>(advance) * scale_;
            // Kerning belongs to a pair of neighbours, so the last glyph has none.
            if (i + 1 < cps.size())
                pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&file_.info, cps[i], cps[i + 1])) * scale_;
        }
        if (!glyphsOnly) fn(0, pen);
    }

    void drawGlyph(Image& canvas, int cp, float penX, int baseline, Color4B color) {
        // The fraction of the pen goes into the rasterizer and the whole part into the position: a
        // pen at 10.3 is drawn with a shift of 0.3 from column 10. The same shift must go to the
        // box and the bitmap call, or the two would not match.
        float shift = penX - std::floor(penX);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&file_.info, cp, scale_, scale_, shift, 0, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // Glyphs without an outline, such as a space, have an empty box; they only move the pen.
        if (w <= 0 || h <= 0) return;
        // The buffer is a member so that its memory is reused from glyph to glyph.
        coverage_.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeCodepointBitmapSubpixel(&file_.info, coverage_.data(), w, h, w, scale_, scale_, shift, 0, cp);
        // The box is relative to the pen and baseline with y pointing down, so y0 is normally
        // negative and moves the top above the baseline.
        int left = static_cast<int>(std::floor(penX)) + x0, top = baseline + y0;
        for (int r = 0; r < h; ++r) {
            int cy = top + r;
            // Rows and columns outside the canvas are skipped one by one, so a glyph that is
            // partly outside still shows its inner part.
            if (cy < 0 || cy >= canvas.height) continue;
            for (int c = 0; c < w; ++c) {
                int cx = left + c;
                if (cx < 0 || cx >= canvas.width) continue;
                unsigned cov = coverage_[static_cast<size_t>(r) * w + c];
                if (!cov) continue;
                // Coverage scales the colour's alpha, and adding 127 rounds the division: coverage
                // 128 with alpha 128 gives 16511 / 255 = 64.
                unsigned a = (cov * color.a + 127) / 255;
                uint8_t* d = canvas.pixel(cx, cy);
                if (a <= d[3]) continue;  // overlapping glyphs: the stronger one shows
                // Colour is stored premultiplied by the pixel's alpha: red 200 at alpha 64 is
                // written as 50.
                d[0] = static_cast<uint8_t>((color.r * a + 127) / 255);
                d[1] = static_cast<uint8_t>((color.g * a + 127) / 255);
                d[2] = static_cast<uint8_t>((color.b * a + 127) / 255);
                d[3] = static_cast<uint8_t>(a);
            }
        }
    }

    const FontFile& file_;
    float scale_ = 1;
    int ascent_ = 0;
    int lineSkip_ = 0;
    std::vector<unsigned char> coverage_;
};

// Fonts hold references into files, so entries of files must not be dropped while fonts uses them.
// The order of the members matters too: fonts is destroyed before files.
struct FontCache {
    std::map<std::string, std::unique_ptr<FontFile>> files;
    std::map<std::pair<std::string, int>, std::unique_ptr<StbLabelFont>> fonts;
    // Names that could not be opened, kept so that each is logged and tried just once.
    std::set<std::string> failed;
};

const FontFile* openFile(FontCache& cache, const std::string& file) {
    auto it = cache.files.find(file);
    if (it != cache.files.end()) return it->second.get();
    std::string path = Files::fullPath(file);
    auto f = std::make_unique<FontFile>();
    if (path.empty() || !Files::readAll(path, f->bytes)) {
        if (cache.failed.insert(file).second) PC_LOGE("label: cannot open font '%s': not found", file.c_str());
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(f->bytes.data());
    // Index 0 picks the first font of a collection, or the only one of a plain file; a negative
    // offset means the data isn't a known font format.
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, data, offset)) {
        if (cache.failed.insert(file).second) PC_LOGE("label: cannot open font '%s': not a TrueType font", file.c_str());
        return nullptr;
    }
    // Stored only after the font info is set up, so a file found in the cache is ready to use.
    // Moving the unique_ptr leaves the FontFile at its address, and the info's pointer into the
    // bytes stays good.
    return (cache.files[file] = std::move(f)).get();
}

}  // namespace

// The cache owns the returned font and keeps it until the program exits, so callers must not
// delete it. A second size of the same file gets its own font but shares the bytes.
LabelFont* LabelFont::open(const std::string& file, int size) {
    static FontCache cache;
    auto key = std::make_pair(file, size);
    auto it = cache.fonts.find(key);
    if (it != cache.fonts.end()) return it->second.get();
    if (cache.failed.count(file)) return nullptr;
    const FontFile* f = openFile(cache, file);
    if (!f) return nullptr;
    // The slot is made only once the file is open, so the map never keeps a null font.
    auto& slot = cache.fonts[key];
    slot = std::make_unique<StbLabelFont>(*f, size);
    return slot.get();
}

}  // namespace pc
