// Whether the child is getting anywhere. Progress is reaching a state the
// running scene has not been in before, where a state is
//   - the scene stack (which screen runs, how many lie under it),
//   - the game's shared globals (steps, counters, the chosen activity),
//   - the hints on screen (kind and points, to 10 units),
//   - what the screen shows of the tree: each visible node's kind, picture
//     and colour, whether it is on screen and, when no action animates it,
//     its opacity (in eighths), and the particle bursts played.
// Positions are left out (a dragged tool moves without getting anywhere),
// and so are the hint overlays. A state seen before is no progress: picking
// a tool up and putting it back down, or a hint that comes and goes, does
// not count. The stall clock is game time since the last progress.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/core/ref.h"

#include "tools/puppycare/hint_watch.h"

namespace pc {
class Stage;
class Scene;
}  // namespace pc

namespace pc::cli {

class ProgressWatch {
public:
    // Every few frames; true when the state is new.
    bool look(Stage& stage, const HintWatch& eyes);
    // Game time of the last progress.
    double lastProgress() const { return lastProgress_; }
    void restart(double now) { lastProgress_ = now; }
    // The state's fingerprint as it was last looked at.
    uint64_t state() const { return state_; }

private:
    WeakPtr<Scene> scene_;
    std::unordered_set<uint64_t> seen_;
    uint64_t state_ = 0;
    double lastProgress_ = 0;
};

// The fingerprint itself (one per look; exposed for the tests).
uint64_t stateFingerprint(Stage& stage, const HintWatch& eyes);

}  // namespace pc::cli
