/*
 * Answers what a child could see in a scene by searching its node tree for picture file names.
 * Nearly every lookup rests on seenOnScreen, which decides whether a node counts as visible, and
 * shownPicture builds on it to find one named picture. The button, hub and wish lookups add their
 * own conditions to these two. Nothing is remembered between calls, so each answer holds for the
 * scene as it stands, and a null scene or no match gives an empty result that the caller must
 * check.
 */
#include "tools/puppycare/child_sight.h"

#include "activities/bath/p_hand_indication.h"
#include "common/hand_indication.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "screens/exit_popup_ad_view.h"
#include "tools/puppycare/on_screen.h"
#include "tools/puppycare/tree_dump.h"

namespace pc::cli {
namespace {

// Buttons that lead away from play: the child does not choose them when it
// looks for something to touch (it goes home only on purpose).
bool leadsAway(const std::string& picture) {
    // Whole file names are compared, and only touchables asks. shownPicture still finds these
    // buttons, which is how goHome reaches the home button on purpose.
    return picture == "Trelli_btn_level.png" || picture == "Trelli_btn_home.png" ||
           picture == "Trelli_btn_moregames.png" || picture == "Loading_Screen_More_Games_Button.png" ||
           picture == "exit_popup_More.png" || picture == "Ad_frame_New.png";
}

bool isHintOverlay(const Node* n) {
    return dynamic_cast<const Hand_Indication*>(n) || dynamic_cast<const PHand_Indication*>(n);
}

// The walk starts at the node itself, so the overlay counts as well as everything below it.
bool insideHintOverlay(const Node* n) {
    for (; n; n = n->getParent())
        if (isHintOverlay(n)) return true;
    return false;
}

}  // namespace

bool seenOnScreen(const Node* n) {
    // A node still fading in is not seen until its displayed opacity reaches 100.
    if (!shownOnScreen(n) || n->getDisplayedOpacity() < 100) return false;
    Rect b = n->getWorldBoundingBox();
    // The middle must be on the screen, since that is where middleOf sends the finger; a picture
    // with only an edge showing does not count.
    return b.size.width > 0 && b.size.height > 0 && kScreen.containsPoint(Vec2(b.midX(), b.midY()));
}

Node* shownPicture(Scene* scene, const std::string& picture) {
    std::vector<Node*> found;
    if (scene)
        collectNodes(scene, [&](Node* n) { return n->resourceName() == picture && seenOnScreen(n); }, found);
    return found.empty() ? nullptr : found.front();
}

Vec2 middleOf(const Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

// The nodes are plain pointers into the live scene, so take names and positions before a touch
// that may replace it.
std::vector<Node*> touchables(Scene* scene) {
    std::vector<Node*> out;
    if (!scene) return out;
    collectNodes(scene,
                 [](Node* n) {
                     if (n->resourceName().empty() || leadsAway(n->resourceName()) || !seenOnScreen(n) ||
                         insideHintOverlay(n))
                         return false;
                     Rect b = n->getWorldBoundingBox();
                     // Leaves out specks and backdrops: the area limit is about 235,930, so a 480
                     // by 480 picture (230,400) stays and a 500 by 500 one (250,000) goes.
                     return b.size.width >= 24 && b.size.height >= 24 &&
                            b.size.width * b.size.height < 0.3f * 768 * 1024;
                 },
                 out);
    return out;
}

Node* shownNextButton(Scene* scene) { return shownPicture(scene, "Trelli_btn_next.png"); }

Node* popupButton(Scene* scene, const std::string& picture) {
    std::vector<Node*> found;
    if (scene)
        collectNodes(scene,
                     [&](Node* n) {
                         if (n->resourceName() != picture || !seenOnScreen(n)) return false;
                         // The same picture outside the exit popup is not its button, so one of
                         // the ancestors must be the popup view.
                         for (const Node* up = n->getParent(); up; up = up->getParent())
                             if (dynamic_cast<const Exit_PopUp_Ad_View*>(up)) return true;
                         return false;
                     },
                     found);
    return found.empty() ? nullptr : found.front();
}

bool exitPopupOpen(Scene* scene) { return popupButton(scene, "exit_popup_no_button.png") != nullptr; }

Node* playButton(Scene* scene, const std::string& screen) {
    if (screen == "lodingscreen") {
        // The play button slides in when the bar is full.
        Node* play = shownPicture(scene, "Loading_Screen_Play_Button.png");
        // While it has actions running or its box's origin is off the screen, the button counts as
        // absent, and ChildMoves::next waits instead of tapping a moving target.
        if (play && play->getNumberOfRunningActions() == 0 && kScreen.containsPoint(play->getWorldBoundingBox().origin))
            return play;
        return nullptr;
    }
    if (screen == "MainScreen") return shownPicture(scene, "MS_Play.png");
    return nullptr;
}

Node* hubFrame(Scene* scene, int level) { return shownPicture(scene, "LSV_Frame_" + std::to_string(level) + ".png"); }

std::optional<Vec2> puppyMouth(Scene* scene) {
    std::vector<Node*> puppies;
    if (scene) collectNodes(scene, [](Node* n) { return n->resourceName() == "Dog.json" && shownOnScreen(n); }, puppies);
    for (Node* n : puppies) {
        auto* dog = dynamic_cast<SkeletonAnimation*>(n);
        Slot* mouth = dog ? dog->findSlot("mouth") : nullptr;
        const RegionAttachment* picture = mouth ? mouth->shownAttachment() : nullptr;
        if (!picture) continue;
        Vec2 mid;
        // The mean of the four corners, in the bone's space; the bone's world transform takes it
        // to the skeleton node's space, and the node then to the scene's.
        for (const Vec2& c : picture->corners) mid += c * 0.25f;
        Vec2 inNode = dog->getBones()[static_cast<size_t>(mouth->data->bone)].world.apply(mid);
        return dog->convertToWorldSpace(inNode);
    }
    return std::nullopt;
}

std::optional<std::pair<Vec2, Vec2>> wish(Scene* scene) {
    if (!scene) return std::nullopt;
    std::vector<Node*> bubbles;
    collectNodes(scene, [](Node* n) { return n->resourceName().find("_Popup_") != std::string::npos && seenOnScreen(n); },
                 bubbles);
    for (Node* b : bubbles) {
        // Still growing or shrinking: not asked yet, or asked no more.
        if (b->getNumberOfRunningActions() != 0) continue;
        const std::string& file = b->resourceName();
        const size_t at = file.find("_Popup_");
        // The bubble's name gives the thing's: "Cake_Popup_2.png" would ask for "Cake_2.png", as
        // the 7 characters of "_Popup_" become one underscore.
        const std::string wanted = file.substr(0, at) + "_" + file.substr(at + 7);
        Node* thing = shownPicture(scene, wanted);
        std::optional<Vec2> mouth = puppyMouth(scene);
        // A bubble whose thing is not in sight is passed over, so a later one may still be
        // granted.
        if (!thing || !mouth) continue;
        return std::make_pair(middleOf(thing), *mouth);
    }
    return std::nullopt;
}

nlohmann::json whatIsAt(Scene* scene, Vec2 at) {
    if (!scene) return nullptr;
    std::vector<Node*> order;
    scene->collectDrawOrder(order);
    // Backwards through the draw order, so the picture drawn last, on top, is met first. Boxes are
    // compared, not pixels, so a transparent corner still counts as a hit.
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
