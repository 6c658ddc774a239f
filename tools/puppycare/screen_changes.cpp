#include "tools/puppycare/screen_changes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "activities/bath/p_hand_indication.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "tools/puppycare/on_screen.h"

namespace pc::cli {
namespace {

constexpr int kShown = 1;
// A picture that came up this near the finger is in the child's hand.
constexpr float kHeld = 30;
// Smaller than this, or as big as the screen, it is not a place to go.
constexpr float kSmallest = 20;
constexpr float kLargest = 0.3f * 768 * 1024;

// The pictures that could be a place to go, with how they look now.
template <class Visit>
void eachPlace(Node* n, const Visit& visit) {
    if (!n->isVisible() || dynamic_cast<Hand_Indication*>(n) || dynamic_cast<PHand_Indication*>(n) ||
        dynamic_cast<ParticleSystem*>(n))
        return;
    // The control panel's buttons are not a place to take a thing to.
    if (!n->resourceName().empty() && n->resourceName().rfind("Trelli_btn_", 0) != 0) {
        Rect b = n->getWorldBoundingBox();
        const float area = b.size.width * b.size.height;
        if (b.size.width >= kSmallest && b.size.height >= kSmallest && area < kLargest &&
            kScreen.containsPoint(Vec2(b.midX(), b.midY()))) {
            int look = n->getDisplayedOpacity() > 0 ? kShown : 0;
            visit(n, look, b);
        }
    }
    for (const auto& c : n->getChildren()) eachPlace(c.get(), visit);
}

}  // namespace

void ScreenChanges::mark(Scene* scene) {
    before_.clear();
    if (scene) eachPlace(scene, [&](Node* n, int look, const Rect&) { before_[n] = look; });
}

std::optional<Vec2> ScreenChanges::appeared(Scene* scene, Vec2 finger) const {
    std::optional<Vec2> found;
    if (!scene) return found;
    eachPlace(scene, [&](Node* n, int look, const Rect& b) {
        // What came up at the finger is the thing it holds (a picked-up tool
        // may hang off to one side of it, its edge at the finger).
        const float dx = std::max({b.minX() - finger.x, 0.f, finger.x - b.maxX()});
        const float dy = std::max({b.minY() - finger.y, 0.f, finger.y - b.maxY()});
        if (found || !(look & kShown) || std::hypot(dx, dy) < kHeld) return;
        const Vec2 mid(b.midX(), b.midY());
        if (mid.distance(finger) < kAway) return;
        auto it = before_.find(n);
        const int was = it == before_.end() ? 0 : it->second;
        // Newly shown. (Newly moving is no sign: a panel sliding away moves
        // every thumbnail on it.)
        if (!(was & kShown)) found = mid;
    });
    return found;
}

}  // namespace pc::cli
