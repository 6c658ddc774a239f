/*
 * Cuts line drawings into fillable regions and encodes them as PNGs: the ink alone, one white mask
 * per region, or the whole picture coloured in. The pieces are painted as part numbers on a grid
 * three times finer than the picture; small parts are joined until their count equals the listed
 * centres, then everything is reduced to picture pixels and each region matched to a centre.
 * setDrawings must run first, as it fills the shared table of sources. Each drawing is analysed
 * once, by the first thread that asks, while the others wait for that result.
 */
#include "tools/assetgen/drawing.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <sstream>

#include <cairo.h>

#include "tools/assetgen/art.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/region_cut.h"
#include "tools/assetgen/svg_parts.h"

namespace pc::assetgen {

namespace {

// The parts are found on a grid this many times finer than the picture, so
// that edges and lines come out smooth when it is brought back down.
constexpr int kFine = 3;
// A part a finger can fill has room for a disc this wide (picture pixels)
// inside its lines.
constexpr double kMinInnerRadius = 6.0;
// Half the line art's width, in picture pixels.
constexpr double kLineHalfWidth = 3.5;
const Rgb kLineColour = parseColor("#2b2b2b");

// One region's coverage of the picture's pixels, over the box it takes.
struct Region {
    // The box is half open: x1 and y1 lie one past the last pixel. Reads outside it give 0, so
    // callers may ask about any pixel of the drawing or beyond.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<uint8_t> alpha;  // (x1 - x0) x (y1 - y0), rows from the top
    Rgb colour;
    uint8_t at(int x, int y) const {
        if (x < x0 || y < y0 || x >= x1 || y >= y1) return 0;
        return alpha[static_cast<size_t>(y - y0) * (x1 - x0) + (x - x0)];
    }
};

// A drawing cut into its regions, in region order, and its line art.
struct Drawing {
    // `lines` holds one coverage byte per picture pixel, rows from the top. regions[k] and
    // centres[k] belong together once analyse has finished.
    int width = 0, height = 0;
    std::vector<uint8_t> lines;
    std::vector<Region> regions;
    std::vector<std::pair<int, int>> centres;  // picture pixels, region order
};

// The entry is borrowed from the manifest. `made` stays invalid until someone first asks for the
// drawing, and `failure` is filled in before the future becomes ready.
struct Source {
    const Entry* entry = nullptr;
    std::shared_future<std::shared_ptr<const Drawing>> made;
    std::string failure;
};

// Guards the table and the sources in it. It is held for lookups and updates but not during the
// analysis, so different drawings can be cut at the same time.
std::mutex g_mutex;
std::map<std::string, Source> g_sources;  // by the defining line's name

// Each number must end exactly where it should, the first at the comma and the second at the end
// of the text: "120,-45" is accepted, "120,-45x" and "1,2,3" are not.
bool parsePair(const std::string& text, double& x, double& y) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    char* end = nullptr;
    x = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + comma) return false;
    y = std::strtod(text.c_str() + comma + 1, &end);
    return end && *end == '\0';
}

// ---- the parts the pieces draw --------------------------------------------

struct Canvas {
    // Sizes are in fine pixels, kFine times the picture's.
    int w, h;
    PartMap parts;
    // The paper's entry at index 0 makes the first part number 1, keeping ids and colour indexes
    // equal.
    std::vector<Rgb> colours{Rgb{1, 1, 1}};  // by part id; 0 = the paper
};

// Draws with `paint` into a clear mask of the canvas and gives the pixels
// it covers (at least half) to a new part.
template <class Paint>
bool addPart(Canvas& c, Rgb colour, Paint paint, std::string& why) {
    // A one-channel mask is enough, since only coverage matters. A part painted later takes over
    // the pixels it shares with earlier ones, so the order of the pieces decides what lies on top.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, c.w, c.h);
    cairo_t* cr = cairo_create(s);
    const bool ok = paint(cr, why);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(s);
    if (ok) {
        const int id = static_cast<int>(c.colours.size());
        c.colours.push_back(colour);
        const unsigned char* data = cairo_image_surface_get_data(s);
        // Rows may be padded, so they are stepped by the stride and not by the width.
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (data[y * stride + x] >= 128) c.parts.id[static_cast<size_t>(y) * c.w + x] = id;
    }
    cairo_surface_destroy(s);
    return ok;
}

