// Drawing art pieces: the art set's location and checks, and one piece (an
// SVG of the set through librsvg, or one of the generator's own shapes)
// fitted, turned, flipped and tinted in its box.
#include "tools/assetgen/art.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <librsvg/rsvg.h>

#include "tools/assetgen/picture.h"

#ifndef PC_ASSETGEN_ARTSET
// The fallback when the build defines no folder; being relative, it depends on the directory the
// program runs in.
#define PC_ASSETGEN_ARTSET "artset"
#endif

namespace pc::assetgen {

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The pinned package: tools/assetgen/artset/package.json names the same.
constexpr const char* kPackage = "@twemoji/svg";
constexpr const char* kVersion = "15.0.0";

// Guards dirValue(). As a function's static it is created on first use, so it does not depend on
// the order in which other globals are set up.
std::mutex& dirMutex() {
    static std::mutex m;
    return m;
}

// Hands out a reference to the shared string, so a caller must hold dirMutex() for as long as it
// uses it.
std::string& dirValue() {
    static std::string dir = PC_ASSETGEN_ARTSET;
    return dir;
}

// Reads the folder through artSetDir(), which takes dirMutex(); calling this with that mutex
// already held would lock it twice.
fs::path svgPath(const std::string& file) { return fs::path(artSetDir()) / "node_modules" / kPackage / (file + ".svg"); }

// Every pixel's colour moves toward `to` by `t`, keeping its lightness, so
// shading and outlines of the art survive a tint.
void tintSurface(cairo_surface_t* s, Rgb to, double t) {
    // Cairo must finish pending drawing before the pixels are touched directly, and must be told
    // afterwards through cairo_surface_mark_dirty that they changed.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    // The floor of 0.05 keeps the division for k below from reaching zero when the target colour
    // is black.
    double toLum = std::max(0.05, 0.3 * to.r + 0.59 * to.g + 0.11 * to.b);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            double a = (px >> 24) / 255.0;
            // Clear pixels have no colour to tint, and the next line divides by the alpha.
            if (a <= 0) continue;
            // Cairo stores ARGB32 colours already multiplied by alpha, so they are divided by it
            // here to get the pixel's own colour.
            double r = ((px >> 16) & 255) / 255.0 / a, g = ((px >> 8) & 255) / 255.0 / a, b = (px & 255) / 255.0 / a;
            double k = (0.3 * r + 0.59 * g + 0.11 * b) / toLum;
            // Moves one channel from its own value to the target scaled to the pixel's lightness.
            // For a grey of 0.15 and pure red, toLum is 0.3 and k is 0.5, so a full tint gives red
            // 0.5, green 0 and blue 0; with t at 0.5 red is 0.325 and green 0.075. The scaled
            // target is capped at 1. Multiplying by alpha again at the end restores the form Cairo
            // expects.
            auto chan = [&](double own, double target) {
                double v = own + (std::min(1.0, target * k) - own) * t;
                return uint32_t(std::clamp(v, 0.0, 1.0) * a * 255.0 + 0.5);
            };
            row[x] = (px & 0xff000000u) | (chan(r, to.r) << 16) | (chan(g, to.g) << 8) | chan(b, to.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Draws the SVG fitted (aspect kept) into the unit square of the current
// transformation scaled to `size`.
bool renderSvg(cairo_t* cr, const std::string& file, double size, std::string& why) {
    fs::path path = svgPath(file);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        why = "art " + file + " (" + path.string() + "): " + (error ? error->message : "cannot be read");
        if (error) g_error_free(error);
        return false;
    }
    // Centred on the origin, which drawArtPiece has moved to the middle of the box, so turning and
    // flipping happen about the art's own middle. A size of 100 covers -50 to 50 both ways.
    RsvgRectangle viewport{-size / 2, -size / 2, size, size};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (!ok) {
        why = "art " + file + " (" + path.string() + ") did not render: " + (error ? error->message : "librsvg failed");
        if (error) g_error_free(error);
    }
    g_object_unref(handle);
    return ok;
}

}  // namespace

void setArtSetDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(dirMutex());
    dirValue() = dir;
}


// Returns a copy made under the lock, so the caller's string stays valid if the folder is set
// again later.
std::string artSetDir() {
    std::lock_guard<std::mutex> lock(dirMutex());
    return dirValue();
}

std::string artSvgPath(const std::string& file) { return svgPath(file).string(); }

std::string artSetSetupCommand() {
    return "cmake --build <build folder> --target artset (installs the pinned @twemoji/svg with npm into " +
           artSetDir() + ")";
}

