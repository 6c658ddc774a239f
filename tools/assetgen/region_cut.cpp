/*
 * Works on a grid of part ids in which 0 is paper: cuts it into connected pieces, finds and counts
 * the borders between ids, measures distances to marked pixels, closes gaps in the numbering and
 * solves an assignment table. splitConnected and compact rewrite the map in place, while the
 * border functions only read it. edgePixels returns the row-by-row layout that squaredDistance
 * takes as seeds, so one can feed the other.
 */
#include "tools/assetgen/region_cut.h"

#include <algorithm>
#include <limits>

namespace pc::assetgen {

// Flood-fills with an explicit stack, so a large piece cannot exhaust the call stack. A non-zero
// entry in `out` doubles as the visited mark.
int splitConnected(PartMap& map, std::vector<int32_t>& from) {
    const int w = map.width, h = map.height;
    std::vector<int32_t> out(map.id.size(), 0);
    // Entry 0 stands for the paper, so the label pushed for piece n lands at index n.
    from.assign(1, 0);
    std::vector<int> stack;
    int next = 0;
    for (int start = 0; start < w * h; ++start) {
        if (map.id[start] == 0 || out[start] != 0) continue;
        const int32_t label = map.id[start];
        out[start] = ++next;
        from.push_back(label);
        stack.assign(1, start);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            const int x = p % w, y = p / w;
            const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& q : around) {
                if (q[0] < 0 || q[1] < 0 || q[0] >= w || q[1] >= h) continue;
                const int i = q[1] * w + q[0];
                if (out[i] == 0 && map.id[i] == label) {
                    // Numbered when pushed rather than when popped, so no pixel enters the stack
                    // twice.
                    out[i] = next;
                    stack.push_back(i);
                }
            }
        }
    }
    // The old ids have to stay until here, because the fill compares neighbours against them.
    map.id = std::move(out);
    return next;
}

// Both sides of a border are set, so the mark between two parts is two pixels wide. Paper counts
// as an id like the others.
std::vector<uint8_t> edgePixels(const PartMap& map) {
    const int w = map.width, h = map.height;
    std::vector<uint8_t> edge(map.id.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int32_t v = map.at(x, y);
            if ((x > 0 && map.at(x - 1, y) != v) || (x + 1 < w && map.at(x + 1, y) != v) ||
                (y > 0 && map.at(x, y - 1) != v) || (y + 1 < h && map.at(x, y + 1) != v))
                edge[static_cast<size_t>(y) * w + x] = 1;
        }
    return edge;
}

namespace {
constexpr float kFar = std::numeric_limits<float>::infinity();

// One line of the squared distance transform: the lower envelope of the
// parabolas rooted at the finite samples.
void distance1d(const float* f, float* d, int n, std::vector<int>& v, std::vector<double>& z) {
    v.assign(static_cast<size_t>(n), 0);
    z.assign(static_cast<size_t>(n) + 1, 0);
    auto meet = [&](int q, int p) {
        return ((f[q] + static_cast<double>(q) * q) - (f[p] + static_cast<double>(p) * p)) / (2.0 * (q - p));
    };
    int k = -1;
    for (int q = 0; q < n; ++q) {
        // An infinite sample has no parabola; letting two of them into meet() would give infinity
        // minus infinity.
        if (f[q] == kFar) continue;
        if (k < 0) {
            k = 0;
            v[0] = q;
            z[0] = -kFar;
            z[1] = kFar;
            continue;
        }
        // From s onwards the new parabola is the lower one. Zeros at 0 and 4 meet at (16 - 0) / 8
        // = 2.
        double s = meet(q, v[static_cast<size_t>(k)]);
        // A parabola whose stretch starts at or after s is hidden by the new one and dropped. z[0]
        // is minus infinity, so k cannot fall below 0 here.
        while (s <= z[static_cast<size_t>(k)]) {
            --k;
            s = meet(q, v[static_cast<size_t>(k)]);
        }
        ++k;
        v[static_cast<size_t>(k)] = q;
        z[static_cast<size_t>(k)] = s;
        z[static_cast<size_t>(k) + 1] = kFar;
    }
    if (k < 0) {
        std::fill(d, d + n, kFar);
        return;
    }
    int j = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<size_t>(j) + 1] < static_cast<double>(q)) ++j;
        const int p = v[static_cast<size_t>(j)];
        d[q] = static_cast<float>(static_cast<double>(q - p) * (q - p) + f[p]);
    }
}
}  // namespace

