// The view: the window's frame in pixels, the fixed design size and the
// conversions between window (pixels, origin top-left), GL (pixels, origin
// bottom-left) and design (units, origin bottom-left) coordinates. The
// design space is stretched to the frame on both axes.
#pragma once

#include "engine/core/math.h"

namespace pc {

class View {
public:
    void setFrameSize(Size s) { frame_ = s; }
    Size getFrameSize() const { return frame_; }
    void setDesignSize(Size s) { design_ = s; }
    Size getDesignSize() const { return design_; }
    // Frame pixels per design unit on x and y.
    float scaleX() const { return design_.width > 0 ? frame_.width / design_.width : 1; }
    float scaleY() const { return design_.height > 0 ? frame_.height / design_.height : 1; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }

    Vec2 windowToDesign(Vec2 w) const { return {w.x / scaleX(), (frame_.height - w.y) / scaleY()}; }
    Vec2 designToWindow(Vec2 d) const { return {d.x * scaleX(), frame_.height - d.y * scaleY()}; }
    Vec2 glToDesign(Vec2 g) const { return {g.x / scaleX(), g.y / scaleY()}; }
    Vec2 designToGl(Vec2 d) const { return {d.x * scaleX(), d.y * scaleY()}; }

private:
    Size frame_{768, 1024};
    Size design_{768, 1024};
    float contentScale_ = 1;
};

// The current stage's design size, or 768 x 1024 when there is none.
Size designSize();

}  // namespace pc
