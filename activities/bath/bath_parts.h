// Pieces both bath stages build from: the puppy and its removable slots,
// the thumbnail panel, and points and hit tests taken in the stage layer's
// own space (which the banner may shrink), so that what a child touches is
// what is tested.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace pc {
class Node;
class Sprite;
class SkeletonAnimation;
}  // namespace pc

namespace pc::game::bath {

// Panel slots in the panel's own space, its shown place, and how far below
// it waits.
constexpr Vec2 kPanelShown{384, 104};
constexpr float kPanelDrop = 800;
constexpr Vec2 kPanelHidden{kPanelShown.x, kPanelShown.y - kPanelDrop};
constexpr float kPanelSlide = 0.5f;
// Every hint: no turn, no delay, a small hand, endless.
constexpr int kHintRotation = 0;
constexpr float kHintDelay = 0;
constexpr float kHintScale = 0.3f;

// The puppy at `at`, node scale `scale`.
SkeletonAnimation* addPuppy(Node* parent, Vec2 at, float scale);
// Alpha of every slot named `name` to 0.
void hideSlot(SkeletonAnimation* dog, const std::string& name);
void setSlotAlpha(SkeletonAnimation* dog, const std::string& name, float alpha);
// Alpha of the first slot of the name; 0 when the puppy has none.
float slotAlpha(SkeletonAnimation* dog, const std::string& name);
// `once` on track 1, then `base` looping on the same track.
void playOnce(SkeletonAnimation* dog, const std::string& once, const std::string& base);

// The thumbnail panel below the screen with its two arrow buttons, which
// the bath never shows.
Sprite* addThumbPanel(Node* layer);

// The panel rises to its shown place (after `leadIn` seconds), the entry
// whoosh 0.2 s after the start, and `then` 0.1 s after it arrived.
void panelEntry(Sprite* panel, float leadIn, std::function<void()> then);

// True when `point` (in `layer`'s space) lies in `node`'s bounding box.
bool hits(const Node* layer, const Node* node, Vec2 point);
float distance(Vec2 a, Vec2 b);
// `node`'s bounding box carried into `layer`'s space (no rotation).
Rect boxInLayer(const Node* layer, const Node* node);

// A carried tool works at a point of its own picture (the tweezers' tips,
// the clipper's jaws, a cloth's middle), given in the picture's pixels from
// its lower left. `picture` is put so that this point lands on `at` (in
// `layer`'s space).
void putPointAt(const Node* layer, Node* picture, Vec2 inPicture, Vec2 at);
// How far that point lies from `picture`'s position, in its parent's units
// (no rotation): where the finger must be for the point to reach a target,
// even while the tool waits off screen.
Vec2 pointOffset(const Node* picture, Vec2 inPicture);
// The middle of `picture`'s own content.
Vec2 middleOf(const Node* picture);
}  // namespace pc::game::bath