bool drawPieces(const Entry& e, Canvas& c, std::string& why) {
    std::vector<ArtPiece> pieces;
    if (!parseArtPieces(e.field("drawing"), pieces, why)) return false;
    for (const ArtPiece& p : pieces) {
        // Without an area of its own a piece fills the picture less a 2% margin: at a width of 400
        // that is x = 8 and 384 wide, or 24 and 1152 after scaling to fine pixels.
        double box[4] = {e.width * 0.02, e.height * 0.02, e.width * 0.96, e.height * 0.96};
        if (p.area[2] > 0) std::copy(p.area, p.area + 4, box);
        for (double& v : box) v *= kFine;
        // A piece with `own` set becomes a single part. Otherwise its file is split and every fill
        // becomes a part, white where it names no colour.
        if (!p.own.empty()) {
            ArtPiece solid = p;
            auto paint = [&](cairo_t* cr, std::string& failure) {
                return drawArtPiece(cr, solid, box, p.color, failure);
            };
            if (!addPart(c, p.hasColor ? p.color : Rgb{1, 1, 1}, paint, why)) return false;
            continue;
        }
        std::vector<SvgPart> parts;
        if (!svgParts(p.file, parts, why)) return false;
        for (const SvgPart& part : parts) {
            auto paint = [&](cairo_t* cr, std::string& failure) {
                return drawSvgDocument(cr, part.document, p, box, failure);
            };
            if (!addPart(c, part.hasFill ? part.fill : Rgb{1, 1, 1}, paint, why)) return false;
        }
    }
    return true;
}

// ---- cleaning and counting -------------------------------------------------

// Ids joined into others: `into[a]` is where a went (itself when kept).
struct Joins {
    std::vector<int32_t> into;
    // Follows chains, as a part may be joined to one that is itself joined later. This ends only
    // if the joins form no cycle, which both callers ensure.
    int32_t find(int32_t a) const {
        while (into[static_cast<size_t>(a)] != a) a = into[static_cast<size_t>(a)];
        return a;
    }
    // Leaves gaps in the numbering, so compact must run before ids are used as a dense range
    // again.
    void apply(PartMap& m) {
        for (int32_t& v : m.id) v = find(v);
    }
};

// The neighbour `a` shares the longest border with, the paper last.
int32_t bestNeighbour(int32_t a, const std::map<std::pair<int32_t, int32_t>, int>& borders) {
    // Stays 0 when the part touches nothing but paper. On equal lengths the first pair in map
    // order wins, which keeps the result repeatable.
    int32_t best = 0;
    int longest = 0;
    for (const auto& [pair, length] : borders) {
        if (pair.first != a && pair.second != a) continue;
        const int32_t other = pair.first == a ? pair.second : pair.first;
        if (other != 0 && length > longest) {
            best = other;
            longest = length;
        }
    }
    return best;
}

// Joins every piece with no room for a finger inside its lines to the
// neighbour it shares most border with (a lone crumb goes to the paper),
// until every piece has room.
void dropCrumbs(PartMap& m) {
    // Half a line's width is added because the ink covers that much of the part's rim. (6 + 3.5) *
    // 3 = 28.5 fine pixels, squared to 812.25 so that it compares directly with the squared
    // distances.
    const float room = static_cast<float>(std::pow((kMinInnerRadius + kLineHalfWidth) * kFine, 2));
    for (int round = 0; round < 64; ++round) {
        const int n = compact(m);
        // Measured afresh each round, because a join removes the edge between two parts and may
        // give the result enough room.
        const std::vector<float> d2 = squaredDistance(edgePixels(m), m.width, m.height);
        std::vector<float> widest(static_cast<size_t>(n) + 1, 0);
        // The largest distance from an edge found in a part is the radius of the widest disc it
        // can hold.
        for (size_t i = 0; i < m.id.size(); ++i) widest[static_cast<size_t>(m.id[i])] = std::max(widest[static_cast<size_t>(m.id[i])], d2[i]);
        const auto borders = sharedBorders(m);
        Joins joins{std::vector<int32_t>(static_cast<size_t>(n) + 1)};
        std::iota(joins.into.begin(), joins.into.end(), 0);
        bool changed = false;
        for (int32_t a = 1; a <= n; ++a) {
            if (widest[static_cast<size_t>(a)] >= room) continue;
            // Joined one at a time toward a part that has room, so two
            // crumbs side by side do not swap places.
            const int32_t b = bestNeighbour(a, borders);
            // A crumb waits when its best neighbour is a lower-numbered crumb. With crumbs 3 and 5
            // preferring each other, 3 joins 5 and 5 stays; if both joined, find would loop
            // forever. The lowest-numbered crumb never waits, so each round makes progress.
            if (b != 0 && widest[static_cast<size_t>(b)] < room && b < a) continue;
            joins.into[static_cast<size_t>(a)] = b;
            changed = true;
        }
        if (!changed) return;
        joins.apply(m);
    }
}

