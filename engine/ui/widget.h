// Widget: the base of the touch-driven UI nodes (Button, Slider, ScrollView).
//
// Each widget has one one-by-one touch listener, registered with the stage's
// event hub when the widget enters the scene, so widgets follow the same
// priority rules as every other listener (front-most first). A widget that
// takes a touch claims and swallows it. It takes a touch only when it is
// enabled, touch-enabled, shown (itself and every ancestor) and hit (see
// hit_test.h).
//
// Inside a scroll view, a widget passes what its touch does on to the view
// first; when the finger moves far enough to become a scroll the view takes
// the touch and the widget gets a cancel and nothing more of that touch.
#pragma once

#include "engine/event/event_hub.h"
#include "engine/event/touch.h"
#include "engine/scene/node.h"

namespace pc {

class ScrollView;

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // The point (design space) is on this widget.
    virtual bool hitTest(Vec2 world) const;
    // True while this widget follows a touch it took.
    bool isTracking() const { return tracking_ != nullptr; }
    // The touch is taken away (a scroll started): onCancel(), then nothing
    // more of it.
    void cancelTouch();

    void onEnter() override;

protected:
    Widget();
    // Return true to take the touch.
    virtual bool onPress(Touch* t) = 0;
    virtual void onDrag(Touch*) {}
    virtual void onRelease(Touch*) {}
    virtual void onCancel(Touch*) {}
    virtual void enabledChanged() {}
    // The nearest scroll view above this widget, if any.
    ScrollView* enclosingScrollView() const;

private:
    void phase(TouchPhase p, Touch* t);

    Ptr<TouchListener> listener_;
    Ptr<Touch> tracking_;
    Ptr<Touch> forwarding_;  // told to the enclosing scroll view until it ends
    bool enabled_ = true;
    bool touchEnabled_ = true;
};

}  // namespace pc
