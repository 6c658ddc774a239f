/*
 * Routes one touch at a time from a listener to the widget's handlers, sharing it with an
 * enclosing scroll view. tracking_ is the touch the widget acts on, and forwarding_ is the one it
 * reports to the scroll view. They are separate because forwarding goes on after a scroll has
 * taken the touch away.
 */
#include "engine/ui/widget.h"

#include "engine/scene/stage.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/scroll_view.h"

namespace pc {

Widget::Widget() : listener_(TouchListener::create()) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) {
        if (!enabled_ || !touchEnabled_ || !hitTest(t->getLocation())) return false;
        if (!onPress(t)) return false;
        tracking_ = t;
        if (ScrollView* sv = enclosingScrollView()) {
            forwarding_ = t;
            sv->childTouch(TouchPhase::Began, this, t);
        }
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t, Event*) { phase(TouchPhase::Moved, t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { phase(TouchPhase::Ended, t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { phase(TouchPhase::Cancelled, t); };
}

void Widget::onEnter() {
    Node::onEnter();
    if (Stage* s = Stage::current()) s->events().addTouchListener(listener_, this);
}

void Widget::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The cancel comes before enabledChanged(), so that hook runs with no touch in progress.
    if (!on && tracking_) cancelTouch();
    enabledChanged();
}

bool Widget::hitTest(Vec2 world) const { return hitsNode(this, world); }

ScrollView* Widget::enclosingScrollView() const {
    for (Node* a = getParent(); a; a = a->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(a)) return sv;
    return nullptr;
}

void Widget::phase(TouchPhase p, Touch* t) {
    // The scroll view hears first (even after it took the touch from us): it
    // may make this move a scroll.
    if (forwarding_.get() == t) {
        if (p != TouchPhase::Moved) forwarding_ = nullptr;
        if (ScrollView* sv = enclosingScrollView()) sv->childTouch(p, this, t);
    }
    // childTouch() above may have called cancelTouch(), in which case this move must not reach
    // onDrag().
    if (tracking_.get() != t) return;
    if (p == TouchPhase::Moved) {
        onDrag(t);
        return;
    }
    // Cleared first, so a handler that disables the widget does not cause a cancel on top of the
    // release.
    tracking_ = nullptr;
    if (p == TouchPhase::Ended)
        onRelease(t);
    else
        onCancel(t);
}

void Widget::cancelTouch() {
    Ptr<Touch> t = tracking_;
    if (!t) return;
    tracking_ = nullptr;
    onCancel(t.get());
}

}  // namespace pc
