// The puppy skeleton. Skeleton units: y up, origin between the feet; the
// screens show it at node scales 0.3 to 0.5. The removable parts sit where
// the bath screens look for them (thorns, leaves, fur regions), so the
// places the child rubs and picks are the places the parts are drawn.
#include "tools/assetgen/skeleton.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "tools/assetgen/color.h"
#include "tools/assetgen/picture.h"

namespace pc::assetgen {

namespace {

using json = nlohmann::ordered_json;
constexpr double kPi = 3.14159265358979323846;

// One atlas region: its size and how it is drawn.
struct Region {
    // Written to the atlas and used for lookup by the slots, so it must be unique: the lookup in
    // buildPuppy takes the first match.
    std::string name;
    // Pixels on the page, and also the size in skeleton units unless an attachment is scaled.
    int w, h;
    // Called with the origin at the region's top-left corner and with drawing clipped to the
    // region.
    std::function<void(cairo_t*, double w, double h)> draw;
    int x = 0, y = 0;  // place in the page, filled by the packer
};

// Fills and outlines the current path, then clears it. The outline is centred on the path, so half
// of `line` falls outside the shape and the caller must leave room for it.
void fillStroke(cairo_t* cr, Rgb fill, double line = 4) {
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(cr);
    Rgb edge = darker(fill, 0.55);
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// Adds a unit circle stretched to the two radii. The scale is undone before any stroke, because a
// stroke under it would come out thicker along the longer axis; the path itself survives the
// restore.
void oval(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// The body parts are the pack's own flat shapes: a soft fill with a lighter
// top half and a darker outline, like every generated picture.
auto ovalRegion(Rgb c) {
    // The colour is captured by value because the function runs later, when buildPuppy paints the
    // page. The inset of 1 leaves room at the region's edges.
    return [c](cairo_t* cr, double w, double h) { drawShape(cr, "ellipse", 1, 1, w - 2, h - 2, c, 1.0, 0); };
}

// The thorns and leaves the bath picks off come from the art set, so they
// look like the pictures around them; without it they keep a plain shape.
auto artRegion(const std::string& file, const std::string& fallback, Rgb c) {
    return [file, fallback, c](cairo_t* cr, double w, double h) {
        // The spec asks for no base shape and a single piece of art on a picture exactly as big as
        // the region.
        PictureSpec s;
        s.width = int(w);
        s.height = int(h);
        s.shape = "none";
        ArtPiece piece;
        piece.name = piece.file = file;
        s.pieces.push_back(piece);
        // Null means the art could not be drawn. The plain shape then takes its place, so a
        // missing art set does not stop the build.
        cairo_surface_t* pic = drawPicture(s);
        if (!pic) {
            drawShape(cr, fallback, 1, 1, w - 2, h - 2, c, 1.0, 0);
            return;
        }
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(pic);
    };
}

// These two names serve both the drawing below and puppyArtFiles, so the reported list matches
// what is drawn.
const char* const kCactusArt = "1f335";
const char* const kLeafArt = "1f343";

// A shape from the placeholder picture set, drawn into a region.
auto shapeRegion(const std::string& shape, Rgb c, double alpha = 1.0) {
    return [shape, c, alpha](cairo_t* cr, double w, double h) {
        PictureSpec s;
        s.width = int(w);
        s.height = int(h);
        s.shape = shape;
        s.color = c;
        s.alpha = alpha;
        // The seed depends on the shape's name alone, so "tuft" and "wet_fur", both clouds, share
        // one and differ only in size, colour and alpha.
        s.seed = nameHash(shape);
        cairo_surface_t* pic = drawPicture(s);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(pic);
    };
}

const Rgb kFur{0.93, 0.72, 0.45}, kCream{1.0, 0.92, 0.78}, kDark{0.45, 0.3, 0.22};

// The order here decides the packing and the order of the atlas lines. What lies in front of what
// on the puppy is decided by the slots in buildPuppy.
std::vector<Region> regions() {
    std::vector<Region> r;
    r.push_back({"tail", 220, 80, ovalRegion(kFur)});
    r.push_back({"leg", 140, 230, ovalRegion(darker(kFur, 0.12))});
    r.push_back({"body", 640, 560, ovalRegion(kFur)});
    r.push_back({"belly", 380, 330, ovalRegion(kCream)});
    r.push_back({"paw", 160, 110, ovalRegion(kCream)});
    r.push_back({"ear", 160, 320, ovalRegion(kDark)});
    r.push_back({"head", 600, 480, ovalRegion(kFur)});
    r.push_back({"eye_open", 110, 124, [](cairo_t* cr, double w, double h) {
        // The inset of 3 keeps the outer half of the 4-wide outline, 2 pixels, inside the region.
        // The pupil and then the gleam are painted over the white.
        oval(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
        fillStroke(cr, {1, 1, 1});
        oval(cr, w * 0.55, h * 0.55, w * 0.27, h * 0.28);
        cairo_set_source_rgb(cr, 0.15, 0.1, 0.1);
        cairo_fill(cr);
        oval(cr, w * 0.62, h * 0.44, w * 0.08, h * 0.08);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }});
    r.push_back({"eye_happy", 110, 60, [](cairo_t* cr, double w, double h) {
        // The centre lies on the bottom edge and the angles pass through straight up, so the arc
        // is an arch. In a region of 110 by 60 the radius is 44 and the top of the arch is at y =
        // 16.
        cairo_arc(cr, w / 2, h, w * 0.4, kPi * 1.1, kPi * 1.9);
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, 0.15, 0.1, 0.1);
        cairo_stroke(cr);
    }});
    r.push_back({"eye_sad", 110, 90, [](cairo_t* cr, double w, double h) {
        oval(cr, w / 2, h * 0.6, w / 2 - 4, h * 0.36);
        fillStroke(cr, {1, 1, 1});
        oval(cr, w / 2, h * 0.7, w * 0.24, h * 0.24);
        cairo_set_source_rgb(cr, 0.15, 0.1, 0.1);
        cairo_fill(cr);
        oval(cr, w * 0.6, h * 0.58, w * 0.07, h * 0.07);  // a teary gleam
        cairo_set_source_rgb(cr, 0.7, 0.9, 1);
        cairo_fill(cr);
    }});
    r.push_back({"muzzle", 300, 200, ovalRegion(kCream)});
    r.push_back({"nose", 110, 80, ovalRegion({0.25, 0.16, 0.16})});
    r.push_back({"mouth", 140, 70, [](cairo_t* cr, double w, double h) {
        // Two sagging curves start from the corners at y = 10 and meet in the middle at y = 14,
        // which gives the mouth its double curve.
        cairo_move_to(cr, 8, 10);
        cairo_curve_to(cr, w * 0.25, h - 4, w * 0.45, h - 4, w / 2, 14);
        cairo_curve_to(cr, w * 0.55, h - 4, w * 0.75, h - 4, w - 8, 10);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, 0.3, 0.15, 0.15);
        cairo_stroke(cr);
    }});
    r.push_back({"tongue", 70, 80, shapeRegion("drop", {1.0, 0.5, 0.6})});
    r.push_back({"dirt", 100, 76, shapeRegion("blob", {0.55, 0.42, 0.28}, 0.9)});
    r.push_back({"tuft", 130, 96, shapeRegion("cloud", {0.8, 0.55, 0.3})});
    r.push_back({"cactus", 70, 96, artRegion(kCactusArt, "star", {0.35, 0.7, 0.3})});
    r.push_back({"leaf", 96, 60, artRegion(kLeafArt, "drop", {0.45, 0.8, 0.35})});
    r.push_back({"wet_fur", 130, 120, shapeRegion("cloud", {0.72, 0.86, 0.98}, 0.85)});
    return r;
}

// Shelf packing into a 1024-wide page.
int pack(std::vector<Region>& rs) {
    // Regions are placed in list order without sorting, 2 pixels apart so that linear filtering
    // does not pick up a neighbour. Tail, leg and body take x = 2, 224 and 366; the belly no
    // longer fits, so it starts a new shelf at y = 2 + 560 + 2 = 564.
    int x = 2, y = 2, shelf = 0;
    for (auto& r : rs) {
        if (x + r.w + 2 > 1024) {
            x = 2;
            y += shelf + 2;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + 2;
        shelf = std::max(shelf, r.h);
    }
    // The last shelf has not been added to `y` yet, so its height is added here. The present
    // regions need 1702 rows, and doubling from 64 gives a page of 2048.
    int h = y + shelf + 2;
    int page = 64;
    while (page < h) page *= 2;
    return page;
}

// The place is the picture's centre relative to the bone. Width and height come from the region,
// so changing a region's size also resizes the part: the shut eye, 110 by 60 at scale 0.8, becomes
// 88 by 48. A zero rotation is left out of the JSON.
json attachment(const std::string& name, const std::string& region, const Region& r, double x,
                double y, double rotation = 0, double scale = 1) {
    json a = {{"name", name}, {"region", region}, {"x", x}, {"y", y}};
    if (rotation != 0) a["rotation"] = rotation;
    a["width"] = r.w * scale;
    a["height"] = r.h * scale;
    return a;
}

// Takes a copy of the fields and adds the time. As the JSON type keeps insertion order, "time" is
// written last in each key.
json key(double t, json fields) {
    fields["time"] = t;
    return fields;
}

json rotate(std::vector<std::pair<double, double>> keys) {
    json out = json::array();
    for (auto& [t, v] : keys) out.push_back(key(t, {{"value", v}}));
    return out;
}

// Each triple is time, x, y.
json translate(std::vector<std::array<double, 3>> keys) {
    json out = json::array();
    for (auto& k : keys) out.push_back(key(k[0], {{"x", k[1]}, {"y", k[2]}}));
    return out;
}

// Scale keys have the same layout, but x and y are factors, so 1 is the rest value, not 0.
json scaleKeys(std::vector<std::array<double, 3>> keys) { return translate(std::move(keys)); }

// Attachment keys; an empty name shows nothing.
json eyes(std::vector<std::pair<double, std::string>> keys) {
    json out = json::array();
    // The empty name becomes a JSON null, which is how the tongue is hidden again. Both arms are
    // wrapped in json because the conditional needs one common type.
    for (auto& [t, n] : keys) out.push_back(key(t, {{"name", n.empty() ? json(nullptr) : json(n)}}));
    return out;
}

// Builds clip, then bones or slots, then the target's name, then the channel; indexing creates the
// levels on the way. The bone, slot and attachment names must match those in buildPuppy, since
// nothing here checks them.
json animations() {
    json a;
    // Idle: breathing, a slow tail and one blink.
    a["Normal"]["bones"]["body"]["scale"] = scaleKeys({{0, 1, 1}, {1, 1.02, 1.03}, {2, 1, 1}});
    // Like the body and tail tracks, this one ends at 2 on the value it started with, so the clip
    // can repeat without a jump.
    a["Normal"]["bones"]["head"]["rotate"] = rotate({{0, 0}, {1, 3}, {2, 0}});
    a["Normal"]["bones"]["tail"]["rotate"] = rotate({{0, -8}, {1, 8}, {2, -8}});
    // The blink lasts from 1.6 to 1.75.
    a["Normal"]["slots"]["eye"]["attachment"] = eyes({{0, "open"}, {1.6, "shut"}, {1.75, "open"}});
    // Happy: two hops, a fast wag, ears up and smiling eyes.
    a["Happy"]["bones"]["root"]["translate"] =
        translate({{0, 0, 0}, {0.25, 0, 70}, {0.5, 0, 0}, {0.75, 0, 45}, {1.0, 0, 0}, {1.2, 0, 0}});
    a["Happy"]["bones"]["tail"]["rotate"] =
        rotate({{0, -30}, {0.15, 30}, {0.3, -30}, {0.45, 30}, {0.6, -30}, {0.75, 30}, {0.9, -30}, {1.2, 0}});
    // The ears swing with opposite signs because they mirror each other, and they peak at 0.25 and
    // 0.75, the tops of the two hops.
    a["Happy"]["bones"]["ear_l"]["rotate"] = rotate({{0, 0}, {0.25, -25}, {0.5, 0}, {0.75, -25}, {1.2, 0}});
    a["Happy"]["bones"]["ear_r"]["rotate"] = rotate({{0, 0}, {0.25, 25}, {0.5, 0}, {0.75, 25}, {1.2, 0}});
    a["Happy"]["bones"]["head"]["rotate"] = rotate({{0, 0}, {0.3, 8}, {0.6, -8}, {0.9, 6}, {1.2, 0}});
    // The eye goes back to its set-up picture just before the clip's last keys at 1.2, and the
    // tongue is hidden at the same moment.
    a["Happy"]["slots"]["eye"]["attachment"] = eyes({{0, "happy"}, {1.15, "open"}});
    a["Happy"]["slots"]["tongue"]["attachment"] = eyes({{0, "tongue"}, {1.15, ""}});
    // Sad: the head sinks, ears and tail droop, big wet eyes.
    a["Sad"]["bones"]["head"]["translate"] = translate({{0, 0, -30}, {1.2, 0, -40}, {2.4, 0, -30}});
    a["Sad"]["bones"]["head"]["rotate"] = rotate({{0, -10}, {1.2, -14}, {2.4, -10}});
    // Two equal keys hold the droop for the clip's whole length of 2.4.
    a["Sad"]["bones"]["ear_l"]["rotate"] = rotate({{0, 18}, {2.4, 18}});
    a["Sad"]["bones"]["ear_r"]["rotate"] = rotate({{0, -18}, {2.4, -18}});
    a["Sad"]["bones"]["tail"]["rotate"] = rotate({{0, -50}, {1.2, -46}, {2.4, -50}});
    a["Sad"]["slots"]["eye"]["attachment"] = eyes({{0, "sad"}, {2.4, "sad"}});
    // Eating: three chomps with the head nodding.
    a["Eating"]["bones"]["head"]["rotate"] =
        rotate({{0, 0}, {0.25, -10}, {0.5, 0}, {0.75, -10}, {1.0, 0}, {1.25, -10}, {1.5, 0}});
    // The mouth hangs on the jaw bone, so stretching the bone in y opens it. The stretch peaks at
    // 0.25, 0.75 and 1.25, together with the head's dips.
    a["Eating"]["bones"]["jaw"]["scale"] =
        scaleKeys({{0, 1, 1}, {0.25, 1, 2.2}, {0.5, 1, 1}, {0.75, 1, 2.2}, {1.0, 1, 1}, {1.25, 1, 2.2}, {1.5, 1, 1}});
    a["Eating"]["slots"]["eye"]["attachment"] = eyes({{0, "happy"}, {1.45, "open"}});
    // Drink: the head tilts back and the tongue laps.
    a["Drink"]["bones"]["head"]["rotate"] = rotate({{0, 0}, {0.3, 12}, {1.3, 12}, {1.6, 0}});
    // The three laps, at 0.4, 0.8 and 1.2, all fall while the head is held tilted between 0.3 and
    // 1.3.
    a["Drink"]["bones"]["tongue"]["translate"] =
        translate({{0, 0, 0}, {0.4, 0, -25}, {0.6, 0, 0}, {0.8, 0, -25}, {1.0, 0, 0}, {1.2, 0, -25}, {1.6, 0, 0}});
    a["Drink"]["slots"]["tongue"]["attachment"] = eyes({{0, "tongue"}, {1.55, ""}});
    // Tail: a big wag with a little body sway.
    a["Tail"]["bones"]["tail"]["rotate"] =
        rotate({{0, -35}, {0.3, 35}, {0.6, -35}, {0.9, 35}, {1.2, -35}});
    // The body sways at half the pace of the tail, 1.2 for a full swing against 0.6. Head and tail
    // are children of this bone and move along with it.
    a["Tail"]["bones"]["body"]["rotate"] = rotate({{0, -2}, {0.6, 2}, {1.2, -2}});
    return a;
}

}  // namespace

std::vector<std::string> puppyArtFiles() { return {kCactusArt, kLeafArt}; }

// Packing comes first because the atlas text and the page painting both read the places it stores
// in the regions. The same list then feeds the slots, the atlas and the page, which keeps the
// three in agreement.
SkeletonFiles buildPuppy(const std::string& jsonName) {
    std::vector<Region> rs = regions();
    int pageH = pack(rs);
    // A name that is not in the list gives the first region, the tail, instead of an error, so a
    // misspelt part shows up as a tail.
    auto R = [&](const std::string& n) -> const Region& {
        for (auto& r : rs)
            if (r.name == n) return r;
        return rs.front();
    };

    // Parents stand before their children, because previewSkeleton resolves the bones in a single
    // pass. Places are relative to the parent: the head bone is at skeleton y 420 + 340 = 760.
    json bones = json::array({
        {{"name", "root"}},
        {{"name", "body"}, {"parent", "root"}, {"y", 420}},
        {{"name", "tail"}, {"parent", "body"}, {"x", 290}, {"y", -110}, {"rotation", 30}},
        {{"name", "head"}, {"parent", "body"}, {"y", 340}},
        {{"name", "ear_l"}, {"parent", "head"}, {"x", -250}, {"y", 150}},
        {{"name", "ear_r"}, {"parent", "head"}, {"x", 250}, {"y", 150}},
        {{"name", "jaw"}, {"parent", "head"}, {"y", -95}},
        {{"name", "tongue"}, {"parent", "head"}, {"y", -130}},
    });
    json slots = json::array();
    // Appends a slot with one attachment, shown from the start. Later slots are painted over
    // earlier ones, so the order of the calls matters. Names may repeat: both legs are "leg", so a
    // name does not always pick out one slot.
    auto slot = [&](const std::string& name, const std::string& bone, json attachment,
                    const char* color = nullptr) {
        json s = {{"name", name}, {"bone", bone}, {"attachment", attachment["name"]}};
        if (color) s["color"] = color;
        s["attachments"] = json::array({attachment});
        slots.push_back(s);
    };
    // Back to front. Body-relative places are skeleton y minus 420.
    slot("tail", "tail", attachment("tail", "tail", R("tail"), 100, 0));
    // The leg's centre is at skeleton y 420 - 300 = 120, and half its height is 115, so it ends at
    // 5, just above the ground. The paws further down end at 420 - 365 - 55 = 0.
    slot("leg", "body", attachment("leg", "leg", R("leg"), -200, -300));
    slot("leg", "body", attachment("leg", "leg", R("leg"), 200, -300));
    slot("body", "body", attachment("body", "body", R("body"), 0, 0));
    slot("belly", "body", attachment("belly", "belly", R("belly"), 0, -60));
    const double dirt[5][2] = {{-190, 0}, {160, 90}, {60, -180}, {-90, 180}, {240, -110}};
    for (int i = 0; i < 5; ++i)
        slot("Drt" + std::to_string(i + 1), "body", attachment("dirt", "dirt", R("dirt"), dirt[i][0], dirt[i][1]));
    // Wet fur B lies low on the body (around skeleton (9, 232)).
    const double furB[4][2] = {{-60, -150}, {60, -170}, {-20, -230}, {90, -230}};
    // Numbers 3 to 6 belong to this group; the groups near the end take 1 to 2 and 7 to 14. The
    // colour's last two digits are the alpha, so wet fur is attached but invisible in the set-up
    // pose.
    for (int i = 0; i < 4; ++i)
        slot("Hiar_" + std::to_string(i + 3), "body",
             attachment("wet", "wet_fur", R("wet_fur"), furB[i][0], furB[i][1]), "ffffff00");
    slot("paw", "body", attachment("paw", "paw", R("paw"), -130, -365));
    slot("paw", "body", attachment("paw", "paw", R("paw"), 130, -365));
    // Ears come before the head so that it covers their roots. The right ear mirrors the left in x
    // and in rotation.
    slot("ear", "ear_l", attachment("ear", "ear", R("ear"), -20, -90, -15));
    slot("ear", "ear_r", attachment("ear", "ear", R("ear"), 20, -90, 15));
    // The picture's centre is 100 above the bone, so nodding turns the head about a point below
    // its middle.
    slot("head", "head", attachment("head", "head", R("head"), 0, 100));
    // The helper above takes one attachment, so the eyes are built by hand with four to switch
    // between. "shut" reuses the happy arch, smaller and 20 lower.
    for (double x : {-110.0, 110.0}) {
        json eye = {{"name", "eye"}, {"bone", "head"}, {"attachment", "open"},
                    {"attachments", json::array({attachment("open", "eye_open", R("eye_open"), x, 150),
                                                 attachment("shut", "eye_happy", R("eye_happy"), x, 130, 0, 0.8),
                                                 attachment("happy", "eye_happy", R("eye_happy"), x, 150),
                                                 attachment("sad", "eye_sad", R("eye_sad"), x, 140)})}};
        slots.push_back(eye);
    }
    slot("muzzle", "head", attachment("muzzle", "muzzle", R("muzzle"), 0, -30));
    slot("nose", "head", attachment("nose", "nose", R("nose"), 0, 20));
    slot("mouth", "jaw", attachment("mouth", "mouth", R("mouth"), 0, 0));
    // Starts with nothing attached; the tongue shows only while the Happy or Drink clip names it.
    json tongue = {{"name", "tongue"}, {"bone", "tongue"}, {"attachment", nullptr},
                   {"attachments", json::array({attachment("tongue", "tongue", R("tongue"), 0, 0)})}};
    slots.push_back(tongue);
    // Fur tufts around the middle of the puppy, where the towel rubs.
    const double tufts[7][2] = {{-150, 290}, {-20, 600}, {160, 300}, {-230, 60}, {220, 40}, {-40, 0}, {90, 160}};
    for (int i = 0; i < 7; ++i)
        slot("Brush_Hair" + std::to_string(i + 1), "body",
             attachment("tuft", "tuft", R("tuft"), tufts[i][0], tufts[i][1]));
    // Thorns and leaves at the bath's picking spots (skeleton coordinates
    // minus the body bone's 420).
    const double cactus[4][2] = {{-227, 172}, {189, 588}, {330, -6}, {-311, 556}};
    for (int i = 0; i < 4; ++i)
        slot("cactus" + std::to_string(i + 1), "body",
             attachment("cactus", "cactus", R("cactus"), cactus[i][0], cactus[i][1]));
    const double leaves[2][2] = {{-114, 656}, {351, 475}};
    for (int i = 0; i < 2; ++i)
        slot("shuye_zhiliaoshi" + std::to_string(i + 1), "body",
             attachment("leaf", "leaf", R("leaf"), leaves[i][0], leaves[i][1], 20));
    // Wet fur A (head top), C (right side), D (left side).
    const double furA[2][2] = {{40, 660}, {120, 680}};
    const double furC[4][2] = {{400, 360}, {460, 280}, {400, 230}, {470, 350}};
    const double furD[4][2] = {{-350, 400}, {-410, 330}, {-350, 300}, {-420, 410}};
    // `n` is the number of the first slot, and `count` must equal the rows of the table, because
    // the pointer carries no length.
    auto wet = [&](int n, const double (*p)[2], int count) {
        for (int i = 0; i < count; ++i)
            slot("Hiar_" + std::to_string(n + i), "body",
                 attachment("wet", "wet_fur", R("wet_fur"), p[i][0], p[i][1]), "ffffff00");
    };
    wet(1, furA, 2);
    wet(7, furC, 4);
    wet(11, furD, 4);

    json doc = {{"bones", bones}, {"slots", slots}, {"animations", animations()}};

    // Without a dot in the name, the whole name is the base.
    std::string base = jsonName.substr(0, jsonName.rfind('.'));
    SkeletonFiles out;
    out.json = doc.dump(1) + "\n";
    out.pageName = base + ".png";
    // The width must stay equal to the one used in `pack`. The page line comes before its regions
    // because previewSkeleton gives each region to the last page it has read.
    out.atlas = "# the puppy, placeholder art\npage " + out.pageName + " 1024 " + std::to_string(pageH) + " linear\n";
    for (auto& r : rs)
        out.atlas += "region " + r.name + " " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                     std::to_string(r.w) + " " + std::to_string(r.h) + "\n";

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, pageH);
    cairo_t* cr = cairo_create(page);
    for (auto& r : rs) {
        // The clip keeps a part from spilling over its neighbours, and the shift lets it draw from
        // (0, 0). A clip can only shrink, so without the restore the next region would have
        // nothing left to paint in.
        cairo_save(cr);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
        cairo_translate(cr, r.x, r.y);
        r.draw(cr, r.w, r.h);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // encodePng gives empty bytes on failure, so `pagePng` can be empty while the JSON and atlas
    // text are complete.
    out.pagePng = encodePng(page);
    cairo_surface_destroy(page);
    return out;
}

}  // namespace pc::assetgen