// The smallest part joined to its neighbour (or, alone, to the nearest part)
// until `count` are left; false when there are fewer to begin with.
bool joinDownTo(PartMap& m, int count, int& found) {
    const int n = compact(m);
    found = n;
    if (n < count) return false;
    // Pixel counts and coordinate sums, from which a part's mean position is sum / area. Sums can
    // simply be added when parts merge.
    std::vector<double> area(static_cast<size_t>(n) + 1, 0), sx(area), sy(area);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const auto v = static_cast<size_t>(m.at(x, y));
            area[v] += 1;
            sx[v] += x;
            sy[v] += y;
        }
    auto borders = sharedBorders(m);
    Joins joins{std::vector<int32_t>(static_cast<size_t>(n) + 1)};
    std::iota(joins.into.begin(), joins.into.end(), 0);
    std::set<int32_t> alive;
    for (int32_t a = 1; a <= n; ++a) alive.insert(a);
    while (static_cast<int>(alive.size()) > count) {
        // Searched again after each join, as the areas have changed; on a tie the lowest id goes
        // first.
        const int32_t a = *std::min_element(alive.begin(), alive.end(), [&](int32_t p, int32_t q) {
            return area[static_cast<size_t>(p)] < area[static_cast<size_t>(q)];
        });
        int32_t b = bestNeighbour(a, borders);
        // A part surrounded by paper has no border to follow, so the part with the nearest mean
        // position takes it. One always exists, because more than `count` parts are alive and
        // analyse insists on at least one centre.
        if (b == 0) {
            double nearest = 1e30;
            for (int32_t o : alive) {
                if (o == a) continue;
                const double dx = sx[static_cast<size_t>(o)] / area[static_cast<size_t>(o)] - sx[static_cast<size_t>(a)] / area[static_cast<size_t>(a)];
                const double dy = sy[static_cast<size_t>(o)] / area[static_cast<size_t>(o)] - sy[static_cast<size_t>(a)] / area[static_cast<size_t>(a)];
                if (dx * dx + dy * dy < nearest) {
                    nearest = dx * dx + dy * dy;
                    b = o;
                }
            }
        }
        joins.into[static_cast<size_t>(a)] = b;
        alive.erase(a);
        // For example, 10 pixels with mean x 10 and 30 with mean x 30 give (100 + 900) / 40 = 25,
        // the mean of the merged part.
        area[static_cast<size_t>(b)] += area[static_cast<size_t>(a)];
        sx[static_cast<size_t>(b)] += sx[static_cast<size_t>(a)];
        sy[static_cast<size_t>(b)] += sy[static_cast<size_t>(a)];
        // The joined part's borders pass to its new owner, and lengths with a common neighbour add
        // up. When 2 joins 5, {2,7} of 12 and {5,7} of 8 become {5,7} of 20. The border between
        // the two disappears, and the smaller id stays first in each key.
        std::map<std::pair<int32_t, int32_t>, int> moved;
        for (const auto& [pair, length] : borders) {
            int32_t p = pair.first == a ? b : pair.first, q = pair.second == a ? b : pair.second;
            if (p != q) moved[{std::min(p, q), std::max(p, q)}] += length;
        }
        borders = std::move(moved);
    }
    joins.apply(m);
    // Closes the gaps, so the ids are 1 to `count`, as regionsOf requires.
    compact(m);
    return true;
}

// ---- bringing it back to picture pixels ------------------------------------

