// The child player between activities (splash, title, hub, loading screen,
// exit popup), going home, and its stray touches.
#include <algorithm>

#include "engine/event/key.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tools/puppycare/child_session.h"
#include "tools/puppycare/child_sight.h"
#include "tools/puppycare/child_trace.h"
#include "tools/puppycare/program.h"

namespace pc::cli {
namespace {

// The panel strip at the top (home, next): stray touches keep below it, and
// below the home button wherever the banner has moved it.
constexpr float kPanelStrip = 820;
constexpr float kBelowHome = 10;

}  // namespace

Node* ChildSession::shown(const std::string& picture) const { return shownPicture(scene(), picture); }

void ChildSession::tapNode(Node* n) { finger_.tap(middleOf(n)); }

bool ChildSession::betweenActivities(const std::string& screen) {
    if (screen == "lodingscreen") {
        if (Node* play = playButton(scene(), screen)) tapNode(play);
        frames(30);
        return true;
    }
    if (screen == "MainScreen") {
        frames(60);
        if (Node* play = playButton(scene(), screen)) tapNode(play);
        return true;
    }
    if (screen == "LevelScreen") {
        onHub();
        return true;
    }
    if (screen == "Loading_AD") {
        if (current_) endActivity();
        frames(30);
        return true;
    }
    return false;
}

// The hub: the next activity not played yet, in the hub's order.
void ChildSession::onHub() {
    if (current_) endActivity();
    if (static_cast<int>(done_.size()) >= asked_) return;
    frames(30);
    int level = 1;
    while (level <= kHubActivities && played_.count(level)) ++level;
    if (level > kHubActivities) {
        nothingLeft_ = true;
        return;
    }
    if (Node* frame = hubFrame(scene(), level)) {
        tapNode(frame);
        frames(60);
    }
}

// The popup opened by itself (a touch on home): the child wants to play on.
void ChildSession::answerPopup() {
    if (Node* no = popupButton(scene(), "exit_popup_no_button.png")) tapNode(no);
    frames(30);
}

// Giving up: home, and yes in the popup.
void ChildSession::goHome() {
    if (Node* yes = popupButton(scene(), "exit_popup_yes_button.png")) {
        tapNode(yes);
        frames(60);
        return;
    }
    if (Node* home = shown("Trelli_btn_level.png")) {
        tapNode(home);
    } else {
        // No home button to see: the phone's back key.
        p_->stage().queueKey(KeyCode::Back, true);
        frame();
        p_->stage().queueKey(KeyCode::Back, false);
        frame();
    }
    frames(60);
}

// A touch somewhere else: anywhere below the panel, away from every hint.
void ChildSession::stray() {
    float top = kPanelStrip;
    if (Node* home = shown("Trelli_btn_level.png")) top = std::min(top, home->getWorldBoundingBox().minY() - kBelowHome);
    Vec2 at;
    for (int tries = 0; tries < 10; ++tries) {
        at = Vec2(rng_.rangef(40, 728), rng_.rangef(40, top));
        bool clear = true;
        for (const Hint& h : eyes_.hints()) clear = clear && h.target().distance(at) > 80 && h.from.distance(at) > 80;
        if (clear) break;
    }
    ++strays_;
    finger_.touchAt(at);
    childTrace(now(), "a stray touch at (%.0f, %.0f)", at.x, at.y);
    frames(rng_.range(10, 40));
}

}  // namespace pc::cli
