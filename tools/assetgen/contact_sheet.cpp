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

// One sheet holds 8 x 7 = 56 pictures and measures 1920 x 1810 pixels, the top 60 being the title.
// In a cell of 250, the 6 above the thumbnail, its 200, a gap of 4 and a label of 30 add up to
// 240, so rows do not overlap.
constexpr int kCols = 8, kRows = 7, kCellW = 240, kCellH = 250, kThumb = 200, kTop = 60;

// The squares in the last row and column are cut to the box: at a width of 200, the thirteenth
// starts at 192 and is 8 wide.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 16 < h; ++j)
        for (int i = 0; i * 16 < w; ++i) {
            double g = (i + j) % 2 ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, g, g, g);
            cairo_rectangle(cr, x + i * 16, y + j * 16, std::min(16.0, w - i * 16), std::min(16.0, h - j * 16));
            cairo_fill(cr);
        }
}

// Cairo reports a failed load through the surface's status, not a null pointer, and the error
// surface is released here. A non-null result belongs to the caller, who must destroy it.
cairo_surface_t* loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// The first sheet keeps the given name; index 2 turns "out/pack.png" into "out/pack-2.png".
std::string sheetName(const std::string& file, int index) {
    if (index == 1) return file;
    fs::path p(file);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(index) + p.extension().string())).string();
}

}  // namespace

// Picture sheets come first, then one sheet for each skeleton. A picture, pose or sheet that fails
// adds a line to `problems` and the rest still goes on, so callers must look at `problems` as well
// as at the returned names.
std::vector<std::string> writeContactSheets(const std::string& file, const std::string& dir,
                                            const std::vector<std::string>& names,
                                            const std::vector<SheetSkeleton>& skeletons,
                                            std::vector<std::string>& problems) {
    std::vector<std::string> written;
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, writing the sheets into it
    // fails below and is reported there.
    if (fs::path(file).has_parent_path()) fs::create_directories(fs::path(file).parent_path(), ec);
    const int perSheet = kCols * kRows;
    // Rounds up: 56 names need one sheet, 57 need (57 + 55) / 56 = 2, and none need 0.
    int pictureSheets = int((names.size() + perSheet - 1) / perSheet);
    // With nothing to show there is still one sheet, holding just the title.
    int sheets = std::max<int>(1, pictureSheets + int(skeletons.size()));
    for (int s = 0; s < sheets; ++s) {
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCols * kCellW, kTop + kRows * kCellH);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 1, 0.98, 0.94);
        cairo_paint(cr);
        std::string title = "Puppy care placeholder pack - sheet " + std::to_string(s + 1) + " of " + std::to_string(sheets);
        drawLabel(cr, title, 0, 8, kCols * kCellW, 44);
        if (s >= pictureSheets && s - pictureSheets < int(skeletons.size())) {
            const SheetSkeleton& sk = skeletons[s - pictureSheets];
            // The smaller of 1690 (height) and 940 (half the width less a margin), so 940. The two
            // poses then start at x = 10 and x = 970.
            const int side = std::min(kRows * kCellH - 60, kCols * kCellW / 2 - 20);
            for (int every = 0; every < 2; ++every) {
                cairo_surface_t* pose = previewSkeleton(dir, sk.json, sk.atlas, side, every == 1);
                double x = every * kCols * kCellW / 2.0 + (kCols * kCellW / 2.0 - side) / 2;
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
        for (int k = 0; k < perSheet; ++k) {
            size_t i = size_t(s) * perSheet + k;
            // This also ends the loop at once on skeleton sheets, whose first index is already
            // past the last name: with 57 names, sheet index 2 starts at 112.
            if (i >= names.size()) break;
            double x = (k % kCols) * kCellW + (kCellW - kThumb) / 2.0, y = kTop + (k / kCols) * kCellH + 6;
            checker(cr, x, y, kThumb, kThumb);
            cairo_surface_t* pic = loadPng((fs::path(dir) / names[i]).string());
            if (pic) {
                double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
                // The 1.0 keeps small pictures at their own size. A 400x100 picture gets scale
                // 0.5, becomes 200x50 and is centred 75 pixels down.
                double scale = std::min({kThumb / w, kThumb / h, 1.0});
                // The move and scale must be undone before the label is drawn, or they would apply
                // to it and to the cells that follow.
                cairo_save(cr);
                cairo_translate(cr, x + (kThumb - w * scale) / 2, y + (kThumb - h * scale) / 2);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, pic, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
                std::string size = std::to_string(int(w)) + "x" + std::to_string(int(h));
                drawLabel(cr, names[i] + "  " + size, x - 18, y + kThumb + 4, kThumb + 36, 30);
                cairo_surface_destroy(pic);
            } else {
                problems.push_back(names[i] + ": cannot be shown (missing or not a PNG)");
                drawLabel(cr, names[i] + " ?", x - 18, y + kThumb + 4, kThumb + 36, 30);
            }
        }
        cairo_destroy(cr);
        // The sheet must be encoded before its surface is destroyed; the drawing context is
        // already released by then.
        std::string out = sheetName(file, s + 1), bytes = encodePng(sheet);
        cairo_surface_destroy(sheet);
        if (bytes.empty() || !Files::writeAtomic(out, bytes)) {
            problems.push_back(out + ": cannot be written");
            continue;
        }
        written.push_back(out);
    }
    return written;
}

}  // namespace pc::assetgen
