#include "tools/puppycare/hint_watch.h"

#include <optional>

#include "activities/bath/p_hand_indication.h"
#include "common/hand_indication.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "tools/puppycare/on_screen.h"

namespace pc::cli {
namespace {

// A hand that moves further than this in one frame was placed, not moved:
// the hints' glides take a second for at most the screen's height.
constexpr float kJump = 30;
// A hand that has moved this far from where it appeared is gliding.
constexpr float kGlide = 12;
// Coming back this far towards its start, it is on its way back (a rub).
constexpr float kTurn = 10;
// A jump that lands this near the glide's start begins the glide again.
constexpr float kSameStart = 15;
// A hand still within this for this long is tapping or blinking.
constexpr float kStill = 3;
constexpr double kStillFor = 0.4;
// A glide that rests this long at its end before the hand goes back to its
// start has shown the whole way (a glide cut short by a new hint has not).
constexpr double kRestsFor = 0.2;
// An arrow or ring on screen this long has been seen.
constexpr double kSeenFor = 0.3;
// A blink fades the hand to nothing for an instant: it is still there.
constexpr double kBlinkGap = 0.25;
// Overlays are looked for again every so many frames (scenes add them
// late, side games bring their own).
constexpr int kRescanFrames = 30;

enum class Role { Hand, Arrow, Ring };

Vec2 worldPosition(const Node* n) {
    const Node* parent = n->getParent();
    return parent ? parent->convertToWorldSpace(n->getPosition()) : n->getPosition();
}

bool onScreen(Vec2 p) { return kScreen.containsPoint(p); }

}  // namespace

const char* hintKindName(HintKind k) {
    switch (k) {
        case HintKind::Tap: return "tap";
        case HintKind::Drag: return "drag";
        case HintKind::Rub: return "rub";
        case HintKind::Arrow: return "arrow";
        case HintKind::Ring: return "ring";
    }
    return "?";
}

bool Hint::same(const Hint& o, float slack) const {
    return kind == o.kind && from.distance(o.from) <= slack && to.distance(o.to) <= slack;
}

struct HintWatch::Track {
    WeakPtr<Node> node;
    Role role = Role::Hand;
    bool shown = false;
    double lastOpaque = -1e9;
    double shownSince = 0;
    Vec2 prev;
    // The current glide (or stay): where it began, its farthest point.
    Vec2 start, far;
    float farDist = 0;
    Vec2 stillAt;
    double stillSince = 0;
    float lowestY = 0;  // an arrow's tip, at the bottom of its hop
    std::optional<Hint> meaning;

    void begin(Vec2 at, double now) {
        start = far = stillAt = at;
        farDist = 0;
        stillSince = now;
        lowestY = at.y;
    }
};

HintWatch::HintWatch() = default;
HintWatch::~HintWatch() = default;

void HintWatch::findOverlays(Scene* scene) {
    std::vector<Track> found;
    auto keep = [&](Node* sprite, Role role) {
        if (!sprite) return;
        for (auto& t : tracks_)
            if (t.node.get() == sprite) {
                found.push_back(std::move(t));
                return;
            }
        Track t;
        t.node = sprite;
        t.role = role;
        found.push_back(std::move(t));
    };
    std::vector<Node*> todo{scene};
    while (!todo.empty()) {
        Node* n = todo.back();
        todo.pop_back();
        if (auto* h = dynamic_cast<Hand_Indication*>(n)) {
            keep(h->hand, Role::Hand);
            keep(h->ring, Role::Ring);
            keep(h->arrow, Role::Arrow);
            continue;
        }
        if (auto* h = dynamic_cast<PHand_Indication*>(n)) {
            keep(h->hand, Role::Hand);
            keep(h->ring1, Role::Ring);
            keep(h->ring2, Role::Ring);
            keep(h->arrow, Role::Arrow);
            continue;
        }
        for (const auto& c : n->getChildren()) todo.push_back(c.get());
    }
    tracks_ = std::move(found);
}

void HintWatch::look(Stage& stage) {
    Scene* scene = stage.getRunningScene();
    if (scene != scene_.get()) {
        scene_ = scene;
        tracks_.clear();
        seen_.clear();
        framesToRescan_ = 0;
    }
    hints_.clear();
    puzzling_ = false;
    if (!scene) return;
    if (--framesToRescan_ <= 0) {
        findOverlays(scene);
        framesToRescan_ = kRescanFrames;
    }
    const double now = stage.time();
    for (auto& t : tracks_) {
        if (!t.node) continue;
        follow(t, now);
        if (!t.shown) continue;
        if (!t.meaning) {
            puzzling_ = true;
            continue;
        }
        hints_.push_back(*t.meaning);
        bool known = false;
        for (const auto& h : seen_) known = known || h.same(*t.meaning);
        if (!known) seen_.push_back(*t.meaning);
    }
}

void HintWatch::follow(Track& t, double now) {
    Node* n = t.node.get();
    const Vec2 at = worldPosition(n);
    if (n->getDisplayedOpacity() > 0) t.lastOpaque = now;
    const bool shown = shownOnScreen(n) && onScreen(at) && now - t.lastOpaque <= kBlinkGap;
    if (!shown) {
        t.shown = false;
        t.meaning.reset();
        return;
    }
    if (!t.shown) {
        t.shown = true;
        t.shownSince = now;
        t.meaning.reset();
        t.begin(at, now);
        t.prev = at;
    }
    auto understood = [&](HintKind kind, Vec2 from, Vec2 to) { t.meaning = Hint{kind, from, to, n}; };
    if (t.role != Role::Hand) {
        if (at.distance(t.prev) > kJump) {
            t.meaning.reset();
            t.begin(at, now);
            t.shownSince = now;
        }
        t.lowestY = std::min(t.lowestY, at.y);
        t.prev = at;
        if (now - t.shownSince < kSeenFor) return;
        if (t.role == Role::Ring)
            understood(HintKind::Ring, at, at);
        else
            understood(HintKind::Arrow, Vec2(at.x, t.lowestY), Vec2(at.x, t.lowestY));
        return;
    }
    if (at.distance(t.prev) > kJump) {
        // Placed: back at the start of a glide that rested at its end, the
        // glide was a drag; anywhere else, a new hint begins.
        if (t.farDist > kGlide && at.distance(t.start) < kSameStart && now - t.stillSince >= kRestsFor)
            understood(HintKind::Drag, t.start, t.prev);
        else if (!(t.meaning && t.meaning->kind == HintKind::Drag && at.distance(t.meaning->from) < kSameStart))
            t.meaning.reset();
        t.begin(at, now);
        t.prev = at;
        return;
    }
    t.prev = at;
    if (at.distance(t.stillAt) > kStill) {
        t.stillAt = at;
        t.stillSince = now;
    }
    const float d = at.distance(t.start);
    if (d > t.farDist) {
        t.farDist = d;
        t.far = at;
    }
    if (t.farDist > kGlide) {
        if (d < t.farDist - kTurn && !t.meaning) understood(HintKind::Rub, t.start, t.far);
        return;
    }
    if (now - t.stillSince >= kStillFor) understood(HintKind::Tap, t.stillAt, t.stillAt);
}

}  // namespace pc::cli