std::vector<uint8_t> lineArt(const PartMap& m, int w, int h) {
    // Ink lies wherever a fine pixel is close enough to an edge between parts, so the lines follow
    // the final regions and not the strokes of the source art.
    const std::vector<float> d2 = squaredDistance(edgePixels(m), m.width, m.height);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h, 0);
    const double half = kLineHalfWidth * kFine;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            for (int j = 0; j < kFine; ++j)
                for (int i = 0; i < kFine; ++i) {
                    const double d = std::sqrt(d2[static_cast<size_t>(y * kFine + j) * m.width + x * kFine + i]);
                    // The ink fades over one fine pixel. With a half width of 10.5, a distance of
                    // 10 gives 1, 10.5 gives 0.5 and 11 gives 0.
                    sum += std::clamp(half + 0.5 - d, 0.0, 1.0);
                }
            // The mean of the nine samples becomes the alpha: four full ones out of nine give 113.
            out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::lround(255 * sum / (kFine * kFine)));
        }
    return out;
}

// Expects dense ids from 1 to n; part v goes to index v - 1, and the paper gets no region.
std::vector<Region> regionsOf(const PartMap& m, int n, int w, int h) {
    std::vector<Region> out(static_cast<size_t>(n));
    // Starting with an inside-out box lets the first pixel set all four sides.
    for (Region& g : out) {
        g.x0 = w;
        g.y0 = h;
    }
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (const int32_t v = m.at(x, y); v > 0) {
                Region& g = out[static_cast<size_t>(v) - 1];
                g.x0 = std::min(g.x0, x / kFine);
                g.y0 = std::min(g.y0, y / kFine);
                // One is added because the far side is exclusive: fine columns 10 to 20 give x0 =
                // 3 and x1 = 7.
                g.x1 = std::max(g.x1, x / kFine + 1);
                g.y1 = std::max(g.y1, y / kFine + 1);
            }
    for (Region& g : out) g.alpha.assign(static_cast<size_t>(std::max(0, g.x1 - g.x0)) * std::max(0, g.y1 - g.y0), 0);
    // Each picture pixel shared by the parts of its fine pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int32_t ids[kFine * kFine];
            for (int j = 0; j < kFine; ++j)
                for (int i = 0; i < kFine; ++i) ids[j * kFine + i] = m.at(x * kFine + i, y * kFine + j);
            for (int s = 0; s < kFine * kFine; ++s) {
                const int32_t v = ids[s];
                // Handles each part once per picture pixel, at its first appearance among the nine
                // ids.
                if (v <= 0 || std::find(ids, ids + s, v) != ids + s) continue;
                const long c = std::count(ids, ids + kFine * kFine, v);
                Region& g = out[static_cast<size_t>(v) - 1];
                // A pixel with six fine pixels of one part and three of another gives them 170 and
                // 85, so neighbouring regions share an edge pixel without a gap.
                g.alpha[static_cast<size_t>(y - g.y0) * (g.x1 - g.x0) + (x - g.x0)] =
                    static_cast<uint8_t>(std::lround(255.0 * static_cast<double>(c) / (kFine * kFine)));
            }
        }
    return out;
}

// The picture a region needs around centre (cx, cy): twice its reach.
std::pair<int, int> cropSize(const Region& g, int cx, int cy) {
    // The longer reach on each axis is doubled so that the centre stays in the middle. A box from
    // 10 to 50 with its centre at 20 reaches 10 and 30, giving a width of 60. The floor of 1 rules
    // out an empty picture, and both sizes are even.
    const int hx = std::max({cx - g.x0, g.x1 - cx, 1}), hy = std::max({cy - g.y0, g.y1 - cy, 1});
    return {2 * hx, 2 * hy};
}