bool checkArtSet(const std::vector<std::string>& files, std::string& why) {
    auto fail = [&](const std::string& what) {
        why = "the art set " + std::string(kPackage) + " " + kVersion + " " + what + "; run: " + artSetSetupCommand();
        return false;
    };
    fs::path pkg = fs::path(artSetDir()) / "node_modules" / kPackage / "package.json";
    std::ifstream in(pkg);
    if (!in) return fail("is missing in " + artSetDir());
    std::stringstream text;
    text << in.rdbuf();
    // A plain text search, not a JSON parse: the file must hold the version with exactly one space
    // after the colon, or it counts as another version.
    if (text.str().find(std::string("\"version\": \"") + kVersion + "\"") == std::string::npos)
        return fail("in " + artSetDir() + " is another version or damaged");
    for (const auto& f : files) {
        // The error_code forms report a failure without throwing. The regular-file test comes
        // first, so the size is asked just for a file that is there.
        std::error_code ec;
        if (!fs::is_regular_file(svgPath(f), ec) || fs::file_size(svgPath(f), ec) == 0)
            return fail("in " + artSetDir() + " is damaged: " + f + ".svg is missing or empty");
    }
    return true;
}

// Draws the piece on a clear layer of the target's size, then lays that layer over `cr`. The
// separate layer lets a tint, a hole or an alpha act on this piece as a whole without touching
// what was drawn before. If the art fails to render, the layer is dropped and `cr` keeps its
// picture.
bool drawArtPiece(cairo_t* cr, const ArtPiece& p, const double box[4], Rgb line, std::string& why) {
    double x = box[0], y = box[1], w = box[2], h = box[3];
    // A box without a size draws nothing and counts as success.
    if (w <= 0 || h <= 0) return true;
    cairo_surface_t* target = cairo_get_target(cr);
    int sw = cairo_image_surface_get_width(target), sh = cairo_image_surface_get_height(target);
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    cairo_t* lc = cairo_create(layer);
    Rgb color = p.hasColor ? p.color : line;
    bool ok = true;
    // A turned square keeps inside its box: shrink by the turned extent.
    double turn = p.rot * kPi / 180.0;
    // At 45 degrees the sum is about 1.414 and fit about 0.707, so art in a 100 pixel box is drawn
    // with a side near 70.7; at 0 or 90 degrees fit is 1.
    double fit = 1.0 / (std::abs(std::cos(turn)) + std::abs(std::sin(turn)));
    // Cairo applies the last transformation first: the piece is flipped, then turned, then moved
    // to the middle of the box. Another order would turn flipped art the other way.
    cairo_translate(lc, x + w / 2, y + h / 2);
    cairo_rotate(lc, turn);
    cairo_scale(lc, p.flipH ? -1 : 1, p.flipV ? -1 : 1);
    if (p.own.empty()) {
        double side = std::min(w, h) * fit;
        // Undoes the choice of the shorter side: in an unturned 200 by 100 box, side is 100 and
        // the scale is 2 across and 1 down.
        if (p.stretch) cairo_scale(lc, w * fit / side, h * fit / side);
        ok = renderSvg(lc, p.file, side, why);
    } else if (!p.points.empty()) {
        // Corners are picture pixels: here, relative to the box's middle.
        std::vector<double> corners(p.points);
        // With the box's middle at 50,50 a corner at 60,40 becomes 10,-10. It works on a copy, so
        // the piece can be drawn again.
        for (size_t i = 0; i + 1 < corners.size(); i += 2) corners[i] -= x + w / 2, corners[i + 1] -= y + h / 2;
        drawPolygon(lc, corners, color, 1.0, p.flat);
    } else {
        // Own shapes stretch to the box like the manifest's shapes do; turned
        // ones are fitted like the art.
        double bw = p.rot == 0 ? w : w * fit, bh = p.rot == 0 ? h : h * fit;
        if (p.flat) fillShape(lc, p.own, -bw / 2, -bh / 2, bw, bh, color, 1.0, nameHash(p.name));
        else drawShape(lc, p.own, -bw / 2, -bh / 2, bw, bh, color, 1.0, nameHash(p.name));
    }
    cairo_destroy(lc);
    if (ok) {
        // Own shapes are skipped because they were already drawn in this colour.
        if (p.own.empty() && p.tint > 0) tintSurface(layer, color, p.tint);
        cairo_save(cr);
        // DEST_OUT removes what lies below by the layer's alpha, so the layer's colours do not
        // matter, and an alpha of 0.5 removes half. The save and restore around it keep the
        // operator from staying set for the caller.
        if (p.cut) cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_set_source_surface(cr, layer, 0, 0);
        cairo_paint_with_alpha(cr, p.alpha);
        cairo_restore(cr);
    }
    cairo_surface_destroy(layer);
    return ok;
}

// The package name and version come from the constants checkArtSet tests against, so the credits
// follow a change of the pinned version.
std::string creditsText() {
    return "Pictures in this pack are drawn from Twemoji (package " + std::string(kPackage) + " " + kVersion +
           "),\n"
           "Copyright 2019 Twitter, Inc and other contributors; graphics licensed under\n"
           "CC-BY 4.0, https://creativecommons.org/licenses/by/4.0/\n"
           "They were rasterised, placed, turned and tinted by the game's pack generator, and combined\n"
           "with its own shapes. Sounds, the puppy and the other shapes are the generator's own.\n"
           "The font arial.ttf is a copy of Liberation Sans (SIL Open Font License 1.1).\n";
}

}  // namespace pc::assetgen
