/*
 * Turns gestures into sequences of began, moved and ended touches, handed one by one to
 * hands_.deliver, with pauses through hands_.wait. The private down, move and up keep last_ at the
 * finger's place, and strokes start from there. Loops end early once stopped() is true, but the
 * release is still sent. Only a successful pressAndLook or a drag without lift leaves the finger
 * down, and a later drag or rub told so must carry on from it.
 */
#include "tools/puppycare/child_finger.h"

#include <cmath>

#include "tools/puppycare/on_screen.h"

namespace pc::cli {
namespace {
constexpr float kPi = 3.14159265f;
// A small hand rubbing: strokes this long around the point it rubs.
constexpr float kScrubMin = 15, kScrubMax = 35;
}  // namespace

// A unit draw of 0.25 gives a radius of 15 * 0.5 = 7.5, which bounds a quarter of the disc's area.
// lastAim_ keeps the point aimed at, not the landing point.
Vec2 ChildFinger::aim(Vec2 at) {
    // Uniform over the disc: the radius goes with the square root.
    float r = kAim * std::sqrt(rng_.unit());
    float a = rng_.rangef(0, 2 * kPi);
    lastAim_ = at;
    return clampToScreen(at + Vec2(r * std::cos(a), r * std::sin(a)));
}

void ChildFinger::down(Vec2 at) {
    hands_.deliver(TouchPhase::Began, at);
    // Counted after delivery, so code that reads touches() during the Began frame does not yet see
    // this touch.
    ++touches_;
    last_ = at;
    isDown_ = true;
}

void ChildFinger::move(Vec2 at) {
    hands_.deliver(TouchPhase::Moved, at);
    last_ = at;
}

void ChildFinger::up(Vec2 at) {
    hands_.deliver(TouchPhase::Ended, at);
    last_ = at;
    isDown_ = false;
}

void ChildFinger::tap(Vec2 at) {
    Vec2 p = aim(at);
    down(p);
    hands_.wait(chance(10) ? frames(0.6, 1.5) : rng_.range(2, 6));
    up(p);
    if (!chance(8) || stopped()) return;
    hands_.wait(rng_.range(4, 10));
    Vec2 again = aim(at);
    down(again);
    hands_.wait(rng_.range(2, 5));
    up(again);
}

void ChildFinger::touchAt(Vec2 at) {
    down(at);
    hands_.wait(rng_.range(2, 6));
    up(at);
}

bool ChildFinger::pressAndLook(Vec2 at, double seconds, const std::function<Look()>& look) {
    Vec2 p = aim(at);
    down(p);
    const int hold = static_cast<int>(seconds * 60), most = static_cast<int>(kWatchMost * 60);
    // Only frames where nothing is seen use up the hold, while every frame counts towards the cap
    // of 240. With a hold of 60 frames, 30 spent Watching make the finger lift after 90.
    for (int held = 0, all = 0; held < hold && all < most && !stopped(); ++all) {
        hands_.wait(1);
        Look seen = look();
        if (seen == Look::Found) return true;
        if (seen == Look::Nothing) ++held;
    }
    up(p);
    return false;
}

void ChildFinger::glide(Vec2 a, Vec2 b, int n) {
    n = std::max(n, 1);
    const Vec2 d = b - a;
    const float len = d.length();
    const Vec2 side = len > 0 ? Vec2(-d.y / len, d.x / len) : Vec2(0, 0);
    // A slow sway of up to 8 units and a tremble of up to 2: never more
    // than kWobble off the line, and on the line at both ends.
    const float sway = rng_.rangef(-8, 8);
    // A whole number of half waves brings the sine back to zero at the end of the path.
    const float waves = static_cast<float>(rng_.range(1, 3));
    for (int i = 1; i <= n && !stopped(); ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(n);
        float off = sway * std::sin(kPi * waves * s);
        if (i < n) off += rng_.rangef(-2, 2);
        move(clampToScreen(a + d * s + side * off));
    }
}

void ChildFinger::scrubAt(Vec2 at) {
    const int strokes = rng_.range(6, 10);
    for (int s = 0; s < strokes && !stopped(); ++s) {
        float a = rng_.rangef(0, 2 * kPi), r = rng_.rangef(kScrubMin, kScrubMax);
        Vec2 out = clampToScreen(at + Vec2(r * std::cos(a), r * std::sin(a)));
        glide(last_, out, rng_.range(5, 10));
        // Each stroke comes back to the centre, so the scrub ends where the drag will let go.
        glide(last_, at, rng_.range(5, 10));
    }
}

void ChildFinger::drag(Vec2 from, Vec2 to, bool scrub, bool alreadyDown, bool lift) {
    Vec2 a = alreadyDown ? last_ : aim(from);
    Vec2 b = aim(to);
    lastAim_ = to;
    if (!alreadyDown) {
        down(a);
        hands_.wait(chance(10) ? frames(0.3, 1.0) : rng_.range(2, 8));
    }
    glide(a, b, frames(0.6, 1.4));
    if (scrub && !stopped()) scrubAt(b);
    if (!lift) return;
    hands_.wait(chance(10) ? frames(0.5, 1.2) : rng_.range(2, 10));
    up(b);
}

void ChildFinger::rub(Vec2 a, Vec2 b, bool alreadyDown) {
    Vec2 at = aim(a);
    if (alreadyDown) {
        glide(last_, at, frames(0.4, 0.8));
    } else {
        down(at);
        hands_.wait(rng_.range(2, 8));
    }
    const int strokes = rng_.range(4, 8);
    for (int s = 0; s < strokes && !stopped(); ++s) {
        Vec2 to = s % 2 == 0 ? aim(b) : aim(a);
        glide(last_, to, frames(0.3, 0.6));
    }
    // Odd strokes aim at a, so the last aim may have been there; the rub is recorded as aimed at b
    // either way.
    lastAim_ = b;
    hands_.wait(rng_.range(2, 8));
    up(last_);
}

void ChildFinger::scribble(const Rect& box, double seconds) {
    auto inside = [&] {
        return Vec2(rng_.rangef(box.minX(), box.maxX()), rng_.rangef(box.minY(), box.maxY()));
    };
    Vec2 at = clampToScreen(inside());
    lastAim_ = at;
    down(at);
    // 1.5 s gives 90 frames. A stroke is not cut short when fewer frames are left, so the scribble
    // can run up to 19 over.
    int left = static_cast<int>(seconds * 60);
    while (left > 0 && !stopped()) {
        int n = rng_.range(8, 20);
        glide(last_, clampToScreen(inside()), n);
        left -= n;
    }
    up(last_);
}

}  // namespace pc::cli
