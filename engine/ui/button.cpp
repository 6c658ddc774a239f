/*
 * Keeps three child sprites and shows one of them, chosen by refresh() from the enabled and
 * highlighted state. The touch handlers update the highlight first and then call the listener,
 * which therefore sees the new look and scale.
 */
#include "engine/ui/button.h"

#include "engine/scene/sprite.h"

namespace pc {

Button::Button() = default;

// The load functions use these sprites without a check, so this must run before them.
bool Button::init() {
    normal_ = Sprite::create();
    pressed_ = Sprite::create();
    disabled_ = Sprite::create();
    for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()}) addChild(Ptr<Node>(s));
    return true;
}

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Ptr<Button> b = createNode<Button>();
    b->loadTextureNormal(normal);
    if (!pressed.empty()) b->loadTexturePressed(pressed);
    if (!disabled.empty()) b->loadTextureDisabled(disabled);
    return b;
}

// Centres the sprite in the button: a 100 by 40 button puts it at (50, 20).
void Button::placePicture(Sprite* s) {
    Size c = getContentSize();
    s->setPosition(c.width / 2, c.height / 2);
}

void Button::loadTextureNormal(const std::string& file) {
    normalFile_ = file;
    normal_->setTexture(file);
    // The button is as big as its normal picture.
    setContentSize(normal_->getContentSize());
    // All three move, because the content size they are centred in has just changed.
    for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()}) placePicture(s);
    refresh();
}

void Button::loadTexturePressed(const std::string& file) {
    pressed_->setTexture(file);
    placePicture(pressed_.get());
    refresh();
}

void Button::loadTextureDisabled(const std::string& file) {
    disabled_->setTexture(file);
    placePicture(disabled_.get());
    refresh();
}

// Exactly one sprite ends up visible. Disabled wins over pressed, and a state without a picture
// falls back to the normal one.
void Button::refresh() {
    bool off = !isEnabled();
    bool showDisabled = off && disabled_->hasPicture();
    bool showPressed = !off && highlighted_ && pressed_->hasPicture();
    disabled_->setVisible(showDisabled);
    pressed_->setVisible(showPressed);
    normal_->setVisible(!showDisabled && !showPressed);
}

void Button::setHighlighted(bool on) {
    // Dragging calls this repeatedly. Without the early return the enlarged scale would be saved
    // as the resting one, and the button would grow from 1 to 1.1 to 1.21.
    if (highlighted_ == on) return;
    highlighted_ = on;
    if (zoomOnPress_) {
        if (on) {
            restScaleX_ = getScaleX();
            restScaleY_ = getScaleY();
            setScale(restScaleX_ * (1 + zoom_), restScaleY_ * (1 + zoom_));
        } else {
            setScale(restScaleX_, restScaleY_);
        }
    }
    refresh();
}

void Button::fire(TouchEventType type) {
    if (!callback_) return;
    // The callback may remove the button: keep it alive until it returns.
    Ptr<Node> self(this);
    // Calls a copy, so the listener may replace callback_ while it is running.
    auto cb = callback_;
    cb(this, type);
}

bool Button::onPress(Touch*) {
    setHighlighted(true);
    fire(TouchEventType::Began);
    return true;
}

void Button::onDrag(Touch* t) {
    setHighlighted(hitTest(t->getLocation()));
    fire(TouchEventType::Moved);
}

void Button::onRelease(Touch* t) {
    // Tested before the highlight is dropped, while the button still has its pressed size.
    bool over = hitTest(t->getLocation());
    setHighlighted(false);
    fire(over ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::onCancel(Touch*) {
    setHighlighted(false);
    fire(TouchEventType::Canceled);
}

}  // namespace pc
