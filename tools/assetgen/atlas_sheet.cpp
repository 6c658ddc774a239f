// Atlas sheets: frames in a square grid, each a labelled placeholder tile.
#include "tools/assetgen/atlas_sheet.h"

#include <cmath>
#include <sstream>

#include <cairo.h>

#include "engine/core/plist.h"
#include "tools/assetgen/picture.h"

namespace pc::assetgen {

// Empty parts are skipped, so "a.png,,b.png" gives two names. Order matters: the position in this
// list decides a frame's cell and its hue in buildAtlas.
std::vector<std::string> atlasFrameNames(const Entry& entry) {
    std::vector<std::string> names;
    std::stringstream in(entry.field("frames"));
    std::string n;
    while (std::getline(in, n, ','))
        if (!n.empty()) names.push_back(n);
    return names;
}

bool buildAtlas(const Asset& asset, AtlasFiles& out, std::string& why) {
    const Entry& e = *asset.entry;
    out.frames = atlasFrameNames(e);
    if (out.frames.empty()) {
        why = "no frames listed";
        return false;
    }
    // The grid is as near to square as the count allows, with the rows rounded up. Five frames
    // give 3 columns and 2 rows; on a 256x128 sheet the cell is min(85, 64) = 64. The empty list
    // was refused above, so `cols` is at least 1 in the divisions.
    int cols = int(std::ceil(std::sqrt(double(out.frames.size()))));
    int rows = int((out.frames.size() + cols - 1) / cols);
    int cell = std::min(e.width / cols, e.height / rows);
    if (cell < 8) {
        why = "the sheet is too small for " + std::to_string(out.frames.size()) + " frames";
        return false;
    }
    // "pets.plist" gives "pets.png"; a name without a dot just gets the ending added.
    out.sheetName = asset.name.substr(0, asset.name.rfind('.')) + ".png";
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(sheet);
    PlistValue frames = PlistValue::makeDict();
    for (size_t i = 0; i < out.frames.size(); ++i) {
        int x = int(i % cols) * cell, y = int(i / cols) * cell;
        PictureSpec s;
        // The tile is two pixels smaller than its cell and drawn one pixel in, which leaves a
        // clear gap between neighbours. With cell 64 and 3 columns, frame 4 is drawn at 65,65 and
        // ends at 127.
        s.width = s.height = cell - 2;
        s.color = parseColor(e.field("color"), {0.98, 0.78, 0.55});
        s.color = rotateHue(s.color, i * 0.09);
        s.label = out.frames[i].substr(0, out.frames[i].rfind('.'));
        cairo_surface_t* tile = drawPicture(s);
        cairo_set_source_surface(cr, tile, x + 1, y + 1);
        cairo_paint(cr);
        // This drops only our own reference. The context keeps the tile alive as its source until
        // another source is set or the context is destroyed.
        cairo_surface_destroy(tile);
        PlistValue f = PlistValue::makeDict();
        f.set("x", x + 1);
        f.set("y", y + 1);
        f.set("width", cell - 2);
        f.set("height", cell - 2);
        // The offsets are zero and the original size equals the frame size because nothing is
        // trimmed from a tile.
        f.set("offsetX", 0);
        f.set("offsetY", 0);
        f.set("originalWidth", cell - 2);
        f.set("originalHeight", cell - 2);
        frames.set(out.frames[i], f);
    }
    cairo_destroy(cr);
    out.sheetPng = encodePng(sheet);
    cairo_surface_destroy(sheet);
    PlistValue root = PlistValue::makeDict();
    root.set("frames", frames);
    PlistValue meta = PlistValue::makeDict();
    // checkAtlasPlist finds the sheet through this key, so it must match the name the PNG is saved
    // under.
    meta.set("textureFileName", out.sheetName);
    meta.set("size", std::to_string(e.width) + "x" + std::to_string(e.height));
    root.set("metadata", meta);
    out.plist = root.toXml();
    return true;
}

}  // namespace pc::assetgen
