// The child player in the colouring: it taps the picture it is shown to open
// it, then paints that one picture with every tool in turn: fills with the
// first, strokes with the thin and the thick brush, and rubs some out with
// the eraser, choosing a colour for each tool that has one.
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tools/puppycare/child_session.h"
#include "tools/puppycare/child_sight.h"
#include "tools/puppycare/child_trace.h"
#include "tools/puppycare/on_screen.h"
#include "tools/puppycare/program.h"

namespace pc::cli {
namespace {

constexpr int kTools = 4;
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

bool ChildSession::colouring(const std::string& screen) {
    if (screen != "Color_Levelscreen" && screen != "ColorView") return false;
    checkStall();
    if (givingUp_) return true;
    if (screen == "Color_Levelscreen")
        choosePicture();
    else
        paint();
    return true;
}

// The picture in the middle of the chooser, tapped where a child taps a
// picture: somewhere on its middle.
void ChildSession::choosePicture() {
    Node* picture = nullptr;
    for (int k = 1; k <= 8 && !picture; ++k) {
        Node* n = shown("CLS_Level_" + std::to_string(k) + ".png");
        if (n && n->getNumberOfRunningActions() == 0 && std::abs(n->getWorldBoundingBox().midX() - 384) < 100)
            picture = n;
    }
    if (!picture) {
        frames(30);
        return;
    }
    const Rect box = picture->getWorldBoundingBox();
    Rect m = middle(box, 0.6f);
    lastTry_ = now();
    const Vec2 at(rng_.rangef(m.minX(), m.maxX()), rng_.rangef(m.minY(), m.maxY()));
    finger_.tap(at);
    childTrace(now(), "the picture [%.0f %.0f %.0f %.0f] tapped at (%.0f, %.0f), the finger at (%.0f, %.0f)", box.minX(),
               box.minY(), box.size.width, box.size.height, at.x, at.y, finger_.lastPoint().x, finger_.lastPoint().y);
    frames(static_cast<int>(rng_.rangef(1.5f, 4) * 60));
}

void ChildSession::paint() {
    if (colourStep_ == 0) {
        frames(static_cast<int>(kCanvasWakes * 60));
        colourStep_ = 1;
        return;
    }
    Scene* s = scene();
    std::vector<Node*> outline, swatches;
    collectNodes(s, [](Node* n) { return n->resourceName().rfind("CV_Outline_", 0) == 0 && n->resourceName().find("White") == std::string::npos; }, outline);
    collectNodes(s, [](Node* n) { return n->resourceName().rfind("CV_Sub_PanalThumn_", 0) == 0; }, swatches);
    if (outline.empty()) {
        frames(30);
        return;
    }
    const Rect picture = middle(outline.front()->getWorldBoundingBox(), 0.7f);
    const int tool = colourStep_;
    if (tool > 1) {
        Node* thumb = shown("CV_Panal_Thumb_" + std::to_string(tool) + ".png");
        if (!thumb) {
            frames(30);
            return;
        }
        lastTry_ = now();
        WeakPtr<Node> chosen = thumb;
        tapNode(thumb);
        frames(30);
        // The chosen tool pulses; if it does not, the tap missed: again.
        const bool took = chosen && chosen->getNumberOfRunningActions() != 0;
        childTrace(now(), "tool %d tapped at (%.0f, %.0f): %s", tool, finger_.lastPoint().x, finger_.lastPoint().y,
                   took ? "chosen" : "not chosen");
        if (!took) return;
    }
    if (tool < kTools && !swatches.empty()) {
        tapNode(swatches[static_cast<size_t>(rng_.range(0, static_cast<int>(swatches.size()) - 1))]);
        frames(30);
    }
    if (tool == 1) {
        for (int i = 0; i < kFillTaps; ++i) {
            finger_.tap(Vec2(rng_.rangef(picture.minX(), picture.maxX()), rng_.rangef(picture.minY(), picture.maxY())));
            react();
        }
    } else {
        for (int i = 0; i < kStrokes; ++i) {
            finger_.scribble(picture, kStrokeSeconds);
            react();
        }
    }
    childTrace(now(), "painted with tool %d", tool);
    if (++colourStep_ > kTools) {
        if (const char* shots = childShots()) p_->screenshot(std::string(shots) + "/painted.png");
        markFinished();
        endActivity();
    }
}

}  // namespace pc::cli
