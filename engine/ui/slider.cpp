/*
 * Maps a value in a range to a thumb position and a cropped progress bar, and maps touches back to
 * values. Each change of value or range goes through setValue(), which clamps and then calls
 * layout(). Touches take the same path through followTouch(), which adds the callback.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/scene/sprite.h"
#include "engine/ui/hit_test.h"

namespace pc {

Slider::Slider() = default;

bool Slider::init() {
    track_ = Sprite::create();
    progress_ = Sprite::create();
    thumb_ = Sprite::create();
    track_->setAnchorPoint(Vec2(0, 0));
    progress_->setAnchorPoint(Vec2(0, 0.5f));
    thumb_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(Ptr<Node>(track_.get()), 0);
    addChild(Ptr<Node>(progress_.get()), 1);
    addChild(Ptr<Node>(thumb_.get()), 2);
    return true;
}

Ptr<Slider> Slider::create(const std::string& track, const std::string& progress, const std::string& thumb) {
    Ptr<Slider> s = createNode<Slider>();
    s->load(track, progress, thumb);
    return s;
}

void Slider::load(const std::string& track, const std::string& progress, const std::string& thumb) {
    trackFile_ = track;
    track_->setTexture(track);
    if (!progress.empty()) progress_->setTexture(progress);
    thumb_->setTexture(thumb);
    // Recorded before layout() crops the bar, since each crop is worked out from the full size.
    progressFull_ = progress_->getContentSize();
    setContentSize(track_->getContentSize());
    layout();
}

// A minimum above the maximum pulls the maximum up with it, as std::clamp needs an ordered range.
// From 0..100, a minimum of 120 gives 120..120 and the value 120.
void Slider::setMinimumValue(float v) {
    min_ = v;
    max_ = std::max(max_, min_);
    setValue(value_);
}

void Slider::setMaximumValue(float v) {
    max_ = v;
    min_ = std::min(min_, max_);
    setValue(value_);
}

void Slider::setValue(float v) {
    value_ = std::clamp(v, min_, max_);
    layout();
}

float Slider::fraction() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::layout() {
    Size s = getContentSize();
    float f = fraction();
    thumb_->setPosition(s.width * f, s.height / 2);
    progress_->setPosition(0, s.height / 2);
    // The bar shows the part of its picture left of the thumb.
    if (progress_->hasPicture())
        progress_->setTextureRect(Rect(0, 0, progressFull_.width * f, progressFull_.height));
}

bool Slider::hitTest(Vec2 world) const {
    if (!isShownInTree(this) || !passesClipping(this, world)) return false;
    // The thumb is tested too because it is centred on the value, so at either end half of it lies
    // beyond the track.
    return insideContent(this, world) || insideContent(thumb_.get(), world);
}

void Slider::followTouch(Touch* t) {
    float width = getContentSize().width;
    if (width <= 0) return;
    float f = std::clamp(convertToNodeSpace(t->getLocation()).x / width, 0.f, 1.f);
    float before = value_;
    // On a track 200 wide with range 0..100, a touch at x = 50 gives f = 0.25 and the value 25.
    setValue(min_ + f * (max_ - min_));
    // Comparing after the clamp keeps the callback quiet while the finger moves beyond an end.
    if (value_ != before && callback_) {
        Ptr<Node> self(this);
        auto cb = callback_;
        cb(this);
    }
}

bool Slider::onPress(Touch* t) {
    followTouch(t);
    return true;
}

void Slider::onDrag(Touch* t) { followTouch(t); }

}  // namespace pc
