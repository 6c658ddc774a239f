/*
 * Draws the simulator's banner and cards from three pairs of a coloured layer and a label, built
 * once and afterwards only shown, hidden, moved and relabelled. sync() copies the simulator's
 * state into these nodes, and visit() draws them, so sync() has to run first for a frame to show
 * the current ads. Nothing here changes the simulator; clicks and timers are handled there.
 */
#include "tools/puppycare/ad_overlay.h"

#include <algorithm>

#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "tools/puppycare/ad_simulator.h"

namespace pc::cli {
namespace {
// Above anything a scene can queue.
constexpr float kOverlayZ = 1.0e38f;
constexpr const char* kFont = "arial.ttf";
const Color4B kBannerColor{250, 204, 60, 255};
const Color4B kCardColor{40, 44, 60, 255};
const Color4B kSmallColor{255, 255, 255, 245};
// The rating card's share of the design space.
constexpr float kSmallW = 0.7f, kSmallH = 0.22f;

// A name other than the two small cards is printed as it is: "reward" reads "AD: reward".
std::string cardText(const std::string& card) {
    if (card == "rating") return "Rate this game?\n(click to close)";
    if (card == "gate") return "For grown-ups: hold here\nfor 3 seconds to open the store";
    return "AD: " + card + "\n(click to close)";
}

void place(LayerColor* back, Label* text, Rect r) {
    back->setPosition(r.origin);
    back->setContentSize(r.size);
    text->setPosition(Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2));
}
}  // namespace

// Only a reference to the simulator is kept, so it must outlive the overlay. root_ has to exist
// before addCard(), which hangs the nodes on it.
AdOverlay::AdOverlay(const AdSimulator& ads) : ads_(ads), root_(Node::create()) {
    banner_ = addCard(kBannerColor, 28);
    full_ = addCard(kCardColor, 40);
    small_ = addCard(kSmallColor, 32);
    banner_.text->setString("AD");
    banner_.text->setTextColor(Color4B(60, 40, 0, 255));
    full_.text->setTextColor(Color4B(255, 255, 255, 255));
    small_.text->setTextColor(Color4B(40, 44, 60, 255));
}

// Defined here, where the scene headers are included; the class header only forward-declares Node,
// which root_ holds.
AdOverlay::~AdOverlay() = default;

AdOverlay::Card AdOverlay::addCard(Color4B color, float fontSize) {
    auto back = LayerColor::create(color);
    auto text = Label::createWithTTF("", kFont, fontSize, {}, TextHAlign::Center);
    // The card keeps bare pointers; the nodes live on as children of root_.
    Card c{back.get(), text.get()};
    // Siblings, not parent and child: a layer's colour would tint its text.
    back->setVisible(false);
    text->setVisible(false);
    root_->addChild(back);
    root_->addChild(text);
    return c;
}

void AdOverlay::sync(Size design, Size framePx) {
    // The banner's height is in window pixels; the overlay lives in design units.
    float perPixel = framePx.height > 0 ? design.height / framePx.height : 1;
    // At a design height of 640 over a frame of 1280 pixels, a banner of 100 pixels is 50 units
    // high. It is capped at the design height, and a height of 0 hides it.
    float bannerH = std::min(design.height, static_cast<float>(ads_.bannerHeight()) * perPixel);
    banner_.back->setVisible(ads_.bannerShown() && bannerH > 0);
    banner_.text->setVisible(banner_.back->isVisible());
    place(banner_.back, banner_.text, Rect(0, design.height - bannerH, design.width, bannerH));

    const std::string& card = ads_.card();
    bool small = card == "rating" || card == "gate";
    full_.back->setVisible(!card.empty() && !small);
    small_.back->setVisible(small);
    full_.text->setVisible(full_.back->isVisible());
    small_.text->setVisible(small);
    Card& shown = small ? small_ : full_;
    // The text is set only when it differs, not on each frame. With no card the old text stays, on
    // hidden nodes.
    if (!card.empty() && shown.text->getString() != cardText(card)) shown.text->setString(cardText(card));
    place(full_.back, full_.text, Rect(0, 0, design.width, design.height));
    // In a design space of 1000 x 600 the small card is 700 x 132, with its corner at (150, 234).
    float w = design.width * kSmallW, h = design.height * kSmallH;
    place(small_.back, small_.text, Rect((design.width - w) / 2, (design.height - h) / 2, w, h));
}

void AdOverlay::visit(Renderer& r) {
    // The group puts the whole tree at kOverlayZ; each push needs its pop.
    r.pushGroup(kOverlayZ);
    root_->visit(r, Affine::identity(), 0);
    r.popGroup();
}

bool AdOverlay::bannerVisible() const { return banner_.back->isVisible(); }
float AdOverlay::bannerDesignHeight() const { return banner_.back->getContentSize().height; }
// Visibility dates from the last sync(), while the name is read from the simulator now, so ask
// right after sync().
std::string AdOverlay::cardShown() const {
    if (full_.back->isVisible() || small_.back->isVisible()) return ads_.card();
    return {};
}

}  // namespace pc::cli