// Fills `out` from the drawing's line, or returns false with the reason. The number of centres
// decides how many regions remain.
bool analyse(const Entry& e, Drawing& out, std::string& why) {
    double atX = 0, atY = 0;
    if (!parsePair(e.field("at"), atX, atY)) {
        why = "at= must be X,Y (the line art's centre in design units)";
        return false;
    }
    // Design units grow upward and picture rows downward, hence top - y below. With at=0,0 and a
    // 400 x 300 picture, the centre 50,100 lands on pixel (250, 50).
    const double left = atX - e.width / 2.0, top = atY + e.height / 2.0;
    std::stringstream in(e.field("centres"));
    std::string word;
    while (in >> word) {
        double x = 0, y = 0;
        if (!parsePair(word, x, y)) {
            why = "centres= must be X,Y pairs separated by blanks, not '" + word + "'";
            return false;
        }
        out.centres.emplace_back(static_cast<int>(std::lround(x - left)), static_cast<int>(std::lround(top - y)));
    }
    const int count = static_cast<int>(out.centres.size());
    if (count == 0) {
        why = "a drawing needs centres= for its regions";
        return false;
    }
    Canvas c{e.width * kFine, e.height * kFine, {}, {}};
    c.colours = {Rgb{1, 1, 1}};
    c.parts.width = c.w;
    c.parts.height = c.h;
    c.parts.id.assign(static_cast<size_t>(c.w) * c.h, 0);
    if (!drawPieces(e, c, why)) return false;
    std::vector<int32_t> from;
    // Separate patches of one part get ids of their own, because each is filled on its own. `from`
    // gives the painted part behind every new id.
    splitConnected(c.parts, from);
    // Colours follow the pieces through the joins: a piece keeps the colour
    // of the part its first pixel came from.
    PartMap colourOf = c.parts;
    // Recorded before the joins below renumber the parts; afterwards the link from a pixel to its
    // painted colour would be lost.
    for (size_t i = 0; i < colourOf.id.size(); ++i) colourOf.id[i] = from[static_cast<size_t>(c.parts.id[i])];
    // Crumbs go first, so that `found` counts only parts with enough room and the message below is
    // about those.
    dropCrumbs(c.parts);
    int found = 0;
    if (!joinDownTo(c.parts, count, found)) {
        why = "the drawing has " + std::to_string(found) + " parts a finger can fill, and " +
              std::to_string(count) + " centres";
        return false;
    }
    out.width = e.width;
    out.height = e.height;
    out.lines = lineArt(c.parts, e.width, e.height);
    std::vector<Region> pieces = regionsOf(c.parts, count, e.width, e.height);
    // A region's colour: the art's colour most of it had.
    std::vector<std::map<int32_t, int>> votes(static_cast<size_t>(count));
    // Every fine pixel votes for the colour it was painted with. A region with 900 pixels from
    // part 4 and 200 from part 7 takes part 4's colour.
    for (size_t i = 0; i < c.parts.id.size(); ++i)
        if (c.parts.id[i] > 0) ++votes[static_cast<size_t>(c.parts.id[i]) - 1][colourOf.id[i]];
    for (int r = 0; r < count; ++r) {
        const auto& v = votes[static_cast<size_t>(r)];
        const auto top = std::max_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.second < b.second; });
        pieces[static_cast<size_t>(r)].colour = c.colours[static_cast<size_t>(top->first)];
    }
    // Each region to the centre that needs the smallest picture for it.
    std::vector<std::vector<double>> cost(static_cast<size_t>(count), std::vector<double>(static_cast<size_t>(count)));
    for (int r = 0; r < count; ++r)
        for (int k = 0; k < count; ++k) {
            const auto [w, h] = cropSize(pieces[static_cast<size_t>(r)], out.centres[static_cast<size_t>(k)].first,
                                         out.centres[static_cast<size_t>(k)].second);
            // A pair that does not fit the picture costs far more than any that does, so it is
            // chosen only when no complete matching can avoid it.
            cost[static_cast<size_t>(r)][static_cast<size_t>(k)] = (w > e.width || h > e.height) ? 1e12 : double(w) * h;
        }
    const std::vector<int> given = cheapestAssignment(cost);
    out.regions.resize(static_cast<size_t>(count));
    // given[r] is the centre assigned to piece r, so the regions end up in the order of the
    // centres= field, which is also the numbering that region() uses.
    for (int r = 0; r < count; ++r) out.regions[static_cast<size_t>(given[static_cast<size_t>(r)])] = std::move(pieces[static_cast<size_t>(r)]);
    return true;
}

