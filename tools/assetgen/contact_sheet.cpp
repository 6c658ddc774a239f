// Contact sheet layout: a grid of fixed cells, each with the picture scaled
// to fit and its name underneath.
#include "tools/assetgen/contact_sheet.h"

#include <algorithm>
#include <filesystem>

#include <cairo.h>

#include "engine/core/files.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/skeleton_preview.h"

namespace pc::assetgen {

namespace fs = std::filesystem;

namespace {

// Height of the title band in pixels; the title's label box runs from y = 8 to 52, so it stays
// clear of the first row of cells.
constexpr int kTop = 60;

// All sizes are in pixels. The thumb box must be smaller than its cell, since the margin and the
// name below it come out of the difference.
struct Layout {
    int cols, rows, cellW, cellH, thumbW, thumbH;
};
// Pack pictures are small; screenshots (768 x 1024 design space) get cells
// of half their size.
constexpr Layout kPackLayout{8, 7, 240, 250, 200, 200};
// The thumb box has the 3:4 shape of a 768 x 1024 picture, which therefore fills its 300 x 400
// exactly, at a scale of 0.390625.
constexpr Layout kFolderLayout{4, 3, 320, 450, 300, 400};

// Squares of 16 pixels, the last row and column cut at the box's edge: a 200 wide box gets twelve
// full columns and one of 8.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 16 < h; ++j)
        for (int i = 0; i * 16 < w; ++i) {
            double g = (i + j) % 2 ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, g, g, g);
            cairo_rectangle(cr, x + i * 16, y + j * 16, std::min(16.0, w - i * 16), std::min(16.0, h - j * 16));
            cairo_fill(cr);
        }
}

// Cairo reports a failed load through an error surface, not a null pointer, so that surface is
// destroyed here and null returned. A surface that is returned belongs to the caller.
cairo_surface_t* loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Index 1 keeps the name as given; "out/pack.png" with index 2 becomes "out/pack-2.png".
std::string sheetName(const std::string& file, int index) {
    if (index == 1) return file;
    fs::path p(file);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(index) + p.extension().string())).string();
}

// The caller receives both the sheet and its context in `cr`, and hands them to finishSheet, which
// releases them.
cairo_surface_t* newSheet(const Layout& l, const std::string& title, cairo_t*& cr) {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, l.cols * l.cellW, kTop + l.rows * l.cellH);
    cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 0.98, 0.94);
    cairo_paint(cr);
    drawLabel(cr, title, 0, 8, l.cols * l.cellW, 44);
    return sheet;
}

