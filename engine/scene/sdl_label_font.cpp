// Label fonts on the desktop: SDL2_ttf faces, closed when the program ends.
#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <set>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/label_font.h"

namespace pc {
namespace {

// Owns one open face: the destructor closes it, so nobody else may close the pointer passed in.
class SdlLabelFont : public LabelFont {
public:
    explicit SdlLabelFont(TTF_Font* f) : font_(f) {}
    ~SdlLabelFont() override { TTF_CloseFont(font_); }

    int width(const std::string& line) override {
        int w = 0, h = 0;
        // An empty line or a failed measurement counts as width 0.
        if (line.empty() || TTF_SizeUTF8(font_, line.c_str(), &w, &h) != 0) return 0;
        return w;
    }
    int lineSkip() override { return TTF_FontLineSkip(font_); }
    void draw(Image& canvas, const std::string& line, int x, int y, Color4B color) override;

private:
    TTF_Font* font_;
};

// Copies a rendered line (ARGB surface from the font engine) into the
// premultiplied canvas at (x, y).
void blitLine(Image& canvas, SDL_Surface* line, int x, int y) {
    // RGBA32 puts the bytes in the order R, G, B, A on any platform, so the loop below can index
    // them directly. The converted copy is freed here; `line` stays the caller's.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int r = 0; r < s->h; ++r) {
        int cy = y + r;
        // Rows and columns outside the canvas are skipped, so a line may start at a negative
        // position or run past an edge.
        if (cy < 0 || cy >= canvas.height) continue;
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + r * s->pitch;
        for (int c = 0; c < s->w; ++c) {
            int cx = x + c;
            if (cx < 0 || cx >= canvas.width) continue;
            const uint8_t* p = src + c * 4;
            uint8_t* d = canvas.pixel(cx, cy);
            unsigned a = p[3];
            // Premultiplies, rounding to nearest: colour 200 at alpha 128 gives (25600 + 127) /
            // 255 = 100. The pixel is overwritten, not blended, so even a clear pixel of the line
            // replaces what the canvas held.
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((p[k] * a + 127) / 255);
            d[3] = static_cast<uint8_t>(a);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

void SdlLabelFont::draw(Image& canvas, const std::string& line, int x, int y, Color4B color) {
    SDL_Color col{color.r, color.g, color.b, color.a};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font_, line.c_str(), col);
    if (!s) return;
    blitLine(canvas, s, x, y);
    SDL_FreeSurface(s);
}

// Open fonts by file and pixel size, closed when the program ends.
struct FontCache {
    // Held by unique_ptr, so a pointer returned by open() stays valid as the map grows.
    std::map<std::pair<std::string, int>, std::unique_ptr<SdlLabelFont>> fonts;
    std::set<std::string> failed;
};

}  // namespace

LabelFont* LabelFont::open(const std::string& file, int size) {
    static FontCache cache;
    auto key = std::make_pair(file, size);
    auto it = cache.fonts.find(key);
    if (it != cache.fonts.end()) return it->second.get();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (cache.failed.insert("").second) PC_LOGE("label: font engine unavailable: %s", TTF_GetError());
        return nullptr;
    }
    std::string path = Files::fullPath(file);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!f) {
        // Keyed by file without the size, so a file that fails at sizes 20 and 30 logs once. Only
        // the log is suppressed: the next call tries to open it again.
        if (cache.failed.insert(file).second)
            PC_LOGE("label: cannot open font '%s': %s", file.c_str(), path.empty() ? "not found" : TTF_GetError());
        return nullptr;
    }
    auto& slot = cache.fonts[key];
    slot = std::make_unique<SdlLabelFont>(f);
    return slot.get();
}

}  // namespace pc
