// Label: text drawn from a TTF font (label_font.h), as a sprite of the rendered
// text. Font file, size in design units, text colour, horizontal and
// vertical alignment inside the dimensions; with a dimension width the text
// wraps at word boundaries. Explicit line breaks are kept. The node colour
// and opacity tint the text like any sprite's.
//
// A font that cannot be opened logs one line; the label then has the size
// of its dimensions (or 0) and draws nothing.
#pragma once

#include <string>

#include "engine/scene/sprite.h"

namespace pc {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Label : public Sprite {
public:
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                    Size dimensions = {}, TextHAlign h = TextHAlign::Left,
                                    TextVAlign v = TextVAlign::Top);
    Label(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions, TextHAlign h,
          TextVAlign v);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    void setDimensions(Size d);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlign h, TextVAlign v = TextVAlign::Top);
    TextHAlign getHorizontalAlignment() const { return hAlign_; }
    TextVAlign getVerticalAlignment() const { return vAlign_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return font_; }

    std::string typeName() const override { return "Label"; }
    std::string resourceName() const override { return {}; }
    bool init() override;

private:
    void render();

    std::string text_, font_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    Color4B textColor_{255, 255, 255, 255};
};

}  // namespace pc
