/*
 * Splits an SVG's text into one small document for each drawn top-level element, and renders such
 * a document into a box on a cairo surface. svgParts reads the file, has topLevel find the element
 * spans, and wraps each drawn one in the original root tag together with all the definitions.
 * drawSvgDocument takes any SVG text, so the parts can be drawn one by one with the same placement
 * and still line up.
 */
#include "tools/assetgen/svg_parts.h"

#include <cmath>
#include <regex>

#include <librsvg/rsvg.h>

#include "engine/core/files.h"
#include "tools/assetgen/art.h"

namespace pc::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One element at the top level of the SVG: [start, end) of its text.
struct Span {
    size_t start, end;
    std::string name;
};

// The children of the root element, found by tag depth (the set's files
// are plain: no comments, CDATA or processing instructions inside).
bool topLevel(const std::string& svg, std::string& root, std::vector<Span>& out, std::string& why) {
    size_t open = svg.find("<svg");
    size_t rootEnd = open == std::string::npos ? open : svg.find('>', open);
    size_t close = svg.rfind("</svg>");
    if (rootEnd == std::string::npos || close == std::string::npos || close < rootEnd) {
        why = "no <svg> root";
        return false;
    }
    // Kept word for word, since its size, view box and namespaces apply to every part cut from it.
    root = svg.substr(open, rootEnd + 1 - open);
    int depth = 0;
    size_t start = 0;
    std::string name;
    for (size_t i = rootEnd + 1; i < close;) {
        size_t lt = svg.find('<', i);
        if (lt == std::string::npos || lt >= close) break;
        size_t gt = svg.find('>', lt);
        if (gt == std::string::npos) {
            why = "an unterminated tag";
            return false;
        }
        const bool closing = svg[lt + 1] == '/';
        const bool selfClosing = svg[gt - 1] == '/';
        if (closing) {
            // Only the tag that returns to depth 0 ends a span. In <g><path/></g><circle/> the
            // path is passed over at depth 1, </g> closes the first span and the circle forms the
            // second.
            if (--depth == 0) out.push_back({start, gt + 1, name});
        } else {
            if (depth == 0) {
                start = lt;
                size_t n = lt + 1;
                while (n < gt && (std::isalnum(static_cast<unsigned char>(svg[n])) || svg[n] == ':')) ++n;
                name = svg.substr(lt + 1, n - lt - 1);
            }
            if (selfClosing) {
                if (depth == 0) out.push_back({start, gt + 1, name});
            } else {
                ++depth;
            }
        }
        i = gt + 1;
    }
    return true;
}

bool isDefinition(const std::string& name) {
    return name == "defs" || name == "linearGradient" || name == "radialGradient" || name == "clipPath" ||
           name == "mask" || name == "style";
}

// Takes the first hex fill in text order, so a group's own fill comes before those of its
// children. Values such as "none" or colour names do not match and are skipped over.
bool firstFill(const std::string& element, Rgb& out) {
    static const std::regex fill("fill=\"(#[0-9A-Fa-f]{3,6})\"");
    std::smatch m;
    if (!std::regex_search(element, m, fill)) return false;
    std::string hex = m[1];
    // Short form doubles each digit: #1af becomes #11aaff.
    if (hex.size() == 4) hex = std::string("#") + hex[1] + hex[1] + hex[2] + hex[2] + hex[3] + hex[3];
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out = parseColor(hex);
    return true;
}

}  // namespace

bool svgParts(const std::string& file, std::vector<SvgPart>& out, std::string& why) {
    const std::string path = artSvgPath(file);
    std::string svg;
    if (!Files::readAll(path, svg)) {
        why = "art " + file + " (" + path + ") cannot be read";
        return false;
    }
    std::string root;
    std::vector<Span> spans;
    if (!topLevel(svg, root, spans, why)) {
        why = "art " + file + ": " + why;
        return false;
    }
    std::string definitions;
    // Gathered in a pass of their own, so a definition that stands after the element using it
    // still reaches that part.
    for (const Span& s : spans)
        if (isDefinition(s.name)) definitions += svg.substr(s.start, s.end - s.start);
    // Cleared only once the file has been read and split; on the earlier failures the caller's
    // list stays as it was.
    out.clear();
    for (const Span& s : spans) {
        if (isDefinition(s.name)) continue;
        SvgPart part;
        const std::string element = svg.substr(s.start, s.end - s.start);
        part.document = root + definitions + element + "</svg>";
        part.hasFill = firstFill(element, part.fill);
        out.push_back(std::move(part));
    }
    if (out.empty()) why = "art " + file + " has nothing drawn";
    return !out.empty();
}

bool drawSvgDocument(cairo_t* cr, const std::string& document, const ArtPiece& p, const double box[4],
                     std::string& why) {
    const double x = box[0], y = box[1], w = box[2], h = box[3];
    // An empty box counts as success with nothing drawn, and it would otherwise lead to a division
    // by zero in the stretch below.
    if (w <= 0 || h <= 0) return true;
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error);
    if (!handle) {
        why = std::string("art ") + p.file + " cannot be parsed: " + (error ? error->message : "librsvg failed");
        if (error) g_error_free(error);
        return false;
    }
    const double turn = p.rot * kPi / 180.0;
    // A square turned by an angle needs |cos| + |sin| times its side in width and height. At 45
    // degrees fit is about 0.707, so a 100-pixel box gets a side of 70.7 whose corners just touch
    // the edges.
    const double fit = 1.0 / (std::abs(std::cos(turn)) + std::abs(std::sin(turn)));
    const double side = std::min(w, h) * fit;
    cairo_save(cr);
    // Cairo applies the last transform first: the picture is stretched, flipped, turned and then
    // moved to the box's centre. The viewport is therefore centred on the origin.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, turn);
    cairo_scale(cr, p.flipH ? -1 : 1, p.flipV ? -1 : 1);
    // fit cancels out, leaving w and h over the shorter side: a 200 x 100 box scales by 2 and 1.
    if (p.stretch) cairo_scale(cr, w * fit / side, h * fit / side);
    RsvgRectangle viewport{-side / 2, -side / 2, side, side};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Restored before the result is checked, so a failed render also leaves the caller's transform
    // unchanged.
    cairo_restore(cr);
    if (!ok) {
        why = std::string("art ") + p.file + " did not render: " + (error ? error->message : "librsvg failed");
        if (error) g_error_free(error);
    }
    g_object_unref(handle);
    return ok;
}

}  // namespace pc::assetgen