// Returns the finished drawing, shared between callers, or null with a reason. A failure is kept
// as well: later requests get the same reason without a new analysis.
std::shared_ptr<const Drawing> drawingFor(const std::string& name, std::string& why) {
    std::shared_future<std::shared_ptr<const Drawing>> made;
    std::promise<std::shared_ptr<const Drawing>> promise;
    bool mine = false;
    const Entry* entry = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_sources.find(name);
        if (it == g_sources.end()) {
            why = "no drawing is defined by a line named " + name;
            return nullptr;
        }
        entry = it->second.entry;
        // An invalid future marks the first request. Publishing it under the lock makes exactly
        // one thread do the work.
        if (!it->second.made.valid()) {
            it->second.made = promise.get_future().share();
            mine = true;
        }
        made = it->second.made;
    }
    if (mine) {
        auto d = std::make_shared<Drawing>();
        std::string failure;
        const bool ok = analyse(*entry, *d, failure);
        {
            // Stored before the promise is fulfilled, so that a waiting thread woken with null
            // finds the reason already there.
            std::lock_guard<std::mutex> lock(g_mutex);
            g_sources[name].failure = failure;
        }
        promise.set_value(ok ? std::shared_ptr<const Drawing>(d) : nullptr);
    }
    // Blocks the threads that did not do the work until the one that did has finished.
    std::shared_ptr<const Drawing> d = made.get();
    if (!d) {
        std::lock_guard<std::mutex> lock(g_mutex);
        why = "drawing " + name + ": " + g_sources[name].failure;
    }
    return d;
}

// ---- the pictures ----------------------------------------------------------

// A picture of `colour` whose alpha is `alphaAt(x, y)` over the drawing's
// pixels, cut out at (x0, y0) with the size cw x ch.
template <class Alpha>
cairo_surface_t* alphaSurface(const Alpha& alphaAt, int x0, int y0, int cw, int ch, Rgb colour) {
    // The caller owns the surface. Coordinates passed to `alphaAt` may fall outside the drawing,
    // and both kinds of callback used here return 0 there.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, ch);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const uint32_t a = alphaAt(x0 + x, y0 + y);
            // This format stores colours already multiplied by alpha: a channel of 0.5 at alpha
            // 128 is written as 64.
            auto chan = [a](double v) { return static_cast<uint32_t>(std::lround(v * a)); };
            reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                (a << 24) | (chan(colour.r) << 16) | (chan(colour.g) << 8) | chan(colour.b);
        }
    // Cairo must be told that the pixels were changed behind its back before it uses the surface.
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* lineSurface(const Drawing& d) {
    auto at = [&d](int x, int y) -> uint32_t {
        return (x >= 0 && y >= 0 && x < d.width && y < d.height) ? d.lines[static_cast<size_t>(y) * d.width + x] : 0;
    };
    return alphaSurface(at, 0, 0, d.width, d.height, kLineColour);
}

bool lines(const Drawing& d, std::string& png) {
    cairo_surface_t* s = lineSurface(d);
    png = encodePng(s);
    cairo_surface_destroy(s);
    return !png.empty();
}

bool region(const Drawing& d, const Asset& a, std::string& png, std::string& why) {
    // The asset's last index number is the region, counted from 1. An asset without an index gives
    // 0 and is refused.
    const int k = a.index.empty() ? 0 : a.index.back();
    if (k < 1 || k > static_cast<int>(d.regions.size())) {
        why = "the drawing has " + std::to_string(d.regions.size()) + " regions, not a region " + std::to_string(k);
        return false;
    }
    const Region& g = d.regions[static_cast<size_t>(k) - 1];
    const auto [cx, cy] = d.centres[static_cast<size_t>(k) - 1];
    const auto [w, h] = cropSize(g, cx, cy);
    // The line's size is an upper limit; the picture itself is only as large as the crop.
    if (w > a.entry->width || h > a.entry->height) {
        why = "region " + std::to_string(k) + " needs " + std::to_string(w) + "x" + std::to_string(h) +
              " around its centre, more than the line's " + std::to_string(a.entry->width) + "x" +
              std::to_string(a.entry->height);
        return false;
    }
    // Starting half a crop before the centre puts the centre in the middle of the picture. The
    // crop may extend past the drawing, where it is clear.
    cairo_surface_t* s = alphaSurface([&g](int x, int y) -> uint32_t { return g.at(x, y); }, cx - w / 2, cy - h / 2,
                                      w, h, Rgb{1, 1, 1});
    png = encodePng(s);
    cairo_surface_destroy(s);
    return !png.empty();
}

