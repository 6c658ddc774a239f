// What a child sees on the running scene, by what the screen shows: the
// pictures it can make out, the things it would take for something to
// touch, the buttons that take it on (the splash's and title's play, a hub
// frame, the next button), an open exit popup, a wish bubble and the
// puppy's mouth, and the picture under a point. Shared by the child player
// and the monkey's child half.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace pc {
class Scene;
}  // namespace pc

namespace pc::cli {

// Every visible node under n (hidden subtrees skipped) that `pred` takes.
template <class Pred>
void collectNodes(Node* n, const Pred& pred, std::vector<Node*>& out) {
    if (!n->isVisible()) return;
    if (pred(n)) out.push_back(n);
    for (const auto& c : n->getChildren()) collectNodes(c.get(), pred, out);
}

// A thing the child can see: shown, not faded out, its middle on the screen.
bool seenOnScreen(const Node* n);
// The first seen node showing `picture` (null when none).
Node* shownPicture(Scene* scene, const std::string& picture);
// The middle of a node's box: where a child aims at it.
Vec2 middleOf(const Node* n);

// What a child would take for something to touch: pictures it can see,
// neither the whole background nor a speck, not the hints themselves, and
// not the buttons that leave (home, more games).
std::vector<Node*> touchables(Scene* scene);

// The control panel's next button, when shown.
Node* shownNextButton(Scene* scene);
// The exit popup's button showing `picture` ("exit_popup_no_button.png",
// "exit_popup_yes_button.png"), when a popup is open and shows it.
Node* popupButton(Scene* scene, const std::string& picture);
// An exit popup is open (its "no" is seen).
bool exitPopupOpen(Scene* scene);
// The button that takes a child on from the splash (once it has slid in and
// come to rest) or the title; null on any other screen or while it is not
// there yet.
Node* playButton(Scene* scene, const std::string& screen);
// The hub's frame of activity `level` (1..8), when seen.
Node* hubFrame(Scene* scene, int level);
// How many activities the hub offers.
inline constexpr int kHubActivities = 8;

// Where the puppy's mouth is drawn, on screen.
std::optional<Vec2> puppyMouth(Scene* scene);
// A wish bubble ("..._Popup_N.png") over the puppy with the thing it shows
// ("..._N.png") on screen: where that thing is and the mouth it goes to.
std::optional<std::pair<Vec2, Vec2>> wish(Scene* scene);

// The topmost picture under a point, as drawn: {"type", "file", "box"}, or
// null.
nlohmann::json whatIsAt(Scene* scene, Vec2 at);

}  // namespace pc::cli
