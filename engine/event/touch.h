// A finger on the screen: its id and its current, previous and first
// locations, in design space (origin bottom-left) and in window pixels.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pc {

class Touch : public Ref {
public:
    Touch(int id, Vec2 design, Vec2 window) : id_(id) { setTouchInfo(design, window, true); }

    int getId() const { return id_; }
    Vec2 getLocation() const { return loc_; }
    Vec2 getPreviousLocation() const { return prevLoc_; }
    Vec2 getStartLocation() const { return startLoc_; }
    Vec2 getDelta() const { return loc_ - prevLoc_; }
    Vec2 getLocationInView() const { return win_; }
    Vec2 getPreviousLocationInView() const { return prevWin_; }

    void setTouchInfo(Vec2 design, Vec2 window, bool first = false) {
        if (first) {
            startLoc_ = prevLoc_ = design;
            prevWin_ = window;
        } else {
            prevLoc_ = loc_;
            prevWin_ = win_;
        }
        loc_ = design;
        win_ = window;
    }

private:
    int id_;
    Vec2 loc_, prevLoc_, startLoc_, win_, prevWin_;
};

}  // namespace pc
