// The child's eye on the hints: every frame it notes where each hint sprite
// of the running scene is (the hand, ring and arrow of every hint overlay,
// the bath's own overlay included) and, as a child watching it, works out
// what the hand does:
//   - a hand that stays put (it taps or blinks) says "tap here";
//   - a hand that glides from A to B and jumps back to A says "drag from A
//     to B" (and, for a tool, rub there);
//   - a hand that glides from A to B and back says "rub between A and B";
//   - an arrow says "here", at its tip (the picture points down, its
//     bottom-centre anchor is the tip); a pulsing ring says "here", at its
//     centre.
// Nothing is read but what the screen shows: the sprites' world positions,
// visibility and opacity, frame after frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pc {
class Node;
class Scene;
class Stage;
}  // namespace pc

namespace pc::cli {

enum class HintKind { Tap, Drag, Rub, Arrow, Ring };
const char* hintKindName(HintKind k);

struct Hint {
    HintKind kind = HintKind::Tap;
    Vec2 from, to;  // a tap, an arrow or a ring: both the one point
    const Node* sprite = nullptr;  // which sprite shows it

    Vec2 target() const { return to; }
    // The same hint seen again: same kind, end points within `slack`.
    bool same(const Hint& o, float slack = 20) const;
};

class HintWatch {
public:
    HintWatch();
    ~HintWatch();
    // Once a frame, after the frame ran.
    void look(Stage& stage);
    // The hints on screen now whose meaning the eye has made out.
    const std::vector<Hint>& hints() const { return hints_; }
    // A hint is on screen whose motion is not yet made out: watch on.
    bool puzzling() const { return puzzling_; }
    // How many different hints this scene has shown so far (the child's
    // idea of the step it is at).
    int hintsSeen() const { return static_cast<int>(seen_.size()); }
    // The most recent hint understood in this scene (kind Tap, sprite null
    // when none yet): what a stall reports as "where the hand pointed".
    const Hint* lastHint() const { return seen_.empty() ? nullptr : &seen_.back(); }

private:
    struct Track;
    void findOverlays(Scene* scene);
    void follow(Track& t, double now);

    WeakPtr<Scene> scene_;
    std::vector<Track> tracks_;
    std::vector<Hint> hints_;
    std::vector<Hint> seen_;
    bool puzzling_ = false;
    int framesToRescan_ = 0;
};

}  // namespace pc::cli
