/*
 * Multiplies x by POSX and y by POSY at each call, so the two axes may stretch by different
 * factors.
 */
#include "common/design_point.h"

#include "app/design_space.h"

namespace pc::game {

Vec2 design(Vec2 p) { return Vec2(p.x * POSX(), p.y * POSY()); }

Rect design(Rect r) {
    const Vec2 o = design(r.origin);
    return Rect(o.x, o.y, r.size.width, r.size.height);
}

Rect designRegion(Rect r) {
    const Vec2 o = design(r.origin);
    return Rect(o.x, o.y, r.size.width * POSX(), r.size.height * POSY());
}

}  // namespace pc::game
