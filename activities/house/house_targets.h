// What a child can touch in the house, as targets of nearest_target.h: a
// picture's box grown to a child's floor, or the child's square about a
// laid-out point, collected per stage so that the nearer one takes a touch.
#pragma once

#include <vector>

#include "common/nearest_target.h"

namespace pc {
class Node;
}

namespace pc::game::house {

// Shown with a box of its own (a picture still popping up from scale 0 has
// none, and takes no touch).
bool shown(const Node* n);
// A picture as a target: its box grown to a child's floor about its middle.
Target targetOf(const Node* n);
// A laid-out point as a target: the child's square about it.
Target targetAt(Vec2 point);

// The targets of a stage, each standing for an item of its table.
class Candidates {
public:
    void add(int item, const Target& t);
    // The item whose window takes `p`, the nearest where windows overlap;
    // -1 for none.
    int at(Vec2 p) const;

private:
    std::vector<Target> targets_;
    std::vector<int> items_;
};

}  // namespace pc::game::house
