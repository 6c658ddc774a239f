// What a child does when it sees a hint: the hand's tap, drag or rub, with
// its own finger. When a try comes to nothing and the same hint shows again,
// the child tries a little differently, as children do:
//   - a tap hint: a plain tap first; then it presses there and keeps the
//     finger down a moment, and if something new appears meanwhile (an
//     arrow, a ring, a hand elsewhere, an outline that lights up: what was
//     picked up goes there) it drags there and rubs;
//   - a drag hint: the drag, then the drag with a rub at its end;
//   - a rub hint: rubbing between the hand's two ends;
//   - an arrow or a ring: what the last tap hint showed (the tool) dragged
//     there and rubbed, taking turns with a plain tap on it.
// With several hints shown at once it picks one of them.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "tools/puppycare/child_finger.h"
#include "tools/puppycare/hint_watch.h"

namespace pc::cli {

class HintFollower {
public:
    // What the child notices besides hints while it holds a thing
    // (screen_changes.h): `mark` as the finger goes down, then `appeared`
    // with the finger's point. Either may be empty.
    struct Noticing {
        std::function<void()> mark;
        std::function<std::optional<Vec2>(Vec2)> appeared;
    };

    HintFollower(Random& rng, ChildFinger& finger, const HintWatch& eyes, Noticing noticing = {})
        : rng_(rng), finger_(finger), eyes_(eyes), noticing_(std::move(noticing)) {}

    // Follows one of `hints` (not empty). `cameToSomething`: the last try
    // made progress, so a hint seen again is a new step, tried afresh.
    // Returns what the finger did, in a word or two.
    const char* follow(const std::vector<Hint>& hints, bool cameToSomething);
    // A new scene: nothing remembered.
    void forget();
    // The hint followed last (null before the first).
    const Hint* lastFollowed() const { return last_ ? &*last_ : nullptr; }
    // Tries in a row at that hint with nothing coming of them.
    int attempts() const { return attempts_; }

private:
    const Hint& pick(const std::vector<Hint>& hints);
    const char* tapHint(const Hint& h);
    const char* pointedAt(const Hint& h);
    // While the finger is down: a hint other than `h` has appeared, or a
    // picture has come up away from the finger.
    struct Seen {
        std::optional<Hint> hint;
        Vec2 place;
    };
    std::optional<Seen> somethingNew(const Hint& h) const;
    // With the finger down on a thing it picked up: take it where `seen` says.
    const char* carry(const Seen& seen);

    Random& rng_;
    ChildFinger& finger_;
    const HintWatch& eyes_;
    Noticing noticing_;
    std::optional<Hint> last_;
    int attempts_ = 0;
    std::optional<Vec2> source_;  // where the last tap hint pointed
};

}  // namespace pc::cli
