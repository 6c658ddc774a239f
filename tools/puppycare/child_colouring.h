// A child in the colouring: it taps the picture it is shown to open it, then
// paints that one picture with every tool in turn: fills with the first,
// strokes with the thin and the thick brush, and rubs some out with the
// eraser, choosing a colour for each tool that has one. Shared by the child
// player and the monkey's child half.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/random.h"
#include "tools/puppycare/child_finger.h"

namespace pc {
class Scene;
}  // namespace pc

namespace pc::cli {

// The colouring's two screens: the chooser and the canvas.
bool isColouring(const std::string& screen);

class ChildColouring {
public:
    struct Senses {
        std::function<Scene*()> scene;
        std::function<double()> now;    // game time, for the trace
        std::function<void(int)> wait;  // frames
        std::function<void()> react;    // a look at what came of a touch
        std::function<void()> tried;    // a touch is about to be tried
    };

    ChildColouring(Random& rng, ChildFinger& finger, Senses senses)
        : rng_(rng), finger_(finger), senses_(std::move(senses)) {}

    // One step on `screen` (a colouring screen); true at the step that
    // used the last tool.
    bool step(const std::string& screen);
    // A new colouring: from the first tool again.
    void restart() { tool_ = 0; }
    // Every tool has been used.
    bool painted() const { return tool_ > kTools; }

    static constexpr int kTools = 4;

private:
    void choosePicture();
    bool paint();
    // The tool chosen; false when it must be tapped again.
    bool chooseTool();

    Random& rng_;
    ChildFinger& finger_;
    Senses senses_;
    int tool_ = 0;  // the next tool (1..kTools), kTools + 1 when all are done
};

}  // namespace pc::cli
