/*
 * Hashes what the game shows into one number and remembers the numbers met in the running scene.
 * Each look computes a fingerprint; one not yet in the set moves the time of last progress.
 */
#include "tools/puppycare/progress_watch.h"

#include <cmath>
#include <string>

#include "activities/bath/p_hand_indication.h"
#include "app/globals_json.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tools/puppycare/on_screen.h"

namespace pc::cli {
namespace {

// FNV-1a, 64 bits: the same text, the same number, on every machine.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void add(const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // Marks the end of each text, so "ab" then "c" differs from "a" then "bc".
        h ^= 0xff;
        h *= 1099511628211ull;
    }
    void add(long v) { add(std::to_string(v)); }
};

bool isHintOverlay(const Node* n) {
    return dynamic_cast<const Hand_Indication*>(n) || dynamic_cast<const PHand_Indication*>(n);
}

void addTree(Fingerprint& f, Node* n) {
    if (!n->isVisible() || isHintOverlay(n)) return;
    f.add(n->typeName());
    f.add(n->resourceName());
    if (dynamic_cast<const ParticleSystem*>(n)) return;
    Color3B c = n->getColor();
    f.add((long)c.r << 16 | (long)c.g << 8 | c.b);
    f.add(kScreen.intersectsRect(n->getWorldBoundingBox()) ? 1 : 0);
    // Opacity 0..255 falls into steps 0..7. During an action it is left out, or a fade would pass
    // for progress.
    if (n->getNumberOfRunningActions() == 0) f.add(n->getOpacity() / 32);
    // The braces make the nesting count, not just the order of nodes.
    f.add("{");
    for (const auto& ch : n->getChildren()) addTree(f, ch.get());
    f.add("}");
}

long tens(float v) { return std::lround(v / 10); }

}  // namespace

uint64_t stateFingerprint(Stage& stage, const HintWatch& eyes) {
    Fingerprint f;
    for (const auto& s : stage.sceneStack()) f.add(s->screenName());
    f.add(pc::game::globalsJson().dump());
    for (const Hint& h : eyes.hints()) {
        f.add(hintKindName(h.kind));
        for (float v : {h.from.x, h.from.y, h.to.x, h.to.y}) f.add(tens(v));
    }
    if (Scene* s = stage.getRunningScene()) addTree(f, s);
    return f.h;
}

bool ProgressWatch::look(Stage& stage, const HintWatch& eyes) {
    Scene* scene = stage.getRunningScene();
    // A change of scene empties the set, so its first look is always progress.
    if (scene != scene_.get()) {
        scene_ = scene;
        seen_.clear();
    }
    state_ = stateFingerprint(stage, eyes);
    if (!seen_.insert(state_).second) return false;
    lastProgress_ = stage.time();
    return true;
}

}  // namespace pc::cli
