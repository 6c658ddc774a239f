// Label: line layout (breaks and word wrap), rendered through the label font
// back end into a premultiplied texture.
#include "engine/scene/label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/label_font.h"

namespace pc {
namespace {

int textWidth(LabelFont* f, const std::string& s) { return s.empty() ? 0 : f->width(s); }

// Explicit breaks first, then words moved down while a line is too wide.
std::vector<std::string> layoutLines(LabelFont* f, const std::string& text, float maxWidth) {
    std::vector<std::string> out;
    size_t start = 0;
    // The bound includes text.size(), so a trailing break yields a last empty line: "a\n" gives
    // "a" and "". Empty text gives one empty line.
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
                // An empty line takes its word whatever the width, so a word wider than maxWidth
                // stands alone and is not split. With 45 px words, a 5 px space and maxWidth 100,
                // two words (95) share a line and the third (145) starts the next.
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

}  // namespace

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions, TextHAlign h, TextVAlign v) {
    return createNode<Label>(text, fontFile, fontSize, dimensions, h, v);
}

Label::Label(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions, TextHAlign h,
             TextVAlign v)
    : text_(text), font_(fontFile), fontSize_(fontSize), dimensions_(dimensions), hAlign_(h), vAlign_(v) {}

// The constructor only stores its values; the picture is first made here and made again by the
// setters.
bool Label::init() {
    render();
    return true;
}

void Label::setString(const std::string& text) {
    // Rendering lays out the text and builds a new texture, so setting the same string again costs
    // nothing.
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
    // The font is opened at a whole pixel size of at least 1: 12.5 becomes 13 and 0.2 becomes 1.
    LabelFont* f = LabelFont::open(font_, std::max(1, static_cast<int>(std::lround(fontSize_))));
    if (!f) {
        setTexture(Ptr<Texture>());
        setContentSize(dimensions_);
        return;
    }
    std::vector<std::string> lines = layoutLines(f, text_, dimensions_.width);
    int lineH = f->lineSkip();
    int textW = 0;
    for (const auto& l : lines) textW = std::max(textW, textWidth(f, l));
    int textH = lineH * static_cast<int>(lines.size());
    // A given dimension wins over the measured text and is rounded up, so 100.2 makes a canvas 101
    // wide.
    int w = dimensions_.width > 0 ? static_cast<int>(std::ceil(dimensions_.width)) : textW;
    int h = dimensions_.height > 0 ? static_cast<int>(std::ceil(dimensions_.height)) : textH;
    // Empty text without dimensions ends here: its width is 0 while its height is still one line.
    // The old texture is cleared so the previous text does not stay visible.
    if (w <= 0 || h <= 0) {
        setTexture(Ptr<Texture>());
        setContentSize(Size(static_cast<float>(std::max(w, 0)), static_cast<float>(std::max(h, 0))));
        return;
    }
    Image canvas;
    canvas.width = w;
    canvas.height = h;
    canvas.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    // Negative when the text is taller than the canvas: with h = 50 and textH = 80, Bottom gives
    // -30 and Center -15. draw() drops the pixels that fall outside.
    int top = vAlign_ == TextVAlign::Top ? 0 : vAlign_ == TextVAlign::Center ? (h - textH) / 2 : h - textH;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A blank line draws nothing but still counts in i, so the lines below it keep their
        // distance.
        if (lines[i].empty()) continue;
        int lineW = textWidth(f, lines[i]);
        // Each line is aligned by its own width: a 40 px line in a 100 px canvas starts at 30 when
        // centred and at 60 when right-aligned.
        int x = hAlign_ == TextHAlign::Left ? 0 : hAlign_ == TextHAlign::Center ? (w - lineW) / 2 : w - lineW;
        f->draw(canvas, lines[i], x, top + static_cast<int>(i) * lineH, textColor_);
    }
    setTexture(Texture::createFromImage(std::move(canvas)));
}

}  // namespace pc
