#include "tools/puppycare/hint_follower.h"

namespace pc::cli {
namespace {
// How long a child keeps its finger on a thing to see what it does.
constexpr double kLookSeconds = 1.0;
// A tool remembered this near the place pointed at is that place itself.
constexpr float kSamePlace = 60;
// Tries at one hint before the child may turn to another one shown.
constexpr int kStubborn = 3;
}  // namespace

void HintFollower::forget() {
    last_.reset();
    attempts_ = 0;
    source_.reset();
}

const Hint& HintFollower::pick(const std::vector<Hint>& hints) {
    if (last_ && attempts_ < kStubborn)
        for (const Hint& h : hints)
            if (h.same(*last_)) return h;
    return hints[static_cast<size_t>(rng_.range(0, static_cast<int>(hints.size()) - 1))];
}

const char* HintFollower::follow(const std::vector<Hint>& hints, bool cameToSomething) {
    const Hint h = pick(hints);
    attempts_ = last_ && h.same(*last_) && !cameToSomething ? attempts_ + 1 : 0;
    last_ = h;
    switch (h.kind) {
        case HintKind::Tap: return tapHint(h);
        case HintKind::Drag:
            finger_.drag(h.from, h.to, attempts_ > 0);
            return attempts_ > 0 ? "drag and rub" : "drag";
        case HintKind::Rub: finger_.rub(h.from, h.to); return "rub";
        case HintKind::Arrow:
        case HintKind::Ring: return pointedAt(h);
    }
    return "";
}

std::optional<HintFollower::Seen> HintFollower::somethingNew(const Hint& h) const {
    for (const Hint& other : eyes_.hints())
        if (!other.same(h) && other.target().distance(h.target()) > kSamePlace) return Seen{other, other.target()};
    if (noticing_.appeared)
        if (std::optional<Vec2> place = noticing_.appeared(finger_.lastPoint())) return Seen{std::nullopt, *place};
    return std::nullopt;
}

const char* HintFollower::carry(const Seen& seen) {
    if (seen.hint && seen.hint->kind == HintKind::Rub) {
        finger_.rub(seen.hint->from, seen.hint->to, true);
        return "press, look, rub where the hand rubs";
    }
    if (seen.hint && seen.hint->kind == HintKind::Drag) {
        finger_.drag(finger_.lastPoint(), seen.hint->from, false, true, false);
        finger_.drag(seen.hint->from, seen.hint->to, true, true);
        return "press, look, along the hand's way";
    }
    finger_.drag(finger_.lastPoint(), seen.place, true, true);
    return "press, look, take it there";
}

const char* HintFollower::tapHint(const Hint& h) {
    source_ = h.target();
    if (attempts_ % 2 == 0) {
        finger_.tap(h.target());
        return "tap";
    }
    if (noticing_.mark) noticing_.mark();
    auto look = [&] {
        if (somethingNew(h)) return ChildFinger::Look::Found;
        return eyes_.puzzling() ? ChildFinger::Look::Watching : ChildFinger::Look::Nothing;
    };
    if (!finger_.pressAndLook(h.target(), kLookSeconds, look)) return "press and look";
    std::optional<Seen> seen = somethingNew(h);
    return seen ? carry(*seen) : "press and look";
}

const char* HintFollower::pointedAt(const Hint& h) {
    const bool even = attempts_ % 2 == 0;
    if (source_ && source_->distance(h.target()) > kSamePlace) {
        // The tool the last tap hint showed, taken where this one points.
        if (!even) {
            finger_.tap(h.target());
            return "tap";
        }
        finger_.drag(*source_, h.target(), true);
        return "bring the tool";
    }
    if (even) {
        finger_.tap(h.target());
        return "tap";
    }
    // Nothing came of a tap, and nothing is in hand: rub the place itself.
    finger_.rub(h.target() - Vec2(20, 0), h.target() + Vec2(20, 0));
    return "rub";
}

}  // namespace pc::cli
