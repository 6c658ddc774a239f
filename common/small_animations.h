// Small helpers many scenes share: an endless breathing scale, the press
// pulse that pops items and buttons, dirt worn away by opacity, the flashing
// of a jigsaw's place, and a hit test for a node that may or may not be a
// direct child of the node in whose space the touch point is given.
#pragma once

#include "engine/core/math.h"

namespace pc {
class Node;
}

// Forever: scale to (scale - 0.1) in 0.2 s, back to `scale` in 0.2 s.
// Calling it twice stacks two such actions.
void Scale_In_Out(pc::Node* node, float scale);

// The press pulse (every activity's Scale_Action): after `delay`, `times`
// swells of 0.1 above `scale` and back, each half `duration` long with
// ease-in rate 1.5, a click at the start of each swell when `withSound` is
// set. Items pop in with it from scale 0.
void Press_Pulse(float delay, int times, pc::Node* node, float duration, bool withSound, float scale);

// Dirt and stains keep what is left of them in their opacity: `step` less
// each rub, never below 0.
void Wear_Away(pc::Node* node, int step);

// A jigsaw's place waiting for its piece: for ever a tint to grey (200) in
// 0.3 s and back to white in 0.3 s. Stop_Flashing stops the node's actions
// and leaves it white.
void Flash_Place(pc::Node* node);
void Stop_Flashing(pc::Node* node);

// True when `point`, in `space`'s coordinates, lies on `node`. A direct child
// is tested by its bounding box (scale, rotation and anchor included); any
// other node by its unscaled content size centred on its position carried
// into `space`.
bool Object_Touch(pc::Node* space, pc::Node* node, pc::Vec2 point);
