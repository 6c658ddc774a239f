// The raster side of a drawing to colour: a map of which part covers each
// pixel, split into connected pieces, cleaned of pieces too small to colour,
// merged down to a count, and the distances the line art is drawn from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace pc::assetgen {

// One id per pixel, 0 = nothing (the paper).
struct PartMap {
    int width = 0, height = 0;
    std::vector<int32_t> id;
    int32_t at(int x, int y) const { return id[static_cast<size_t>(y) * width + x]; }
};

// Gives every 4-connected piece of equal non-zero ids an id of its own,
// 1..n in reading order of their first pixel; `from[i]` is the old id of
// new id i (index 0 unused). Returns n.
int splitConnected(PartMap& map, std::vector<int32_t>& from);

// The pixels with a 4-neighbour of another id (the picture's edge does not
// count): where the lines between parts run.
std::vector<uint8_t> edgePixels(const PartMap& map);

// The squared distance of every pixel to the nearest pixel that is set in
// `seeds` (exact Euclidean; infinity where there is none).
std::vector<float> squaredDistance(const std::vector<uint8_t>& seeds, int width, int height);

// For each pair of different ids (the smaller first) that touch, how many
// 4-neighbour pixel pairs they share; 0 (the paper) included.
std::map<std::pair<int32_t, int32_t>, int> sharedBorders(const PartMap& map);

// Renumbers ids so that those in use are 1..n, keeping their order; n.
int compact(PartMap& map);

// The cheapest one-to-one assignment of rows to columns of a square cost
// table (Hungarian method): result[row] = column.
std::vector<int> cheapestAssignment(const std::vector<std::vector<double>>& cost);

}  // namespace pc::assetgen
