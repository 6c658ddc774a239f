// Sampling a key list at a time: the first key's value before it, the last
// key's after it, and between two keys the earlier key's curve (linear
// interpolation or a held value). Internal to engine/skeleton.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace pc {

inline float lerpValue(float a, float b, float f) { return a + (b - a) * f; }
inline Vec2 lerpValue(Vec2 a, Vec2 b, float f) { return {lerpValue(a.x, b.x, f), lerpValue(a.y, b.y, f)}; }
inline Color4F lerpValue(const Color4F& a, const Color4F& b, float f) {
    return {lerpValue(a.r, b.r, f), lerpValue(a.g, b.g, f), lerpValue(a.b, b.b, f), lerpValue(a.a, b.a, f)};
}

// Index of the last key at or before t (0 when t is before every key).
template <class Key>
size_t keyAt(const std::vector<Key>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// keys must not be empty.
template <class Key>
auto sampleKeys(const std::vector<Key>& keys, float t) -> decltype(keys.front().value) {
    size_t i = keyAt(keys, t);
    const Key& k = keys[i];
    if (t <= k.time || i + 1 == keys.size() || k.curve == Curve::Stepped) return k.value;
    const Key& n = keys[i + 1];
    float span = n.time - k.time;
    if (span <= 0) return n.value;
    return lerpValue(k.value, n.value, (t - k.time) / span);
}

inline int sampleAttachment(const std::vector<AttachmentKey>& keys, float t) {
    return keys[keyAt(keys, t)].attachment;
}

}  // namespace pc
