// What a child notices while it holds a thing it has picked up: a picture
// that has just appeared (an outline showing where the piece goes, a place
// lighting up), away from its finger.
// mark() notes what the screen shows; appeared() names the first new one.
#pragma once

#include <optional>
#include <unordered_map>

#include "engine/core/math.h"

namespace pc {
class Node;
class Scene;
}  // namespace pc

namespace pc::cli {

class ScreenChanges {
public:
    void mark(Scene* scene);
    // The middle of something that came up since mark(), at least kAway
    // from `finger`; nothing when nothing did.
    std::optional<Vec2> appeared(Scene* scene, Vec2 finger) const;

    static constexpr float kAway = 60;

private:
    std::unordered_map<const Node*, int> before_;
};

}  // namespace pc::cli
