// The pieces of a tool tray activity (the doctor's panel, the teeth
// cleaning's tray): tools offered strictly one after another, a page of them
// popping in at a time, a locked tool greyed, a used one faded, a progress
// bar that drops in while a tool works, and the tool flying home when let go.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace pc {
class Node;
class Sprite;
class ProgressTimer;
}  // namespace pc
class Hand_Indication;

namespace pc::game::tray {

// The tray rises this long after the scene starts.
constexpr float kEnterDelay = 0.6f;
// Layout: the overlays (1..kOverlays), the control panel, the tool in hand.
constexpr int kOverlays = 6;
constexpr int kOverlayZ = 10;
constexpr int kPanelZ = 5;
constexpr int kToolZ = 5;
// A new page takes no touches for a moment and points at its tool after one
// second; its items pop in one after another, 0.24 s apart, for 0.24 s each.
constexpr float kPageTouchOff = 1.2f;
constexpr float kPageHint = 1.0f;
constexpr float kPopDelay = 0.24f;
constexpr float kItemPop = 0.24f;
// A finished tool unlocks the next one this long after, and turns the page
// this long after it was put away.
constexpr float kNextTool = 0.26f;
constexpr float kNextPage = 0.3f;
// A tool let go flies home in 0.25 s; its hint comes 0.2 s after.
constexpr float kHomeMove = 0.25f;
constexpr float kHomeHint = 0.2f;
// A hint arrow over a target shows after 0.2 s.
constexpr float kArrowDelay = 0.2f;
// Item colours and opacities: locked grey, a used tool faded.
constexpr Color3B kLocked{100, 100, 100};
constexpr std::uint8_t kUsed = 150;
// The spray's particles blink while it is in hand.
constexpr float kSprayBlink = 0.47f;
// The progress bar: parked above the screen, dropped in below the top edge.
constexpr Vec2 kBarOut{500, 1500};
constexpr Vec2 kBarIn{460, 900};

// In its own colours, not greyed: a tool that is unlocked.
bool isWhite(const Node* n);
// A tool on offer: opaque, unlocked and shown.
bool isOffered(const Sprite* s);
// Every item of a page gone: actions stopped, scale 0, hidden.
void hideItems(Sprite* const* items, int count);
// An item pops in after `delay` with the "Button_Scale.mp3" cue.
void popItem(Sprite* item, float delay);
// The bar drops in emptied, or goes back up filled; a bar already there stays.
void slideBarIn(Sprite* back, ProgressTimer* fill);
void slideBarOut(Sprite* back, ProgressTimer* fill);
// A hint arrow over `at` on `overlay`, endless.
void arrowHint(Hand_Indication* overlay, Vec2 at, float delay = kArrowDelay);

}  // namespace pc::game::tray
