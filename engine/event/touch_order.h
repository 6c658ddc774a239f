// Touch order: who touch-began asks, and in what order. The front-most node
// comes first (the draw order reversed, global z included); several
// listeners on one node keep the order they were added in; listeners whose
// node is outside the tree are left out. The working buffers are kept from
// one touch to the next, so a dispatch through many listeners allocates
// only its result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace pc {

class Node;
class TouchListener;

class TouchOrder {
public:
    std::vector<Ptr<TouchListener>> frontToBack(Node* root, const std::vector<Ptr<TouchListener>>& listeners);

private:
    static constexpr uint32_t kAbsent = 0xffffffffu;
    void indexDrawOrder();
    uint32_t rankOf(const Node* n) const;

    std::vector<Node*> draw_;
    // Open-addressing table: node -> its index in draw_.
    std::vector<std::pair<const Node*, uint32_t>> slots_;
    size_t mask_ = 0;
    std::vector<uint32_t> ranks_, starts_;
};

}  // namespace pc
