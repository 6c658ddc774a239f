#include "tools/puppycare/screen_changes.h"

#include <vector>

#include "activities/bath/p_hand_indication.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "tools/puppycare/on_screen.h"

namespace pc::cli {
namespace {

constexpr int kShown = 1, kAnimated = 2;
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
            int look = (n->getDisplayedOpacity() > 0 ? kShown : 0) | (n->getNumberOfRunningActions() ? kAnimated : 0);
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
        if (found || !(look & kShown) || b.containsPoint(finger)) return;
        const Vec2 mid(b.midX(), b.midY());
        if (mid.distance(finger) < kAway) return;
        auto it = before_.find(n);
        const int was = it == before_.end() ? 0 : it->second;
        // Newly shown, or newly animated while shown.
        if (!(was & kShown) || ((look & kAnimated) && !(was & kAnimated))) found = mid;
    });
    return found;
}

}  // namespace pc::cli
