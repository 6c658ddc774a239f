/*
 * Plays the colouring one step per call: on the chooser a step looks for a picture and taps it, on
 * the canvas a step uses one tool. The field tool_ carries the state between calls: 0 until the
 * canvas has had time to wake, then the tool in turn, then one past the last. A canvas step that
 * finds nothing to touch waits some frames and leaves tool_ alone, so the caller can simply step
 * again.
 */
#include "tools/puppycare/child_colouring.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tools/puppycare/child_sight.h"
#include "tools/puppycare/child_trace.h"

namespace pc::cli {
namespace {

constexpr int kFillTaps = 3;
constexpr int kStrokes = 2;
constexpr double kStrokeSeconds = 1.5;
// The canvas takes touches 1 s after it opens.
constexpr double kCanvasWakes = 1.2;

// The middle part of a box: where a child puts its finger on a picture.
Rect middle(const Rect& b, float part) {
    float w = b.size.width * part, h = b.size.height * part;
    return {b.midX() - w / 2, b.midY() - h / 2, w, h};
}

}  // namespace

bool isColouring(const std::string& screen) { return screen == "Color_Levelscreen" || screen == "ColorView"; }

bool ChildColouring::step(const std::string& screen) {
    if (screen == "Color_Levelscreen") {
        choosePicture();
        return false;
    }
    return paint();
}

// The picture in the middle of the chooser, tapped where a child taps a
// picture: somewhere on its middle.
void ChildColouring::choosePicture() {
    Scene* s = senses_.scene();
    Node* picture = nullptr;
    // Takes the first picture that is at rest (no running actions) and whose centre is less than
    // 100 units from x 384, so between 284 and 484; one still moving is left for a later step.
    for (int k = 1; k <= 8 && !picture; ++k) {
        Node* n = shownPicture(s, "CLS_Level_" + std::to_string(k) + ".png");
        if (n && n->getNumberOfRunningActions() == 0 && std::abs(n->getWorldBoundingBox().midX() - 384) < 100)
            picture = n;
    }
    if (!picture) {
        senses_.wait(30);
        return;
    }
    const Rect box = picture->getWorldBoundingBox();
    Rect m = middle(box, 0.6f);
    senses_.tried();
    const Vec2 at(rng_.rangef(m.minX(), m.maxX()), rng_.rangef(m.minY(), m.maxY()));
    finger_.tap(at);
    childTrace(senses_.now(), "the picture [%.0f %.0f %.0f %.0f] tapped at (%.0f, %.0f), the finger at (%.0f, %.0f)",
               box.minX(), box.minY(), box.size.width, box.size.height, at.x, at.y, finger_.lastPoint().x,
               finger_.lastPoint().y);
    senses_.wait(static_cast<int>(rng_.rangef(1.5f, 4) * 60));
}

bool ChildColouring::chooseTool() {
    Node* thumb = shownPicture(senses_.scene(), "CV_Panal_Thumb_" + std::to_string(tool_) + ".png");
    if (!thumb) {
        senses_.wait(30);
        return false;
    }
    senses_.tried();
    // The tap and the wait run frames, in which the thumb may be destroyed; the weak pointer then
    // tests false and the tool counts as not chosen.
    WeakPtr<Node> chosen = thumb;
    finger_.tap(middleOf(thumb));
    senses_.wait(30);
    // The chosen tool pulses; if it does not, the tap missed: again.
    const bool took = chosen && chosen->getNumberOfRunningActions() != 0;
    childTrace(senses_.now(), "tool %d tapped at (%.0f, %.0f): %s", tool_, finger_.lastPoint().x,
               finger_.lastPoint().y, took ? "chosen" : "not chosen");
    return took;
}

bool ChildColouring::paint() {
    if (tool_ == 0) {
        senses_.wait(static_cast<int>(kCanvasWakes * 60));
        tool_ = 1;
        return false;
    }
    Scene* s = senses_.scene();
    std::vector<Node*> outline, swatches;
    collectNodes(s, [](Node* n) { return n->resourceName().rfind("CV_Outline_", 0) == 0 && n->resourceName().find("White") == std::string::npos; }, outline);
    collectNodes(s, [](Node* n) { return n->resourceName().rfind("CV_Sub_PanalThumn_", 0) == 0; }, swatches);
    if (outline.empty() || painted()) {
        senses_.wait(30);
        return false;
    }
    // The box is copied before any tap runs frames, so the painting below no longer needs the
    // outline node.
    const Rect picture = middle(outline.front()->getWorldBoundingBox(), 0.7f);
    // The first tool is used without a tap on its thumb; for a later one, a missed tap leaves
    // tool_ as it is and the next step tries the same tool.
    if (tool_ > 1 && !chooseTool()) return false;
    // The last tool takes no colour, so no swatch is tapped for it.
    if (tool_ < kTools && !swatches.empty()) {
        finger_.tap(middleOf(swatches[static_cast<size_t>(rng_.range(0, static_cast<int>(swatches.size()) - 1))]));
        senses_.wait(30);
    }
    if (tool_ == 1) {
        for (int i = 0; i < kFillTaps; ++i) {
            finger_.tap(Vec2(rng_.rangef(picture.minX(), picture.maxX()), rng_.rangef(picture.minY(), picture.maxY())));
            senses_.react();
        }
    } else {
        for (int i = 0; i < kStrokes; ++i) {
            finger_.scribble(picture, kStrokeSeconds);
            senses_.react();
        }
    }
    childTrace(senses_.now(), "painted with tool %d", tool_);
    // With kTools at 4, the step that used tool 4 makes tool_ 5 and returns true.
    return ++tool_ > kTools;
}

}  // namespace pc::cli