// Columns first, then rows over the column results, which adds dx² to the best dy². For a lone
// seed at (0,0), pixel (3,4) gets 16 from column 0 and ends as 9 + 16 = 25.
std::vector<float> squaredDistance(const std::vector<uint8_t>& seeds, int w, int h) {
    std::vector<float> d(seeds.size());
    for (size_t i = 0; i < seeds.size(); ++i) d[i] = seeds[i] ? 0.0f : kFar;
    std::vector<float> line(static_cast<size_t>(std::max(w, h))), out(line.size());
    std::vector<int> v;
    std::vector<double> z;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) line[y] = d[static_cast<size_t>(y) * w + x];
        distance1d(line.data(), out.data(), h, v, z);
        for (int y = 0; y < h; ++y) d[static_cast<size_t>(y) * w + x] = out[y];
    }
    for (int y = 0; y < h; ++y) {
        // distance1d still reads f while it writes d, so the row must go through `out`.
        distance1d(&d[static_cast<size_t>(y) * w], out.data(), w, v, z);
        std::copy(out.begin(), out.begin() + w, d.begin() + static_cast<long>(y) * w);
    }
    return d;
}

std::map<std::pair<int32_t, int32_t>, int> sharedBorders(const PartMap& map) {
    std::map<std::pair<int32_t, int32_t>, int> out;
    auto note = [&](int32_t a, int32_t b) {
        if (a != b) ++out[{std::min(a, b), std::max(a, b)}];
    };
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            // Looking only right and down meets each neighbouring pixel pair once.
            if (x + 1 < map.width) note(map.at(x, y), map.at(x + 1, y));
            if (y + 1 < map.height) note(map.at(x, y), map.at(x, y + 1));
        }
    return out;
}

// Ids index `to`, so they must not be negative. `to` first flags the ids in use, then holds their
// new numbers: 2, 5, 9 become 1, 2, 3.
int compact(PartMap& map) {
    int32_t top = 0;
    for (int32_t v : map.id) top = std::max(top, v);
    std::vector<int32_t> to(static_cast<size_t>(top) + 1, 0);
    for (int32_t v : map.id) to[static_cast<size_t>(v)] = v == 0 ? 0 : 1;
    int n = 0;
    for (size_t i = 1; i < to.size(); ++i)
        if (to[i]) to[i] = ++n;
    for (int32_t& v : map.id) v = to[static_cast<size_t>(v)];
    return n;
}

std::vector<int> cheapestAssignment(const std::vector<std::vector<double>>& cost) {
    // The classic O(n^3) potentials method, rows and columns counted from 1.
    const int n = static_cast<int>(cost.size());
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> u(n + 1, 0), v(n + 1, 0);
    std::vector<int> p(n + 1, 0), way(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        // p[j] is the row holding column j, 0 if free. Column 0 is a dummy that holds the row
        // being placed.
        p[0] = i;
        int j0 = 0;
        std::vector<double> minv(n + 1, inf);
        std::vector<char> used(n + 1, false);
        do {
            used[j0] = true;
            const int i0 = p[j0];
            double delta = inf;
            int j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j]) continue;
                const double cur = cost[i0 - 1][j - 1] - u[i0] - v[j];
                if (cur < minv[j]) {
                    minv[j] = cur;
                    way[j] = j0;
                }
                // Costs must be finite, so that each round finds an unused column to move to.
                if (minv[j] < delta) {
                    delta = minv[j];
                    j1 = j;
                }
            }
            for (int j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[p[j]] += delta;
                    v[j] -= delta;
                } else {
                    minv[j] -= delta;
                }
            }
            j0 = j1;
        } while (p[j0] != 0);
        // Walks back along `way`, shifting rows to make space. For costs {1,2},{1,5}, row 2 takes
        // column 1 and row 1 moves to column 2, for a total of 3 rather than 6.
        do {
            const int j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0);
    }
    std::vector<int> result(n, -1);
    for (int j = 1; j <= n; ++j)
        if (p[j] > 0) result[p[j] - 1] = j - 1;
    return result;
}

}  // namespace pc::assetgen