bool coloured(const Drawing& d, const Asset& a, std::string& png) {
    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width, d.height);
    cairo_t* cr = cairo_create(full);
    // The paper card, as the line's shape and area say, in the drawing's pixels.
    const Entry& e = *a.entry;
    // The line may have another size than the drawing. At 200 wide against 400 the factor is 2, so
    // an area with x = 10 and width 180 becomes 21 and 358, including the one pixel inset.
    const double sx = double(d.width) / e.width, sy = double(d.height) / e.height;
    double area[4] = {0, 0, double(e.width), double(e.height)};
    if (e.fields.count("area")) {
        std::stringstream in(e.field("area"));
        std::string part;
        // Numbers left out at the end keep their defaults: "10,20" moves the corner and leaves the
        // full width and height.
        for (int i = 0; i < 4 && std::getline(in, part, ','); ++i) area[i] = std::stod(part);
    }
    drawShape(cr, e.field("shape", "card"), area[0] * sx + 1, area[1] * sy + 1, area[2] * sx - 2, area[3] * sy - 2,
              parseColor(e.field("color", "#ffffff")), 1, nameHash(a.name));
    for (const Region& g : d.regions) {
        cairo_surface_t* s =
            alphaSurface([&g](int x, int y) -> uint32_t { return g.at(x, y); }, 0, 0, d.width, d.height, g.colour);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(s);
    }
    // The ink goes on last, so that it covers the seams where regions meet.
    cairo_surface_t* ink = lineSurface(d);
    cairo_set_source_surface(cr, ink, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(ink);
    cairo_destroy(cr);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.entry->width, a.entry->height);
    cr = cairo_create(out);
    cairo_scale(cr, double(a.entry->width) / d.width, double(a.entry->height) / d.height);
    cairo_set_source_surface(cr, full, 0, 0);
    // The filter belongs to the current source, so it has to be set after the source is chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(full);
    png = encodePng(out);
    cairo_surface_destroy(out);
    return !png.empty();
}

}  // namespace

// Keeps pointers into the manifest, which must outlive every build and keep its entries in place.
// Call it before any building starts, not during it, as it discards all earlier results. If two
// drawing lines share a name, the later one counts.
void setDrawings(const Manifest& manifest) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sources.clear();
    for (const Entry& e : manifest.entries)
        if (e.fields.count("drawing")) g_sources[e.name].entry = &e;
}

bool isDrawingLine(const Entry& e) {
    return e.fields.count("drawing") || e.fields.count("region-of") || e.fields.count("coloured-of");
}

bool buildDrawingAsset(const Asset& a, std::string& png, std::string& why) {
    const Entry& e = *a.entry;
    // A line with its own drawing= refers to itself. The others name their drawing through a
    // pattern filled from the asset's index, and drawing= wins over region-of=, which wins over
    // coloured-of=.
    const std::string source = e.fields.count("drawing")     ? e.name
                               : e.fields.count("region-of") ? formatName(e.field("region-of"), a.index)
                                                             : formatName(e.field("coloured-of"), a.index);
    std::shared_ptr<const Drawing> d = drawingFor(source, why);
    if (!d) return false;
    bool ok = e.fields.count("drawing") ? lines(*d, png)
              : e.fields.count("region-of") ? region(*d, a, png, why)
                                            : coloured(*d, a, png);
    // Every other failure has already given its reason, so an empty one means that encoding
    // failed.
    if (!ok && why.empty()) why = "cairo could not encode the picture";
    return ok;
}

std::vector<std::string> drawingArtFiles(const Manifest& manifest) {
    std::vector<std::string> files;
    for (const Entry& e : manifest.entries) {
        if (!e.fields.count("drawing")) continue;
        std::vector<ArtPiece> pieces;
        std::string why;
        // A line that cannot be parsed is passed over here; building its asset reports the reason.
        // Files used by several pieces appear once for each use.
        if (!parseArtPieces(e.field("drawing"), pieces, why)) continue;
        for (const ArtPiece& p : pieces)
            if (!p.file.empty()) files.push_back(p.file);
    }
    return files;
}

}  // namespace pc::assetgen
