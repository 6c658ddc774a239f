// Label: line layout (breaks and word wrap), rendering with SDL_ttf into a premultiplied texture.
#include "engine/scene/label.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace pc {
namespace {

// Open fonts by file and pixel size, closed when the program ends.
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> failed;
    ~FontCache() {
        for (auto& f : fonts) TTF_CloseFont(f.second);
    }
};

TTF_Font* openFont(const std::string& file, int size) {
    static FontCache cache;
    auto& fonts = cache.fonts;
    auto& failed = cache.failed;
    auto key = std::make_pair(file, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (failed.insert("").second) PC_LOGE("label: font engine unavailable: %s", TTF_GetError());
        return nullptr;
    }
    std::string path = Files::fullPath(file);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!f) {
        if (failed.insert(file).second)
            PC_LOGE("label: cannot open font '%s': %s", file.c_str(), path.empty() ? "not found" : TTF_GetError());
        return nullptr;
    }
    fonts[key] = f;
    return f;
}

int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Explicit breaks first, then words moved down while a line is too wide.
std::vector<std::string> layoutLines(TTF_Font* f, const std::string& text, float maxWidth) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0) {
            out.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && textWidth(f, candidate) > maxWidth) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Copies a rendered line (ARGB surface from the font engine) into the
// premultiplied canvas at (x, y).
void blitLine(Image& canvas, SDL_Surface* line, int x, int y) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int r = 0; r < s->h; ++r) {
        int cy = y + r;
        if (cy < 0 || cy >= canvas.height) continue;
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + r * s->pitch;
        for (int c = 0; c < s->w; ++c) {
            int cx = x + c;
            if (cx < 0 || cx >= canvas.width) continue;
            const uint8_t* p = src + c * 4;
            uint8_t* d = canvas.pixel(cx, cy);
            unsigned a = p[3];
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((p[k] * a + 127) / 255);
            d[3] = static_cast<uint8_t>(a);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions, TextHAlign h, TextVAlign v) {
    return createNode<Label>(text, fontFile, fontSize, dimensions, h, v);
}

Label::Label(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions, TextHAlign h,
             TextVAlign v)
    : text_(text), font_(fontFile), fontSize_(fontSize), dimensions_(dimensions), hAlign_(h), vAlign_(v) {}

bool Label::init() {
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setTextColor(Color4B c) {
    textColor_ = c;
    render();
}

void Label::setDimensions(Size d) {
    dimensions_ = d;
    render();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    render();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    render();
}

void Label::render() {
    TTF_Font* f = openFont(font_, std::max(1, static_cast<int>(std::lround(fontSize_))));
    if (!f) {
        setTexture(Ptr<Texture>());
        setContentSize(dimensions_);
        return;
    }
    std::vector<std::string> lines = layoutLines(f, text_, dimensions_.width);
    int lineH = TTF_FontLineSkip(f);
    int textW = 0;
    for (const auto& l : lines) textW = std::max(textW, textWidth(f, l));
    int textH = lineH * static_cast<int>(lines.size());
    int w = dimensions_.width > 0 ? static_cast<int>(std::ceil(dimensions_.width)) : textW;
    int h = dimensions_.height > 0 ? static_cast<int>(std::ceil(dimensions_.height)) : textH;
    if (w <= 0 || h <= 0) {
        setTexture(Ptr<Texture>());
        setContentSize(Size(static_cast<float>(std::max(w, 0)), static_cast<float>(std::max(h, 0))));
        return;
    }
    Image canvas;
    canvas.width = w;
    canvas.height = h;
    canvas.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    int top = vAlign_ == TextVAlign::Top ? 0 : vAlign_ == TextVAlign::Center ? (h - textH) / 2 : h - textH;
    SDL_Color col{textColor_.r, textColor_.g, textColor_.b, textColor_.a};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), col);
        if (!s) continue;
        int x = hAlign_ == TextHAlign::Left ? 0 : hAlign_ == TextHAlign::Center ? (w - s->w) / 2 : w - s->w;
        blitLine(canvas, s, x, top + static_cast<int>(i) * lineH);
        SDL_FreeSurface(s);
    }
    setTexture(Texture::createFromImage(std::move(canvas)));
}

}  // namespace pc
