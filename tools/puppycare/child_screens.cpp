// The child player between activities (splash, title, hub, loading screen,
// exit popup) and what it sees on screen: the things it may touch and what
// a touch landed on.
#include <algorithm>

#include "activities/bath/p_hand_indication.h"
#include "common/hand_indication.h"
#include "engine/event/key.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/scene/stage.h"
#include "tools/puppycare/child_session.h"
#include "tools/puppycare/child_trace.h"
#include "tools/puppycare/on_screen.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/tree_dump.h"

namespace pc::cli {
namespace {

constexpr int kActivities = 8;
// Buttons that lead away from play: the child does not choose them when it
// looks for something to touch (it goes home only on purpose).
bool leadsAway(const std::string& picture) {
    return picture == "Trelli_btn_level.png" || picture == "Trelli_btn_home.png" ||
           picture == "Trelli_btn_moregames.png" || picture == "Loading_Screen_More_Games_Button.png" ||
           picture == "exit_popup_More.png" || picture == "Ad_frame_New.png";
}

bool isHintOverlay(const Node* n) {
    return dynamic_cast<const Hand_Indication*>(n) || dynamic_cast<const PHand_Indication*>(n);
}

bool insideHintOverlay(const Node* n) {
    for (; n; n = n->getParent())
        if (isHintOverlay(n)) return true;
    return false;
}

// A thing the child can see: shown, not faded out, its middle on the screen.
bool seen(const Node* n) {
    if (!shownOnScreen(n) || n->getDisplayedOpacity() < 100) return false;
    Rect b = n->getWorldBoundingBox();
    return b.size.width > 0 && b.size.height > 0 && kScreen.containsPoint(Vec2(b.midX(), b.midY()));
}

template <class Pred>
void collect(Node* n, const Pred& pred, std::vector<Node*>& out) {
    if (!n->isVisible()) return;
    if (pred(n)) out.push_back(n);
    for (const auto& c : n->getChildren()) collect(c.get(), pred, out);
}

// The panel strip at the top (home, next): stray touches keep below it, and
// below the home button wherever the banner has moved it.
constexpr float kPanelStrip = 820;
constexpr float kBelowHome = 10;

}  // namespace

Node* ChildSession::shown(const std::string& picture) const {
    std::vector<Node*> found;
    if (Scene* s = scene()) collect(s, [&](Node* n) { return n->resourceName() == picture && seen(n); }, found);
    return found.empty() ? nullptr : found.front();
}

Node* ChildSession::shownNextButton() const { return shown("Trelli_btn_next.png"); }

void ChildSession::tapNode(Node* n) {
    Rect b = n->getWorldBoundingBox();
    finger_.tap(Vec2(b.midX(), b.midY()));
}

bool ChildSession::betweenActivities(const std::string& screen) {
    if (screen == "lodingscreen") {
        // The play button slides in when the bar is full.
        Node* play = shown("Loading_Screen_Play_Button.png");
        if (play && play->getNumberOfRunningActions() == 0 && kScreen.containsPoint(play->getWorldBoundingBox().origin))
            tapNode(play);
        frames(30);
        return true;
    }
    if (screen == "MainScreen") {
        frames(60);
        if (Node* play = shown("MS_Play.png")) tapNode(play);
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
    while (level <= kActivities && played_.count(level)) ++level;
    if (level > kActivities) {
        nothingLeft_ = true;
        return;
    }
    if (Node* frame = shown("LSV_Frame_" + std::to_string(level) + ".png")) {
        tapNode(frame);
        frames(60);
    }
}

bool ChildSession::popupOpen() { return shown("exit_popup_no_button.png") != nullptr; }

// The popup opened by itself (a touch on home): the child wants to play on.
void ChildSession::answerPopup() {
    if (Node* no = shown("exit_popup_no_button.png")) tapNode(no);
    frames(30);
}

// Giving up: home, and yes in the popup.
void ChildSession::goHome() {
    if (Node* yes = shown("exit_popup_yes_button.png")) {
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

// What a child would take for something to touch: pictures it can see,
// neither the whole background nor a speck, not the hints themselves, and
// not the buttons that leave.
std::vector<Node*> ChildSession::touchables() const {
    std::vector<Node*> out;
    Scene* s = scene();
    if (!s) return out;
    collect(s,
            [](Node* n) {
                if (n->resourceName().empty() || leadsAway(n->resourceName()) || !seen(n) || insideHintOverlay(n))
                    return false;
                Rect b = n->getWorldBoundingBox();
                return b.size.width >= 24 && b.size.height >= 24 && b.size.width * b.size.height < 0.3f * 768 * 1024;
            },
            out);
    return out;
}

// Where the puppy's mouth is drawn: the middle of its skeleton's mouth
// picture, on screen.
std::optional<Vec2> ChildSession::puppyMouth() const {
    std::vector<Node*> puppies;
    if (Scene* s = scene())
        collect(s, [](Node* n) { return n->resourceName() == "Dog.json" && shownOnScreen(n); }, puppies);
    for (Node* n : puppies) {
        auto* dog = dynamic_cast<SkeletonAnimation*>(n);
        Slot* mouth = dog ? dog->findSlot("mouth") : nullptr;
        const RegionAttachment* picture = mouth ? mouth->shownAttachment() : nullptr;
        if (!picture) continue;
        Vec2 mid;
        for (const Vec2& c : picture->corners) mid += c * 0.25f;
        Vec2 inNode = dog->getBones()[static_cast<size_t>(mouth->data->bone)].world.apply(mid);
        return dog->convertToWorldSpace(inNode);
    }
    return std::nullopt;
}

// A wish bubble ("..._Popup_N.png") over the puppy, with the thing it shows
// ("..._N.png") on screen: a child takes that thing to the puppy's mouth.
std::optional<std::pair<Vec2, Vec2>> ChildSession::wish() const {
    Scene* s = scene();
    if (!s) return std::nullopt;
    std::vector<Node*> bubbles;
    collect(s, [](Node* n) { return n->resourceName().find("_Popup_") != std::string::npos && seen(n); }, bubbles);
    for (Node* b : bubbles) {
        // Still growing or shrinking: not asked yet, or asked no more.
        if (b->getNumberOfRunningActions() != 0) continue;
        const std::string& file = b->resourceName();
        const size_t at = file.find("_Popup_");
        const std::string wanted = file.substr(0, at) + "_" + file.substr(at + 7);
        Node* thing = shown(wanted);
        std::optional<Vec2> mouth = puppyMouth();
        if (!thing || !mouth) continue;
        Rect t = thing->getWorldBoundingBox();
        return std::make_pair(Vec2(t.midX(), t.midY()), *mouth);
    }
    return std::nullopt;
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

// The topmost picture under a point, as drawn.
nlohmann::json ChildSession::whatIsAt(Vec2 at) const {
    Scene* s = scene();
    if (!s) return nullptr;
    std::vector<Node*> order;
    s->collectDrawOrder(order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* n = *it;
        if (n->resourceName().empty() || insideHintOverlay(n) || !shownOnScreen(n) || n->getDisplayedOpacity() == 0)
            continue;
        Rect b = n->getWorldBoundingBox();
        if (!b.containsPoint(at)) continue;
        return {{"type", n->typeName()},
                {"file", n->resourceName()},
                {"box", {number(b.minX()), number(b.minY()), number(b.size.width), number(b.size.height)}}};
    }
    return nullptr;
}

}  // namespace pc::cli