// Cell k of the sheet: the picture fitted (never enlarged) and its label.
void drawCell(cairo_t* cr, const Layout& l, int k, const std::string& path, const std::string& label,
              std::vector<std::string>& problems) {
    // Cells fill row by row, and k / cols must stay an integer division. In the pack layout, cell
    // 9 is column 1 of row 1: x = 240 + 20 = 260, y = 60 + 250 + 6 = 316.
    double x = (k % l.cols) * l.cellW + (l.cellW - l.thumbW) / 2.0, y = kTop + (k / l.cols) * l.cellH + 6;
    checker(cr, x, y, l.thumbW, l.thumbH);
    cairo_surface_t* pic = loadPng(path);
    if (!pic) {
        // An unreadable picture keeps its cell, with the bare checkerboard and a "?" label, so the
        // cells after it do not shift.
        problems.push_back(label + ": cannot be shown (missing or not a PNG)");
        drawLabel(cr, label + " ?", x - 18, y + l.thumbH + 4, l.thumbW + 36, 30);
        return;
    }
    double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
    // The cap of 1.0 prevents enlarging. A 400 x 100 picture in a 200 x 200 box gets 0.5, becomes
    // 200 x 50 and is centred with 75 pixels above it.
    double scale = std::min({l.thumbW / w, l.thumbH / h, 1.0});
    // The saved state undoes the shift and scale, which would otherwise distort the label and
    // every later cell.
    cairo_save(cr);
    cairo_translate(cr, x + (l.thumbW - w * scale) / 2, y + (l.thumbH - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    std::string size = std::to_string(int(w)) + "x" + std::to_string(int(h));
    drawLabel(cr, label + "  " + size, x - 18, y + l.thumbH + 4, l.thumbW + 36, 30);
    cairo_surface_destroy(pic);
}

void drawSkeletonSheet(cairo_t* cr, const Layout& l, const std::string& dir, const SheetSkeleton& sk,
                       std::vector<std::string>& problems) {
    // Two square poses stand side by side, each centred in its half, with 60 pixels kept for the
    // label below. The pack layout gives min(1690, 940) = 940.
    const int side = std::min(l.rows * l.cellH - 60, l.cols * l.cellW / 2 - 20);
    for (int every = 0; every < 2; ++every) {
        cairo_surface_t* pose = previewSkeleton(dir, sk.json, sk.atlas, side, every == 1);
        double x = every * l.cols * l.cellW / 2.0 + (l.cols * l.cellW / 2.0 - side) / 2;
        checker(cr, x, kTop, side, side);
        if (pose) {
            cairo_set_source_surface(cr, pose, x, kTop);
            cairo_paint(cr);
            cairo_surface_destroy(pose);
        } else {
            problems.push_back(sk.json + ": cannot be shown");
        }
        drawLabel(cr, sk.json + (every ? " - every slot shown" : " - set-up pose"), x, kTop + side, side, 40);
    }
}

// Takes over the sheet and its context and releases both whether or not the write succeeds. A
// failure is recorded in `problems`, and writeSheets carries on with the next sheet.
bool finishSheet(cairo_surface_t* sheet, cairo_t* cr, const std::string& out, std::vector<std::string>& written,
                 std::vector<std::string>& problems) {
    cairo_destroy(cr);
    std::string bytes = encodePng(sheet);
    cairo_surface_destroy(sheet);
    if (bytes.empty() || !Files::writeAtomic(out, bytes)) {
        problems.push_back(out + ": cannot be written");
        return false;
    }
    written.push_back(out);
    return true;
}

// Sheets of `names` (paths below `dir`), then one per skeleton.
std::vector<std::string> writeSheets(const std::string& file, const std::string& dir, const std::string& title,
                                     const Layout& l, const std::vector<std::string>& names,
                                     const std::vector<SheetSkeleton>& skeletons, std::vector<std::string>& problems) {
    std::vector<std::string> written;
    std::error_code ec;
    if (fs::path(file).has_parent_path()) fs::create_directories(fs::path(file).parent_path(), ec);
    const int perSheet = l.cols * l.rows;
    // Rounded up: with 56 cells a sheet, 57 names need 2 sheets and no names need 0.
    int pictureSheets = int((names.size() + perSheet - 1) / perSheet);
    // At least one sheet is made, so empty lists still produce a titled page.
    int sheets = std::max<int>(1, pictureSheets + int(skeletons.size()));
    for (int s = 0; s < sheets; ++s) {
        cairo_t* cr = nullptr;
        cairo_surface_t* sheet =
            newSheet(l, title + " - sheet " + std::to_string(s + 1) + " of " + std::to_string(sheets), cr);
        // Skeleton sheets follow the picture sheets. On them the cell loop below stops at once,
        // because its first index is already past the names.
        if (s >= pictureSheets && s - pictureSheets < int(skeletons.size()))
            drawSkeletonSheet(cr, l, dir, skeletons[s - pictureSheets], problems);
        for (int k = 0; k < perSheet; ++k) {
            size_t i = size_t(s) * perSheet + k;
            if (i >= names.size()) break;
            drawCell(cr, l, k, (fs::path(dir) / names[i]).string(), names[i], problems);
        }
        finishSheet(sheet, cr, sheetName(file, s + 1), written, problems);
    }
    return written;
}

}  // namespace

std::vector<std::string> writeContactSheets(const std::string& file, const std::string& dir,
                                            const std::vector<std::string>& names,
                                            const std::vector<SheetSkeleton>& skeletons,
                                            std::vector<std::string>& problems) {
    return writeSheets(file, dir, "Puppy care placeholder pack", kPackLayout, names, skeletons, problems);
}

std::vector<std::string> writeFolderSheets(const std::string& file, const std::string& dir,
                                           std::vector<std::string>& problems) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code overloads end the walk on a failure instead of throwing, and the reason is
    // reported below. The extension test is case-sensitive, so ".PNG" is passed over.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".png")
            names.push_back(fs::relative(it->path(), dir, ec).generic_string());
    if (ec || names.empty()) {
        problems.push_back(dir + ": " + (ec ? ec.message() : std::string("no pictures")));
        return {};
    }
    // Directory walks have no defined order; sorting keeps the sheets the same from run to run.
    std::sort(names.begin(), names.end());
    fs::path folder = fs::path(dir).lexically_normal();
    // A path such as "shots/" has an empty last part, so its parent supplies the title "shots".
    if (folder.filename().empty()) folder = folder.parent_path();
    return writeSheets(file, dir, folder.filename().string(), kFolderLayout, names, {}, problems);
}

}  // namespace pc::assetgen
