// Button: a widget drawn with a normal, a pressed and a disabled picture.
//
// The touch-event callback gets Began when the finger lands on it, Moved
// while it is held, and Ended when it lifts over the button, Canceled when
// it lifts elsewhere or the touch is taken away. The pressed picture shows
// while the finger is down over it. With the pressed action on (off by
// default) the button also grows by the zoom scale while pressed. A disabled
// button shows its disabled picture (the normal one if it has none) and
// takes no touch; a button with touch switched off takes none either but
// keeps its look.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace pc {

class Sprite;

class Button : public Widget {
public:
    using Callback = std::function<void(Node* sender, TouchEventType type)>;
    static constexpr float kDefaultZoom = 0.1f;

    static Ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }

    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    void setPressedActionEnabled(bool on) { zoomOnPress_ = on; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    // How much bigger a pressed button gets (0.1 = 10 %).
    void setZoomScale(float z) { zoom_ = z; }
    float getZoomScale() const { return zoom_; }
    // True while the finger is down over it.
    bool isHighlighted() const { return highlighted_; }

    std::string typeName() const override { return "Button"; }
    std::string resourceName() const override { return normalFile_; }

    Button();
    bool init() override;

protected:
    bool onPress(Touch* t) override;
    void onDrag(Touch* t) override;
    void onRelease(Touch* t) override;
    void onCancel(Touch* t) override;
    void enabledChanged() override { refresh(); }

private:
    void setHighlighted(bool on);
    void refresh();
    void fire(TouchEventType type);
    void placePicture(Sprite* s);

    Ptr<Sprite> normal_, pressed_, disabled_;
    std::string normalFile_;
    Callback callback_;
    bool highlighted_ = false;
    bool zoomOnPress_ = false;
    float zoom_ = kDefaultZoom;
    float restScaleX_ = 1, restScaleY_ = 1;
};

}  // namespace pc
