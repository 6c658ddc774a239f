// A young child's finger. It aims at a point and lands up to kAim design
// units off it (anywhere in that disc); a drag's path wobbles up to kWobble
// off the straight line; now and then a tap is doubled, and a finger stays
// down a moment too long. Every touch goes through `deliver`, which queues
// it and runs one frame; `wait` runs frames. All its chances come from the
// random engine it is given, so a seed plays the same touches.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/event/event_hub.h"

namespace pc::cli {

class ChildFinger {
public:
    static constexpr float kAim = 15;
    static constexpr float kWobble = 10;

    struct Hands {
        std::function<void(TouchPhase, Vec2)> deliver;  // one touch phase, one frame
        std::function<void(int)> wait;                  // frames
        std::function<bool()> stop;                     // the game ended or the scene went
    };

    ChildFinger(Random& rng, Hands hands) : rng_(rng), hands_(std::move(hands)) {}

    // Where a finger aimed at `at` lands.
    Vec2 aim(Vec2 at);

    // A tap: down, 2 to 6 frames, up; one in ten stays down 0.6 to 1.5 s,
    // one in eight is tapped again at once.
    void tap(Vec2 at);
    // One short touch exactly at `at` (a stray one, not aimed at anything).
    void touchAt(Vec2 at);
    // What the child makes of the screen while it holds a finger down.
    enum class Look { Nothing, Watching, Found };
    // Down at `at` and held up to `seconds`, asking `look` after every
    // frame: Found ends the hold with the finger still down (for a drag or
    // rub with `down`) and returns true; Watching (something moves that the
    // child has not made out yet) holds on without counting, up to kWatchMost
    // s in all; when the hold runs out the finger is lifted and it returns
    // false.
    bool pressAndLook(Vec2 at, double seconds, const std::function<Look()>& look);
    static constexpr double kWatchMost = 4;
    // A drag from `from` to `to` in 0.6 to 1.4 s; with `scrub`, the child
    // rubs to and fro at the end before it lets go. `down` says the finger is
    // already down at `from` (after pressAndLook); without `lift` it stays
    // down at the end.
    void drag(Vec2 from, Vec2 to, bool scrub, bool down = false, bool lift = true);
    // Rubbing between a and b: 4 to 8 strokes of 0.3 to 0.6 s each; with
    // `down` the finger, already down, first goes to a.
    void rub(Vec2 a, Vec2 b, bool down = false);
    // A scribble over a box: the finger goes down inside it and wanders in
    // strokes for `seconds`.
    void scribble(const Rect& box, double seconds);

    uint64_t touches() const { return touches_; }
    Vec2 lastPoint() const { return last_; }
    // The point every gesture aimed at last, and where it landed.
    Vec2 lastAim() const { return lastAim_; }

private:
    void down(Vec2 at);
    void move(Vec2 at);
    void up(Vec2 at);
    // Moves along a path from a to b in `frames`, wobbling off the line.
    void glide(Vec2 a, Vec2 b, int frames);
    void scrubAt(Vec2 at);
    bool stopped() const { return hands_.stop && hands_.stop(); }
    int frames(double lo, double hi) { return static_cast<int>(rng_.rangef(static_cast<float>(lo), static_cast<float>(hi)) * 60); }
    bool chance(int oneIn) { return rng_.range(0, oneIn - 1) == 0; }

    Random& rng_;
    Hands hands_;
    uint64_t touches_ = 0;
    Vec2 last_, lastAim_;
    bool isDown_ = false;
};

}  // namespace pc::cli
