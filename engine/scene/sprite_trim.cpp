#include "engine/scene/sprite_trim.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/texture.h"

namespace pc {
namespace {

constexpr int kGrid = 32;  // trim cells a side, over the sprite's quad
// More corners mean more vertices and triangles, which cost a software
// rasteriser as much as the fragments they save on small pictures: trim only
// where it leaves out this many texels, and cut a corner only where that
// corner alone does.
constexpr float kMinSavedTexels = 4096;
constexpr float kMinCornerTexels = 1024;

// Whether the texture has ink within the uv rectangle (grown by one texel).
bool inked(const Texture& t, float u0, float v0, float u1, float v1) {
    const int cols = t.coverageCols(), rows = t.coverageRows();
    const float du = 1.f / static_cast<float>(t.width()), dv = 1.f / static_cast<float>(t.height());
    auto cell = [](float f, int n) { return std::clamp(static_cast<int>(std::floor(f * static_cast<float>(n))), 0, n - 1); };
    const int x0 = cell(u0 - du, cols), x1 = cell(u1 + du, cols);
    const int y0 = cell(v0 - dv, rows), y1 = cell(v1 + dv, rows);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (t.coverage()[static_cast<size_t>(y) * cols + x]) return true;
    return false;
}

}  // namespace

Vertex quadPoint(const Vertex (&q)[4], Vec2 st) {
    const float s = st.x, t = st.y;
    const float a = (1 - s) * (1 - t), b = s * (1 - t), c = (1 - s) * t, d = s * t;
    Vertex v = q[0];
    v.x = a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x;
    v.y = a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y;
    v.u = a * q[0].u + b * q[1].u + c * q[2].u + d * q[3].u;
    v.v = a * q[0].v + b * q[1].v + c * q[2].v + d * q[3].v;
    return v;
}

TrimShape trimShape(const Texture& texture, const Vertex (&quad)[4]) {
    TrimShape out;
    if (texture.coverage().empty() || texture.width() <= 0 || texture.height() <= 0) return out;
    // Texels a trim cell covers: the quad's texture extent over the grid.
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float cellTexels = (std::abs(quad[1].u - quad[0].u) * tw * std::abs(quad[2].v - quad[0].v) * th +
                              std::abs(quad[2].u - quad[0].u) * tw * std::abs(quad[1].v - quad[0].v) * th) /
                             (kGrid * kGrid);
    if (cellTexels * kGrid * kGrid < 2 * kMinSavedTexels) return out;  // too small to be worth a look
    bool ink[kGrid][kGrid];
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            Vertex a = quadPoint(quad, Vec2(static_cast<float>(i) / kGrid, static_cast<float>(j) / kGrid));
            Vertex b = quadPoint(quad, Vec2(static_cast<float>(i + 1) / kGrid, static_cast<float>(j + 1) / kGrid));
            ink[j][i] = inked(texture, std::min(a.u, b.u), std::min(a.v, b.v), std::max(a.u, b.u), std::max(a.v, b.v));
            if (!ink[j][i]) continue;
            x0 = std::min(x0, i), y0 = std::min(y0, j), x1 = std::max(x1, i + 1), y1 = std::max(y1, j + 1);
        }
    if (x1 < 0) return out;  // no ink at all: the plain quad draws nothing either
    // The largest corner cut (legs k cells) that reaches no inked cell.
    int bl = INT_MAX, br = INT_MAX, tr = INT_MAX, tl = INT_MAX;
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            if (!ink[j][i]) continue;
            bl = std::min(bl, (i - x0) + (j - y0));
            br = std::min(br, (x1 - i - 1) + (j - y0));
            tr = std::min(tr, (x1 - i - 1) + (y1 - j - 1));
            tl = std::min(tl, (i - x0) + (y1 - j - 1));
        }
    const int most = std::min(x1 - x0, y1 - y0) / 2;  // cuts never meet: the shape stays convex
    auto corner = [&](int k) {
        k = std::min(k, most);
        return static_cast<float>(k * k) / 2 * cellTexels >= kMinCornerTexels ? k : 0;
    };
    bl = corner(bl), br = corner(br), tr = corner(tr), tl = corner(tl);
    const float kept = static_cast<float>((x1 - x0) * (y1 - y0)) -
                       static_cast<float>(bl * bl + br * br + tr * tr + tl * tl) / 2;
    if ((kGrid * kGrid - kept) * cellTexels < kMinSavedTexels) return out;
    const int pts[8][2] = {{x0 + bl, y0}, {x1 - br, y0}, {x1, y0 + br}, {x1, y1 - tr},
                           {x1 - tr, y1}, {x0 + tl, y1}, {x0, y1 - tl}, {x0, y0 + bl}};
    for (const auto& p : pts) {
        Vec2 st(static_cast<float>(p[0]) / kGrid, static_cast<float>(p[1]) / kGrid);
        if (out.count > 0 && out.st[out.count - 1] == st) continue;
        if (out.count > 0 && out.st[0] == st) continue;
        out.st[out.count++] = st;
    }
    if (out.count < 3) out.count = 0;
    return out;
}

}  // namespace pc
