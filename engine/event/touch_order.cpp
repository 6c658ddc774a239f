/*
 * Orders touch listeners so that those on the node drawn last come first. frontToBack() collects
 * the draw order, indexes it by node in a hash table, then ranks each listener through that table
 * and places it with a counting sort, so the cost grows with nodes plus listeners. The buffers are
 * members overwritten by each call, so one object cannot serve two overlapping calls.
 */
#include "engine/event/touch_order.h"

#include <functional>

#include "engine/event/event_hub.h"
#include "engine/scene/node.h"

namespace pc {
namespace {
size_t slotOf(const Node* n, size_t mask) {
    return (std::hash<const Node*>{}(n) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}
}  // namespace

void TouchOrder::indexDrawOrder() {
    // A power of two lets mask_ replace a modulo. At least twice the node count (10 nodes give 32
    // slots) keeps some slots empty, and rankOf() relies on an empty slot to end its probe for an
    // absent node.
    size_t cap = 16;
    while (cap < draw_.size() * 2) cap <<= 1;
    slots_.assign(cap, {nullptr, 0});
    mask_ = cap - 1;
    for (size_t i = 0; i < draw_.size(); ++i) {
        size_t s = slotOf(draw_[i], mask_);
        while (slots_[s].first) s = (s + 1) & mask_;
        slots_[s] = {draw_[i], static_cast<uint32_t>(i)};
    }
}

uint32_t TouchOrder::rankOf(const Node* n) const {
    for (size_t s = slotOf(n, mask_);; s = (s + 1) & mask_) {
        if (slots_[s].first == n) return slots_[s].second;
        if (!slots_[s].first) return kAbsent;
    }
}

std::vector<Ptr<TouchListener>> TouchOrder::frontToBack(Node* root,
                                                        const std::vector<Ptr<TouchListener>>& listeners) {
    draw_.clear();
    root->collectDrawOrder(draw_);
    indexDrawOrder();
    // A counting sort on the reversed draw index: stable, so listeners of
    // one node stay in the order they were added.
    const size_t n = draw_.size();
    starts_.assign(n + 1, 0);
    ranks_.resize(listeners.size());
    for (size_t i = 0; i < listeners.size(); ++i) {
        uint32_t r = rankOf(listeners[i]->getNode());
        // Reverses the draw index: of 5 nodes, the last drawn has index 4 and gets rank 0.
        ranks_[i] = r == kAbsent ? kAbsent : static_cast<uint32_t>(n - 1 - r);
        // Counting one place higher makes the prefix sum below turn starts_[r] into the first
        // output position of rank r.
        if (r != kAbsent) ++starts_[ranks_[i] + 1];
    }
    for (size_t b = 1; b <= n; ++b) starts_[b] += starts_[b - 1];
    std::vector<Ptr<TouchListener>> out(starts_[n]);
    for (size_t i = 0; i < listeners.size(); ++i)
        if (ranks_[i] != kAbsent) out[starts_[ranks_[i]]++] = listeners[i];
    return out;
}

}  // namespace pc
