// What a young child's finger can hit. The game's width of 768 design units
// spans about 64 mm on a phone in portrait, so 90 units is about 7.5 mm, the
// size platforms ask for adults' fingers; children miss more, so no target a
// child must hit to go on is smaller. A tool works where its picture shows
// its working part, close to the finger, so that no target asks the finger to
// come nearer the screen's edge than kEdgeMargin.
#pragma once

#include "engine/core/math.h"

namespace pc {
class Node;
}

namespace pc::game {

// The smallest width and height of a touch target or drop window.
constexpr float kChildTarget = 90;
// How near the screen's edge a finger need ever go.
constexpr float kEdgeMargin = 60;

// `window` grown to at least kChildTarget each way about its own centre, so
// the point a drop was laid out for still works; a larger window is as is.
Rect childWindow(const Rect& window);
// The kChildTarget square about `point`.
Rect childWindow(Vec2 point);

// A point of `picture`'s own content (its picture's pixels, origin
// bottom-left), such as a tool's tip, carried into `space` (any ancestor's
// or the stage's node space): where the working part is on screen.
Vec2 pictureToSpace(const Node* space, const Node* picture, Vec2 inPicture);

}  // namespace pc::game
